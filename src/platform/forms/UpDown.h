#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

namespace orvane {

// The spin control: a pair of arrow buttons stepping a value between Min and Max.
// UpClick and DownClick fire on every click of an arrow, also when the value stays at
// its limit; Change fires whenever the value changes, from code too.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int Value() const { return m_value; }
    void setValue(int value); // taken into Min to Max
    int Min() const { return m_min; }
    void setMin(int min);
    int Max() const { return m_max; }
    void setMax(int max);
    int Increment() const { return m_increment; }
    void setIncrement(int increment);
    // On: stepping past one limit goes to the other.
    bool Wrap() const { return m_wrap; }
    void setWrap(bool wrap) { m_wrap = wrap; }

    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    bool Visible() const { return parentWidget() ? isVisibleTo(parentWidget()) : isVisible(); }

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

    std::function<void()> Change, UpClick, DownClick;

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void step(int direction);

    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    int m_value = 0;
    int m_min = 0;
    int m_max = 10;
    int m_increment = 1;
    bool m_wrap = false;
};

} // namespace orvane
