#pragma once

#include "platform/host/Host.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <functional>

namespace orvane::bench {

// The process's CPU time in seconds: on a shared machine it is what the work itself cost.
inline double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The least CPU time of `runs` runs of the work, so that noise does not decide a ratio.
inline double bestOf(int runs, const std::function<void()>& work)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const double start = cpuSeconds();
        work();
        best = std::min(best, cpuSeconds() - start);
    }
    return best;
}

// Has the shared main of the window benchmarks run `cleanup` after the benchmarks, while
// the application object still exists; true, for use in a static initializer.
bool atEnd(std::function<void()> cleanup);

// A host for benchmarks: nobody is there, so every box takes its first answer and every
// picker is cancelled.
class BenchHost : public Host {
public:
    BenchHost() { m_clock.start(); }
    MsgAnswer messageBox(const MessageRequest& r) override
    {
        return r.buttons == MsgButtons::YesNo || r.buttons == MsgButtons::YesNoCancel
                   ? MsgAnswer::Yes
                   : MsgAnswer::OK;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString& d) override
    {
        return d;
    }
    void beep() override {}
    bool printDialog(PrintRequest&) override { return true; }
    std::optional<QColor> pickColor(const QColor&) override { return std::nullopt; }
    std::optional<QFont> pickFont(const QFont&) override { return std::nullopt; }
    std::optional<QString> pickOpenFile(const OpenFileRequest&) override { return std::nullopt; }
    bool openUrl(const QString&) override { return true; }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() override { return m_clock.elapsed(); }
    void processEvents() override { QCoreApplication::processEvents(); }

private:
    QElapsedTimer m_clock;
};

} // namespace orvane::bench
