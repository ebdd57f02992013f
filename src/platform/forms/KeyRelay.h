#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;

namespace orvane {

// The key event procedures of a control that takes typing.
struct KeyEvents {
    std::function<void(int& KeyCode, int Shift)> KeyDown;
    std::function<void(int& KeyAscii)> KeyPress;
    std::function<void(int& KeyCode, int Shift)> KeyUp;
};

// Raises KeyDown, KeyPress and KeyUp, in that order, from the key events of the widget that
// takes the typing, before the widget sees the key. A key-press handler that sets the code
// to 0 drops the key; one that changes it types the new character instead.
class KeyRelay : public QObject {
public:
    KeyRelay(QWidget* control, QWidget* typingTarget, KeyEvents& events);

    // When set, the paste key calls this in place of the widget's own paste.
    std::function<void()> onPasteKey;

    // Types one character code into the target as if the user had, bypassing the handlers.
    void typeCode(int code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(QKeyEvent* event);

    QWidget* m_control;
    QWidget* m_target;
    KeyEvents& m_events;
    bool m_typing = false;
};

} // namespace orvane
