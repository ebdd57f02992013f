#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace orvane {

// The timer control: raises Timer every Interval milliseconds while Enabled; an Interval
// of 0 stops it. (The event keeps the original's name, so the class cannot.)
class TimerControl : public QObject {
    Q_OBJECT
public:
    explicit TimerControl(QObject* parent, const QString& name = {});

    std::function<void()> Timer;

    int Interval() const { return m_interval; }
    void setInterval(int milliseconds);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool on);

private:
    void restart();
    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = true;
};

} // namespace orvane
