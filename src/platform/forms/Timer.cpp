/*
 * Runs an event procedure on a repeating QTimer; both setters store their value and go through
 * restart(), so setting either one begins a full new interval.
 */
#include "platform/forms/Timer.h"

#include "platform/forms/Control.h"

#include <QWidget>

namespace orvane {

TimerControl::TimerControl(QObject* parent, const QString& name) : QObject(parent)
{
    setObjectName(name);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // A parent that is no widget gives null here, and the tick then runs without the
        // suppression check.
        auto* owner = qobject_cast<QWidget*>(this->parent());
        if (Timer && !(owner && eventsSuppressed(owner)))
            runEventProcedure(this, Timer);
    });
}

void TimerControl::setInterval(int milliseconds)
{
    m_interval = milliseconds;
    restart();
}

void TimerControl::setEnabled(bool on)
{
    m_enabled = on;
    restart();
}

void TimerControl::restart()
{
    m_timer.stop();
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
}

} // namespace orvane
