// The customer lookup over a full customer file (32,767 records): building the sorted name
// list (reading the file and filling cboAccounts and the city list), against filling a bare
// QComboBox with the same names already in memory; and the full customer list in the grid.
#include "BenchHost.h"
#include "customers/CustomerFile.h"
#include "customers/CustomerRecord.h"
#include "customers/frmNewCustomer.h"
#include "platform/files/FileSystem.h"
#include "shell/Program.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

using namespace orvane;

namespace {

constexpr int RecordCount = 32767;

struct Bench {
    Bench()
    {
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        program = std::make_unique<Program>(options);
        QByteArray all;
        all.reserve(qsizetype(CustomerRecord::Length) * RecordCount);
        for (int n = 1; n <= RecordCount; ++n) {
            // Names in no particular order, so that the sort has work to do.
            const int key = int((qint64(n) * 7919) % RecordCount);
            CustomerRecord r;
            r.AccountNumber = QStringLiteral("A%1").arg(n);
            r.Address3 = QStringLiteral("City %1").arg(n % 211);
            r.Phone = QStringLiteral("555-%1").arg(n % 10000, 4, 10, QLatin1Char('0'));
            if (n % 3 == 0) {
                r.AccountType = QStringLiteral("Individual");
                r.FirstName = QStringLiteral("First%1").arg(n % 500);
                r.MiddleInitial = QString(QLatin1Char(char('A' + n % 26)));
                r.LastName = QStringLiteral("Last%1").arg(key);
            } else {
                r.AccountType = QStringLiteral("Business");
                r.AccountName = QStringLiteral("Company %1 Supply").arg(key);
            }
            all += r.encode();
        }
        fs::replaceFile(dir.path() + CustomerFile::fileName(), all);
        frmNewCustomer& w = window();
        w.RecordCount = RecordCount;
        w.LoadAccountList();
        for (int i = 0; i < w.cboAccounts().ListCount(); ++i)
            names << w.cboAccounts().List(i);
    }
    frmNewCustomer& window() { return program->frmNewCustomer(); }

    QTemporaryDir dir;
    bench::BenchHost host;
    std::unique_ptr<Program> program;
    QStringList names;
};

std::unique_ptr<Bench> theBench;

Bench& bench()
{
    if (!theBench)
        theBench = std::make_unique<Bench>();
    return *theBench;
}

double bestOf(int runs, const std::function<void()>& work)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void fillBare(QComboBox& combo, const QStringList& names)
{
    combo.clear();
    combo.addItems(names);
}

void BM_LoadAccountList(benchmark::State& state)
{
    Bench& b = bench();
    frmNewCustomer& w = b.window();
    for (auto _ : state)
        w.LoadAccountList();
    QComboBox bare;
    bare.setEditable(true);
    // Best against best, so that noise on a shared machine does not decide the ratio.
    const double list = bestOf(10, [&] { w.LoadAccountList(); });
    const double floor = bestOf(10, [&] { fillBare(bare, b.names); });
    state.counters["ratio_to_bare_combo"] = list / floor;
}
BENCHMARK(BM_LoadAccountList)->Unit(benchmark::kMillisecond);

void BM_BareComboFill(benchmark::State& state)
{
    Bench& b = bench();
    QComboBox bare;
    bare.setEditable(true);
    for (auto _ : state)
        fillBare(bare, b.names);
}
BENCHMARK(BM_BareComboFill)->Unit(benchmark::kMillisecond);

void BM_CustomerList(benchmark::State& state)
{
    frmNewCustomer& w = bench().window();
    const auto list = [&] {
        w.fraCustomersFound().setVisible(false);
        w.mnuPrint_Click();
    };
    for (auto _ : state)
        list();
    // The full list reads what the name list reads, for every customer, into a grid.
    const double full = bestOf(10, list);
    const double names = bestOf(10, [&] { w.LoadAccountList(); });
    state.counters["ratio_to_name_list"] = full / names;
}
BENCHMARK(BM_CustomerList)->Unit(benchmark::kMillisecond);

void BM_SearchByTelephone(benchmark::State& state)
{
    frmNewCustomer& w = bench().window();
    for (auto _ : state) {
        int count = 0;
        w.SearchCustomers(6, QStringLiteral("555-12"), false, count);
    }
}
BENCHMARK(BM_SearchByTelephone)->Unit(benchmark::kMillisecond);

} // namespace
