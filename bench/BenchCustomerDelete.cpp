// Deleting one customer from the middle of a full customer file (32,767 records): the whole
// rebuild through CUSTOMER.TMP, against a plain copy of the same file. The window's whole
// Delete command (with the rebuilt name list and the record shown) is measured beside it.
#include "BenchHost.h"
#include "customers/CustomerFile.h"
#include "customers/CustomerRecord.h"
#include "customers/frmNewCustomer.h"
#include "platform/files/FileSystem.h"
#include "platform/host/Host.h"
#include "shell/Program.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

using namespace orvane;

namespace {

constexpr int RecordCount = 32767;
constexpr int MiddleRecord = RecordCount / 2;

struct Bench {
    Bench()
    {
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        program = std::make_unique<Program>(options);
        master = dir.filePath(QStringLiteral("master.bin"));
        customers = dir.path() + CustomerFile::fileName();
        QByteArray all;
        all.reserve(qsizetype(CustomerRecord::Length) * RecordCount);
        for (int n = 1; n <= RecordCount; ++n) {
            CustomerRecord r;
            r.AccountNumber = QStringLiteral("A%1").arg(n);
            r.AccountName = QStringLiteral("Customer Number %1").arg(n);
            r.Address1 = QStringLiteral("%1 Main Street").arg(n);
            r.Address3 = QStringLiteral("City %1").arg(n % 97);
            r.State = QStringLiteral("IL");
            r.Address4 = QStringLiteral("62701");
            r.Phone = QStringLiteral("555-%1").arg(n % 10000, 4, 10, QLatin1Char('0'));
            r.AccountType = QStringLiteral("Business");
            all += r.encode();
        }
        fs::replaceFile(master, all);
    }
    void restore() const
    {
        QFile::remove(customers);
        QFile::copy(master, customers);
    }
    QTemporaryDir dir;
    bench::BenchHost host;
    std::unique_ptr<Program> program;
    QString master;
    QString customers;
};

// Made by the first benchmark and dropped at the end of the run, while the application
// object exists.
std::unique_ptr<Bench> theBench;
[[maybe_unused]] const bool theBenchIsDropped = orvane::bench::atEnd([] { theBench.reset(); });

Bench& bench()
{
    if (!theBench)
        theBench = std::make_unique<Bench>();
    return *theBench;
}

void plainCopy(const QString& from, const QString& to)
{
    QFile::remove(to);
    QFile::copy(from, to);
}

double bestOf(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_DeleteMiddleCustomer(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state) {
        state.PauseTiming();
        b.restore();
        state.ResumeTiming();
        benchmark::DoNotOptimize(CustomerFile::DeleteRecord(MiddleRecord, RecordCount));
    }
    // Best against best, so that noise on a shared machine does not decide the ratio.
    const QString copy = b.dir.filePath(QStringLiteral("copy.bin"));
    const double del = bestOf(10, [&] { b.restore(); },
                              [&] { CustomerFile::DeleteRecord(MiddleRecord, RecordCount); });
    const double plain = bestOf(10, [] {}, [&] { plainCopy(b.customers, copy); });
    state.counters["ratio_to_plain_copy"] = del / plain;
}
BENCHMARK(BM_DeleteMiddleCustomer)->Unit(benchmark::kMillisecond);

void BM_PlainCopy(benchmark::State& state)
{
    Bench& b = bench();
    b.restore();
    const QString copy = b.dir.filePath(QStringLiteral("copy.bin"));
    for (auto _ : state)
        plainCopy(b.customers, copy);
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

// The whole command: the rebuild, the name and city lists read again, the next record shown.
void BM_DeleteCommandOfTheWindow(benchmark::State& state)
{
    Bench& b = bench();
    frmNewCustomer& window = b.program->frmNewCustomer();
    for (auto _ : state) {
        state.PauseTiming();
        b.restore();
        window.RecordCount = RecordCount;
        window.CurrentRecord = MiddleRecord;
        window.ShowCustomer();
        state.ResumeTiming();
        window.mnuDelete_Click();
    }
}
BENCHMARK(BM_DeleteCommandOfTheWindow)->Unit(benchmark::kMillisecond);

} // namespace
