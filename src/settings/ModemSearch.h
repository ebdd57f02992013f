#pragma once

#include "platform/comm/SerialDeviceMap.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <vector>

namespace orvane {

class CommPort;
class Host;

// The search for a modem on the serial ports, run beside the user interface: every port
// that opens gets the probe at once, and a timer watches all of them for an answer, so
// neither the start panel nor any other window waits for it. It ends when the
// lowest-numbered port that answered can no longer be beaten by a lower one, or when the
// wait is over; then finished() is emitted, once, with the result in answeringPort().
class ModemSearch : public QObject {
    Q_OBJECT
public:
    explicit ModemSearch(Host& host);
    ~ModemSearch() override;

    // Begins a search of every port of the map but skipPort (0: none), waiting at most
    // waitMs for an answer. The probes go out once the event loop runs (and the search is
    // not held), or at once when someone waits for the result first. A search still
    // running is dropped, and so is everything connected to its finished().
    void start(const SerialDeviceMap& devices, int skipPort, int waitMs);
    // While held, a search that was started sends nothing until release() or a wait for it:
    // start-up holds it until the start panel is on the screen.
    void hold();
    void release();
    // Ends a running search without a result; finished() is not emitted.
    void cancel();

    bool isRunning() const { return m_running; }
    bool isFinished() const { return m_finished; }
    // The port that answered; 0 when none did (or the search has not finished).
    int answeringPort() const { return m_answering; }

    // Lets the event loop run, through the host's pump, until the search has ended; never
    // longer than the search's wait. Returns at once when no search is running.
    void waitForFinished();

signals:
    void finished();

private:
    struct Probe;
    void runOnTheEventLoop();
    void sendProbes();
    void poll();
    void finish(int answering);
    void closeProbes();

    Host& m_host;
    SerialDeviceMap m_devices;
    int m_skipPort = 0;
    int m_waitMs = 0;
    bool m_held = false;
    bool m_running = false;
    bool m_probing = false;
    bool m_finished = false;
    int m_answering = 0;
    qint64 m_startedMs = 0;
    std::vector<std::unique_ptr<Probe>> m_probes;
    QTimer m_poll;
};

} // namespace orvane
