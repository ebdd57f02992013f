/*
 * Looks for a modem by sending a short probe to each usable serial port and reporting the
 * lowest-numbered one that answers, or 0 for none. start resets the search, and poll sends the
 * probes on its first turn and then checks for answers until finish closes the ports and signals.
 * A timer drives poll on the event loop, or waitForFinished calls it directly.
 */
#include "settings/ModemSearch.h"

#include "platform/RuntimeError.h"
#include "platform/comm/CommPort.h"
#include "platform/host/Host.h"

#include <QThread>

namespace orvane {

namespace {
const QString kProbe = QStringLiteral("AT\r");
// How often the ports are looked at while nobody waits for the result.
constexpr int PollIntervalMs = 5;
} // namespace

// One port under test: opened and sent the probe, then watched for an answer.
struct ModemSearch::Probe {
    int port = 0;
    std::unique_ptr<CommPort> comm;
    enum class State { Waiting, Answered, Failed } state = State::Waiting;
};

ModemSearch::ModemSearch(Host& host) : m_host(host)
{
    m_poll.setInterval(PollIntervalMs);
    connect(&m_poll, &QTimer::timeout, this, &ModemSearch::poll);
}

ModemSearch::~ModemSearch() { closeProbes(); }

void ModemSearch::start(const SerialDeviceMap& devices, int skipPort, int waitMs)
{
    cancel();
    // Listeners of an earlier search are dropped, so callers connect after start. The signal
    // cannot come before that, since start itself sends no probes.
    disconnect(this, &ModemSearch::finished, nullptr, nullptr);
    m_devices = devices;
    m_skipPort = skipPort;
    m_waitMs = waitMs;
    m_running = true;
    m_finished = false;
    m_answering = 0;
    if (!m_held)
        runOnTheEventLoop();
}

// Keeps start from setting the timer going; a held search advances through waitForFinished or
// after release.
void ModemSearch::hold() { m_held = true; }

void ModemSearch::release()
{
    m_held = false;
    if (m_running && !m_poll.isActive())
        runOnTheEventLoop();
}

void ModemSearch::runOnTheEventLoop()
{
    // A zero interval first: the probes go out on the next turn of the event loop.
    m_poll.start(0);
}

void ModemSearch::cancel()
{
    m_poll.stop();
    closeProbes();
    m_running = false;
    m_probing = false;
}

void ModemSearch::sendProbes()
{
    m_probing = true;
    // Replaces the zero interval of the first turn, which would otherwise poll without pause.
    m_poll.setInterval(PollIntervalMs);
    for (int port = SerialDeviceMap::FirstPort; port <= SerialDeviceMap::LastPort; ++port) {
        if (port == m_skipPort || m_devices.devicePath(port).isEmpty())
            continue;
        auto probe = std::make_unique<Probe>();
        probe->port = port;
        probe->comm = std::make_unique<CommPort>(m_devices);
        try {
            probe->comm->setCommPort(port);
            probe->comm->setPortOpen(true);
            probe->comm->output(kProbe);
        } catch (const RuntimeError&) {
            continue;   // no device, or one in use: the port does not answer
        }
        m_probes.push_back(std::move(probe));
    }
    // The waiting time counts from here, after the ports have been opened.
    m_startedMs = m_host.monotonicMs();
}

void ModemSearch::poll()
{
    if (!m_running)
        return;
    if (!m_probing)
        sendProbes();
    bool waiting = false;
    for (const auto& probe : m_probes) {
        if (probe->state != Probe::State::Waiting)
            continue;
        try {
            if (probe->comm->inBufferCount() >= 2)
                probe->state = Probe::State::Answered;
        } catch (const RuntimeError&) {
            probe->state = Probe::State::Failed;
        }
        waiting = waiting || probe->state == Probe::State::Waiting;
    }
    // If port 3 is silent and port 5 has answered, the loop below stops at 3 until the wait is
    // over, and then 5 wins.
    const bool waitOver = !waiting || m_host.monotonicMs() - m_startedMs >= m_waitMs;
    // The lowest-numbered port that answered wins, once no lower port can still answer.
    for (const auto& probe : m_probes) {
        if (probe->state == Probe::State::Answered)
            return finish(probe->port);
        if (probe->state == Probe::State::Waiting && !waitOver)
            return;
    }
    if (waitOver)
        finish(0);
}

void ModemSearch::finish(int answering)
{
    m_poll.stop();
    closeProbes();
    m_running = false;
    m_probing = false;
    m_finished = true;
    m_answering = answering;
    // The signal comes last, with the state settled, so a listener may start a new search.
    emit finished();
}

void ModemSearch::closeProbes()
{
    for (const auto& probe : m_probes) {
        try {
            if (probe->comm->portOpen())
                probe->comm->setPortOpen(false);
        } catch (const RuntimeError&) {
        }
    }
    m_probes.clear();
}

void ModemSearch::waitForFinished()
{
    while (m_running) {
        poll();
        if (!m_running)
            break;
        // Handling events may let the timer finish the search, so the loop tests m_running again.
        m_host.processEvents();
        QThread::msleep(1);
    }
}

} // namespace orvane
