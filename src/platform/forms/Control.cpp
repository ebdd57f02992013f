#include "platform/forms/Control.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace orvane {

namespace {
const char* const kUnloading = "orvaneUnloading";
const char* const kFocusReturn = "orvaneFocusReturn";

bool windowFlag(const QWidget* control, const char* flag)
{
    const QWidget* window = control ? control->window() : nullptr;
    return window && window->property(flag).toBool();
}
} // namespace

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

int keyCodeOf(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (event.modifiers() & Qt::KeypadModifier) ? 96 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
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
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: return 190;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Slash: return 191;
    default: return 0;
    }
}

int keyAsciiOf(const QKeyEvent& event)
{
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
    if (text.size() != 1 || !text.at(0).isPrint())
        return 0;
    return text.at(0).unicode();
}

void suppressEvents(QWidget* window)
{
    if (window)
        window->setProperty(kUnloading, true);
}

bool eventsSuppressed(const QWidget* control)
{
    return windowFlag(control, kUnloading);
}

bool focusReturnPending(const QWidget* control)
{
    return windowFlag(control, kFocusReturn);
}

void returnFocusLater(QWidget* control, std::function<void()> message)
{
    QWidget* window = control->window();
    if (window->property(kFocusReturn).toBool())
        return;
    window->setProperty(kFocusReturn, true);
    QPointer<QWidget> target(control);
    QPointer<QWidget> guarded(window);
    QTimer::singleShot(0, window, [target, guarded, message = std::move(message)] {
        if (message && target && !eventsSuppressed(target))
            message();
        if (target && !eventsSuppressed(target))
            target->setFocus(Qt::OtherFocusReason);
        if (guarded)
            guarded->setProperty(kFocusReturn, false);
    });
}

FocusRelay::FocusRelay(QWidget* control, std::function<void()>& gotFocus,
                       std::function<void()>& lostFocus)
    : QObject(control), m_control(control), m_gotFocus(gotFocus), m_lostFocus(lostFocus)
{
}

bool FocusRelay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const bool withinWindow =
            reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (withinWindow) {
            if (event->type() == QEvent::FocusIn)
                fire(m_control, m_gotFocus);
            else if (!focusReturnPending(m_control))
                fire(m_control, m_lostFocus);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvane
