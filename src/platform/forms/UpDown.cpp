/*
 * Steps a bounded integer with two stacked arrow buttons. Mouse clicks and the Up and Down keys
 * both arrive as a button's clicked signal, whose handler calls step() before it fires the click
 * event, so that event already sees the new value. step() picks the target, and setValue() clamps
 * and stores it and raises Change.
 */
#include "platform/forms/UpDown.h"

#include "platform/forms/Control.h"

#include "platform/RuntimeError.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orvane {

UpDown::UpDown(QWidget* parent) : QWidget(parent)
{
    auto makeButton = [this](Qt::ArrowType arrow, const QString& name) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAccessibleName(name);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        return button;
    };
    m_up = makeButton(Qt::UpArrow, tr("Up"));
    m_down = makeButton(Qt::DownArrow, tr("Down"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Reached by Tab, but a click on an arrow leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);

    connect(m_up, &QToolButton::clicked, this, [this] {
        step(+1);
        fire(this, UpClick);
    });
    connect(m_down, &QToolButton::clicked, this, [this] {
        step(-1);
        fire(this, DownClick);
    });
}

QSize UpDown::sizeHint() const
{
    const int side = fontMetrics().height();
    return {side + 4, 2 * side};
}

void UpDown::setValue(int value)
{
    // Min may lie above Max, and std::clamp needs its bounds in order, so they are sorted first.
    value = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
    if (value == m_value)
        return;
    m_value = value;
    if (Change)
        Change();
}

void UpDown::setMin(int min)
{
    m_min = min;
    // Storing the value again pulls it into the new range, which can raise Change.
    setValue(m_value);
}

void UpDown::setMax(int max)
{
    m_max = max;
    setValue(m_value);
}

void UpDown::setIncrement(int increment)
{
    if (increment <= 0)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    m_increment = increment;
}

// Up moves towards Max, also when Max lies below Min.
void UpDown::step(int direction)
{
    const int towardsMax = m_max >= m_min ? 1 : -1;
    // Computed in long long so that a step near the limits of int cannot overflow before the range
    // check.
    const long long next = static_cast<long long>(m_value)
                         + static_cast<long long>(direction) * towardsMax * m_increment;
    const int low = std::min(m_min, m_max);
    const int high = std::max(m_min, m_max);
    // With 0 to 10, value 9 and increment 3, Up gives 12: with wrap the value becomes 0, without
    // it 10. The excess is not carried over.
    if (next < low || next > high) {
        if (m_wrap)
            setValue(direction > 0 ? m_min : m_max);
        else
            setValue(direction > 0 ? m_max : m_min);
        return;
    }
    setValue(static_cast<int>(next));
}

void UpDown::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up: m_up->click(); break;
    case Qt::Key_Down: m_down->click(); break;
    default: QWidget::keyPressEvent(event); break;
    }
}

} // namespace orvane
