// The start-up pass that gives every customer its six auxiliary-data folders, beside its
// floor: on an everyday start (every folder there), one plain directory listing per
// customer; on a first start (none there), the seven mkdir calls per customer alone.
#include "BenchHost.h"
#include "customers/CustomerRecord.h"
#include "platform/files/FileSystem.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <dirent.h>
#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace orvane;

namespace {

constexpr int EverydayCustomers = 32767;
// A first start makes seven folders a customer; fewer customers keep the benchmark short,
// and the pass costs the same per customer.
constexpr int FirstStartCustomers = 2000;

QByteArray account(int n) { return QByteArray::number(100000 + n); }

struct Folder {
    explicit Folder(int customers) : count(customers)
    {
        QByteArray all;
        for (int n = 1; n <= customers; ++n) {
            CustomerRecord r;
            r.AccountNumber = QString::fromLatin1(account(n));
            r.AccountName = QStringLiteral("Customer %1").arg(n);
            r.AccountType = QStringLiteral("Individual");
            all += r.encode();
        }
        fs::replaceFile(dir.path() + QStringLiteral("/CustomerData.txt"), all);
        aux = QFile::encodeName(dir.path() + QStringLiteral("/AuxFiles"));
    }
    // The whole pass as start-up runs it, finished at once.
    void pass()
    {
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        Program program(options);
        OrvaneMasterModule::CreateDataFolders();
        OrvaneMasterModule::FinishCustomerFolders();
    }
    void removeAuxFolders() { QDir(QFile::decodeName(aux)).removeRecursively(); }

    QTemporaryDir dir;
    bench::BenchHost host;
    int count;
    QByteArray aux;
};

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

// One listing of every customer's folder, entries read to the end.
long listEveryFolder(const Folder& f)
{
    long entries = 0;
    for (int n = 1; n <= f.count; ++n) {
        DIR* d = ::opendir((f.aux + '/' + account(n)).constData());
        if (!d)
            continue;
        while (::readdir(d))
            ++entries;
        ::closedir(d);
    }
    return entries;
}

void mkdirEveryFolder(const Folder& f)
{
    ::mkdir(f.aux.constData(), 0777);
    for (int n = 1; n <= f.count; ++n) {
        const QByteArray folder = f.aux + '/' + account(n);
        ::mkdir(folder.constData(), 0777);
        for (int i = 0; i <= 5; ++i)
            ::mkdir((folder + "/AuxFile" + QByteArray::number(i)).constData(), 0777);
    }
}

void BM_EverydayFolderPass(benchmark::State& state)
{
    static Folder f(EverydayCustomers);
    f.pass();   // the first start makes them
    for (auto _ : state)
        f.pass();
    const double pass = bestOf(5, [] {}, [] { f.pass(); });
    const double floor = bestOf(5, [] {}, [] { benchmark::DoNotOptimize(listEveryFolder(f)); });
    state.counters["ratio_to_one_listing_each"] = pass / floor;
}
BENCHMARK(BM_EverydayFolderPass)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstStartFolderPass(benchmark::State& state)
{
    static Folder f(FirstStartCustomers);
    for (auto _ : state) {
        state.PauseTiming();
        f.removeAuxFolders();
        state.ResumeTiming();
        f.pass();
    }
    const double pass = bestOf(5, [] { f.removeAuxFolders(); }, [] { f.pass(); });
    const double floor = bestOf(5, [] { f.removeAuxFolders(); }, [] { mkdirEveryFolder(f); });
    state.counters["ratio_to_mkdirs_alone"] = pass / floor;
}
BENCHMARK(BM_FirstStartFolderPass)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
