#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

class QKeyEvent;

namespace orvane {

// The Shift argument of key events, as the original combined it.
namespace ShiftState {
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
} // namespace ShiftState

// The original's key code for a key (8 Backspace, 13 Enter, 46 Delete, 65 for A...);
// 0 for keys it had no code for.
int keyCodeOf(const QKeyEvent& event);
int keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers);
int shiftOf(Qt::KeyboardModifiers modifiers);
// The character code a key-press handler receives for this key, 0 when the key types
// nothing (arrows, function keys, Ctrl combinations, Tab).
int keyAsciiOf(const QKeyEvent& event);

// While a window is being unloaded its controls raise no events: hiding it moves the
// focus, and a leaving rule must not run on a window that is going away.
void suppressEvents(QWidget* window);
// A window whose widgets were kept through an unload raises its events again when loaded.
void resumeEvents(QWidget* window);
bool eventsSuppressed(const QWidget* control);

// Runs an event procedure that the platform raises for `source` (a control, a menu bar,
// a timer's owner). An error that leaves the procedure stops here: it is shown as the
// run-time error message of the window the source is on, and the program goes on.
// Nothing unwinds into Qt's event or signal machinery.
void runEventProcedure(const QObject* source, const std::function<void()>& procedure);

// Runs an event procedure of a control unless its window is going away.
template <class F, class... A>
void fire(const QWidget* control, const F& procedure, A&&... args)
{
    if (procedure && !eventsSuppressed(control))
        runEventProcedure(control, [&] { procedure(std::forward<A>(args)...); });
}

// "Beep and take the focus back" from a leaving rule. The message and the focus return
// are queued until the event that moved the focus is done (a message box opened inside
// a focus change swallows the click that caused it). While the return is pending, no
// leaving rule of that window runs, so two boxes cannot hand the focus back and forth.
void returnFocusLater(QWidget* control, std::function<void()> message = {});
bool focusReturnPending(const QWidget* control);

// Brings forward every tab page that holds the control (an outer page as well as the page
// of a tab control inside it), so that focus given to it lands on something the user sees.
void showPagesOf(QWidget* control);

// GotFocus and LostFocus of a control, from the focus events of the widget that really
// holds the focus. Focus moves to or from another window (a message box, a dialog, another
// program) are not the control's focus events in the original and are not raised.
class FocusRelay : public QObject {
public:
    FocusRelay(QWidget* control, std::function<void()>& gotFocus,
               std::function<void()>& lostFocus);
    void watch(QWidget* focusHolder) { focusHolder->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_control;
    std::function<void()>& m_gotFocus;
    std::function<void()>& m_lostFocus;
};

// The common properties of every control. W is the Qt widget the control is made of.
template <class W>
class Control : public W {
public:
    explicit Control(QWidget* parent, const QString& name = {}) : W(parent)
    {
        if (!name.isEmpty())
            this->setObjectName(name);
        m_focusRelay = new FocusRelay(this, GotFocus, LostFocus);
        m_focusRelay->watch(this);
    }

    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

    // The control's own settings, not whether its window or container shows or enables it.
    bool Enabled() const { return !this->testAttribute(Qt::WA_ForceDisabled); }
    bool Visible() const
    {
        return !(this->testAttribute(Qt::WA_WState_Hidden)
                 && this->testAttribute(Qt::WA_WState_ExplicitShowHide));
    }
    QString ToolTipText() const { return this->toolTip(); }
    void setToolTipText(const QString& text) { this->setToolTip(text); }
    const QString& Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    bool TabStop() const { return (this->focusPolicy() & Qt::TabFocus) != 0; }
    void setTabStop(bool on)
    {
        if (on == TabStop())
            return;
        if (on) {
            this->setFocusPolicy(m_focusPolicy);
        } else {
            m_focusPolicy = this->focusPolicy();
            this->setFocusPolicy(Qt::FocusPolicy(this->focusPolicy() & ~Qt::TabFocus));
        }
    }
    void SetFocus()
    {
        showPagesOf(this);
        this->setFocus(Qt::OtherFocusReason);
    }

protected:
    FocusRelay* focusRelay() const { return m_focusRelay; }

private:
    FocusRelay* m_focusRelay = nullptr;
    QString m_tag;
    Qt::FocusPolicy m_focusPolicy = Qt::StrongFocus;
};

} // namespace orvane
