/*
 * Filters the events of the widget that takes the typing and runs the control's handlers before
 * that widget sees a key. A press passes through KeyDown, then KeyPress; if KeyPress changes the
 * character, typeCode sends a new press in place of the first. While m_typing is set the filter
 * lets that press through untouched, so handlers don't run on their own output. True from the
 * filter swallows the key, false hands it on.
 */
#include "platform/forms/KeyRelay.h"

#include "platform/forms/Control.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace orvane {

KeyRelay::KeyRelay(QWidget* control, QWidget* typingTarget, KeyEvents& events)
    : QObject(control), m_control(control), m_target(typingTarget), m_events(events)
{
    m_target->installEventFilter(this);
}

void KeyRelay::typeCode(int code)
{
    int key = Qt::Key_unknown;
    QString text;
    if (code == 8) {
        key = Qt::Key_Backspace;
    } else if (code == 13) {
        key = Qt::Key_Return;
        text = QStringLiteral("\r");
    } else if (code == 27) {
        key = Qt::Key_Escape;
    } else {
        const QChar c(static_cast<char16_t>(code));
        text = QString(c);
        // Qt's letter keys carry the codes of the capitals: 97 sends key 65 with the text "a".
        if (code >= 0x20 && code < 0x7F)
            key = c.toUpper().unicode();
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    m_typing = true;
    // sendEvent returns only after delivery, so the flag covers just this press.
    QCoreApplication::sendEvent(m_target, &press);
    m_typing = false;
}

bool KeyRelay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_target && !m_typing) {
        // Tab moves the focus between the window's boxes; it is no key of the box's.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                return QObject::eventFilter(watched, event);
        }
        if (event->type() == QEvent::KeyPress)
            return keyPressed(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::KeyRelease && m_events.KeyUp) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The handler gets a local copy; changing it does not alter the release, which goes
            // on.
            int code = keyCodeOf(*key);
            fire(m_control, m_events.KeyUp, code, shiftOf(key->modifiers()));
        }
    }
    return QObject::eventFilter(watched, event);
}

bool KeyRelay::keyPressed(QKeyEvent* event)
{
    // Tested first, so a paste key taken here runs neither KeyDown nor KeyPress.
    if (event->matches(QKeySequence::Paste) && onPasteKey) {
        onPasteKey();
        return true;
    }
    const int ascii = keyAsciiOf(*event);
    if (m_events.KeyDown) {
        int code = keyCodeOf(*event);
        const int before = code;
        fire(m_control, m_events.KeyDown, code, shiftOf(event->modifiers()));
        // A zeroed code cancels a key that types nothing; a typing key still reaches
        // KeyPress, as in the original.
        if (code == 0 && before != 0 && ascii == 0)
            return true;
    }
    if (ascii == 0 || !m_events.KeyPress)
        return false;
    int keyAscii = ascii;
    fire(m_control, m_events.KeyPress, keyAscii);
    if (keyAscii == 0)
        return true;
    if (keyAscii == ascii)
        return false;
    // With 97 changed to 65, "A" is typed and the original press is swallowed.
    typeCode(keyAscii);
    return true;
}

} // namespace orvane
