// Start-up to the point where the start panel waits, on a program folder with 1,000
// customers and a serial port whose device never answers (a pseudo-terminal nobody plays),
// inside an application that already runs. Beside it, making and showing one empty window
// in that running application: a reference for the cost of one window, not a floor for a
// start, so no ratio is printed. The whole process, from exec to the first window beside a
// bare Qt program, is what startup-vs-bare.sh beside this file measures; that is the ratio.
#include "BenchHost.h"
#include "customers/CustomerRecord.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"

#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pty.h>
#include <unistd.h>

using namespace orvane;

namespace {

void fillProgramFolder(const QString& folder)
{
    QByteArray customers;
    for (int i = 1; i <= 1000; ++i) {
        CustomerRecord r;
        r.AccountNumber = QString::number(100000 + i);
        r.AccountName = QStringLiteral("Customer %1").arg(i);
        r.Phone = QStringLiteral("555-%1").arg(i, 4, 10, QLatin1Char('0'));
        r.AccountType = QStringLiteral("Individual");
        customers += r.encode();
    }
    QFile f(folder + QStringLiteral("/CustomerData.txt"));
    f.open(QIODevice::WriteOnly);
    f.write(customers);
}

void BM_MainToTheStartPanel(benchmark::State& state)
{
    QTemporaryDir dir;
    fillProgramFolder(dir.path());
    bench::BenchHost host;
    RunOptions options;
    options.programFolder = dir.path();
    options.host = &host;
    int master = -1, slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) == 0)
        options.serialDevices.setDevicePath(1, QString::fromLocal8Bit(name));
    {
        // The first start makes the folders; the measured starts are the everyday ones.
        Program first(options);
        OrvaneMasterModule::Main();
    }
    QCoreApplication::processEvents();
    for (auto _ : state) {
        auto program = std::make_unique<Program>(options);
        if (!OrvaneMasterModule::Main())
            state.SkipWithError("start-up refused");
        QCoreApplication::processEvents();
        state.PauseTiming();
        program.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    ::close(master);
    ::close(slave);
}
BENCHMARK(BM_MainToTheStartPanel)->Unit(benchmark::kMillisecond);

void BM_OneEmptyWindowInARunningApp(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        window->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OneEmptyWindowInARunningApp)->Unit(benchmark::kMillisecond);

} // namespace
