/*
 * Translates Qt keys and focus changes into the codes and events that control procedures expect,
 * and decides when those events may run. Two flags, kept as dynamic properties on the window, are
 * shared by all its controls: one silences events during an unload, the other marks a focus return
 * that is still queued. FocusRelay filters focus events and consults both, the first through fire.
 * returnFocusLater sets the second flag and clears it from a timer once the focus is back.
 */
#include "platform/forms/Control.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

namespace orvane {

namespace {
const char* const kUnloading = "orvaneUnloading";
const char* const kFocusReturn = "orvaneFocusReturn";

// A null control or a property that was never set counts as false.
bool windowFlag(const QWidget* control, const char* flag)
{
    const QWidget* window = control ? control->window() : nullptr;
    return window && window->property(flag).toBool();
}
} // namespace

// The bits add up: Ctrl with Shift gives 2 + 1 = 3.
int shiftOf(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ShiftState::Shift;
    if (modifiers & Qt::ControlModifier)
        shift |= ShiftState::Ctrl;
    if (modifiers & Qt::AltModifier)
        shift |= ShiftState::Alt;
    return shift;
}

int keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Qt's codes for digits and letters already equal the wanted ones. Keypad digits start at 96,
    // so keypad 5 gives 96 + 5 = 101; in the same way F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? 96 + (qtKey - Qt::Key_0) : qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // Qt reports the character typed, not the key pressed, so a shifted character maps to the key
    // it shares: an asterisk off the keypad gives 56, the code of 8.
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Greater: return 190;
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: return 0;
    }
}

int keyCodeOf(const QKeyEvent& event)
{
    return keyCodeOf(event.key(), event.modifiers());
}

int keyAsciiOf(const QKeyEvent& event)
{
    // These keys are settled before the modifiers are looked at, so Ctrl+Enter still gives 13.
    switch (event.key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return 0;
    const QString text = event.text();
    // Tab's text is a control character and fails isPrint(). A character outside the basic plane
    // takes two QChars and gives 0 as well.
    if (text.size() != 1 || !text.at(0).isPrint())
        return 0;
    return text.at(0).unicode();
}

void suppressEvents(QWidget* window)
{
    if (window)
        window->setProperty(kUnloading, true);
}

void resumeEvents(QWidget* window)
{
    if (window)
        window->setProperty(kUnloading, false);
}

bool eventsSuppressed(const QWidget* control)
{
    return windowFlag(control, kUnloading);
}

bool focusReturnPending(const QWidget* control)
{
    return windowFlag(control, kFocusReturn);
}

// The control must not be null. While one return is pending, a further request for the same window
// is dropped along with its message.
void returnFocusLater(QWidget* control, std::function<void()> message)
{
    QWidget* window = control->window();
    if (window->property(kFocusReturn).toBool())
        return;
    // Set before the timer runs, so that leaving rules are already held back while the current
    // focus change finishes.
    window->setProperty(kFocusReturn, true);
    // The control or the window may be deleted before the timer fires or while the message is
    // open; the QPointers then turn null.
    QPointer<QWidget> target(control);
    QPointer<QWidget> guarded(window);
    QTimer::singleShot(0, window, [target, guarded, message = std::move(message)] {
        if (message && target && !eventsSuppressed(target))
            runEventProcedure(target, message);
        // Tested again because the message may have run long enough for the window to be unloaded.
        if (target && !eventsSuppressed(target)) {
            showPagesOf(target);
            target->setFocus(Qt::OtherFocusReason);
        }
        // Cleared after setFocus(), as the box that loses the focus here must not run its leaving
        // rule. It is cleared even when the control is gone, or LostFocus would stay silent in
        // this window.
        if (guarded)
            guarded->setProperty(kFocusReturn, false);
    });
}

// Climbs from the control to its window, so an inner tab page is brought forward before the outer
// one that holds it.
void showPagesOf(QWidget* control)
{
    // A tab control's pages sit in a stacked widget directly inside it.
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!tabs || !qobject_cast<QStackedWidget*>(stack))
            continue;
        const int page = tabs->indexOf(w);
        if (page >= 0 && tabs->currentIndex() != page)
            tabs->setCurrentIndex(page);
    }
}

// The procedures are held by reference: whatever is assigned to them later is what runs.
FocusRelay::FocusRelay(QWidget* control, std::function<void()>& gotFocus,
                       std::function<void()>& lostFocus)
    : QObject(control), m_control(control), m_gotFocus(gotFocus), m_lostFocus(lostFocus)
{
}

bool FocusRelay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup, such as a context menu, borrows the focus without the user leaving the control.
        const bool withinWindow =
            reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (withinWindow) {
            // GotFocus runs even while a return is pending; LostFocus alone is held back.
            if (event->type() == QEvent::FocusIn)
                fire(m_control, m_gotFocus);
            else if (!focusReturnPending(m_control))
                fire(m_control, m_lostFocus);
        }
    }
    // The base filter returns false, so the widget still handles the event itself, after the
    // procedure has run.
    return QObject::eventFilter(watched, event);
}

} // namespace orvane
