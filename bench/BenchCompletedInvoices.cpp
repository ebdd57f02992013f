// Listing 100, 1,000 and 10,000 completed invoices in the completed-invoices window (the
// window shown: the folder listing, the first five lines of each file, the grid filled and
// sorted by number; then unloaded, as leaving it does), against the floor: reading the first
// five lines of the same files plainly with QFile.
#include "BenchHost.h"
#include "invoice/InvoiceFile.h"
#include "platform/forms/FlexGrid.h"
#include "reports/frmReprint.h"
#include "shell/Program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <memory>

using namespace orvane;

namespace {

using bench::bestOf;


InvoiceDocument invoiceNumbered(int n)
{
    InvoiceDocument invoice;
    invoice.InvoiceNo = QString::number(20240000 + n);
    invoice.AcctNo = QStringLiteral("A%1").arg(n % 500);
    invoice.SoldTo = {QStringLiteral("Customer %1").arg(n % 500), QStringLiteral("12 Main St"),
                      QString(), QStringLiteral("Springfield"), QStringLiteral("IL"),
                      QStringLiteral("62701")};
    invoice.ShipTo = invoice.SoldTo;
    invoice.Carrier = QStringLiteral("UPS Ground");
    invoice.ShipDate = QDate(2026, 1, 1).addDays(n % 365);
    for (int line = 1; line <= 5; ++line)
        invoice.Lines.push_back({QString::number(line), QStringLiteral("Copper fitting %1").arg(line),
                                 QStringLiteral("12/18/2026"), QStringLiteral("$2.50"),
                                 QStringLiteral("$%1.50").arg(line * 2), QStringLiteral("True")});
    invoice.TotalsText = {QStringLiteral("$37.50"), QStringLiteral("$1.50"), QStringLiteral("$0.00"),
                          QStringLiteral("$39.00"), QStringLiteral("$0.00"), QStringLiteral("$0.00"),
                          QStringLiteral("$0.00")};
    return invoice;
}

struct Bench {
    Bench()
    {
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        program = std::make_unique<Program>(options);
        QDir().mkpath(dir.path() + InvoiceFile::CompletedFolder);
    }

    // The folder holds the first `count` invoices.
    void holdInvoices(int count)
    {
        for (; invoices < count; ++invoices)
            InvoiceFile::save(invoiceNumbered(invoices + 1), InvoiceFile::Kind::Completed,
                              QDate(2025, 1, 1).addDays((invoices + 1) % 700));
    }

    // What the user waits for: the window shown with its list; then it is left (unloaded).
    void listInWindow() const
    {
        frmReprint& window = program->frmReprint();
        window.Show();
        if (window.fgReceivables().Rows() != invoices + 1)
            throw std::runtime_error("not every invoice listed");
        window.Hide();
        window.Unload();
    }

    // The floor: the first five lines of every file, read plainly.
    qint64 readPlainly() const
    {
        const QString folder = dir.path() + InvoiceFile::CompletedFolder;
        qint64 bytes = 0;
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files)) {
            QFile file(folder + QLatin1Char('/') + name);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (int line = 0; line < 5; ++line)
                bytes += QString::fromLatin1(file.readLine()).trimmed().size();
        }
        return bytes;
    }

    QTemporaryDir dir;
    bench::BenchHost host;
    std::unique_ptr<Program> program;
    int invoices = 0;
};

std::unique_ptr<Bench> theBench;

Bench& bench()
{
    if (!theBench)
        theBench = std::make_unique<Bench>();
    return *theBench;
}

void BM_ListCompletedInvoicesInTheWindow(benchmark::State& state)
{
    Bench& b = bench();
    b.holdInvoices(int(state.range(0)));
    for (auto _ : state)
        b.listInWindow();
    // Best against best in CPU time, so that noise on a shared machine does not decide it.
    const int runs = b.invoices < 10000 ? 20 : 5;
    const double window = bestOf(runs, [&] { b.listInWindow(); });
    const double plain = bestOf(runs, [&] { benchmark::DoNotOptimize(b.readPlainly()); });
    state.counters["ratio_to_plain_five_lines"] = window / plain;
    state.counters["window_ms"] = window * 1000;
    state.counters["plain_ms"] = plain * 1000;
    state.SetItemsProcessed(state.iterations() * b.invoices);
}
BENCHMARK(BM_ListCompletedInvoicesInTheWindow)->Unit(benchmark::kMillisecond)->Arg(100)->Arg(1000)->Arg(10000);

// The program goes before the application object.
const bool cleanedUp = bench::atEnd([] { theBench.reset(); });

} // namespace
