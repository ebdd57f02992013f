// The item sales report for all time over 500,000 sold-item records with all 254 products
// of the catalogue ticked: the sales grid and the totals, beside the floor, a plain read of
// the same file that picks the records of the range whose product is ticked.
#include "BenchHost.h"
#include "catalogue/CatalogueRecords.h"
#include "invoice/PostingRecords.h"
#include "platform/values/DateValue.h"
#include "reports/frmSalesReport.h"
#include "shell/Program.h"

#include <QApplication>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <bit>
#include <cstring>

using namespace orvane;

namespace {

constexpr int Records = 500000;
constexpr int Products = 254;

QString productName(int i) { return QStringLiteral("Product %1").arg(i, 3, 10, QLatin1Char('0')); }

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// The catalogue of 254 inventoried items and their sales from 2000 on, a few lines an invoice.
void fillProgramFolder(const QString& folder)
{
    QByteArray items;
    for (int i = 0; i < Products; ++i) {
        InventoryItemRecord r;
        r.Description = productName(i);
        items += r.encode();
    }
    writeFile(folder + CatalogueFiles::Items, items);
    QByteArray sold;
    sold.reserve(qsizetype(Records) * SoldItemRecord::Length);
    const QDate first(2000, 1, 1);
    for (int n = 0; n < Records; ++n) {
        SoldItemRecord r;
        r.Description = productName((n * 37) % Products);
        r.SaleDate = first.addDays(n / 55);
        r.InvoiceNo = QString::number(20000000 + n / 4);
        r.Units = qint16(1 + n % 20);
        sold += r.encode();
    }
    writeFile(folder + PostingFiles::SoldItems, sold);
}

struct Folder {
    Folder() { fillProgramFolder(dir.path()); }
    QTemporaryDir dir;
};

Folder& folder()
{
    static Folder made;
    return made;
}

// The floor: a plain read of the file that picks the records of the range whose product is
// ticked; the number picked.
qint64 readAndFilter()
{
    const QString path = folder().dir.path() + PostingFiles::SoldItems;
    static const QSet<QByteArray> ticked = [] {
        QSet<QByteArray> names;
        for (int i = 0; i < Products; ++i)
            names.insert(productName(i).toLatin1());
        return names;
    }();
    const double first = dateValue(QDate(2000, 1, 1));
    const double afterLast = dateValue(QDate::currentDate().addDays(1));
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    qint64 picked = 0;
    for (const char* r = bytes.constData(); r + SoldItemRecord::Length <= bytes.constData() + bytes.size();
         r += SoldItemRecord::Length) {
        quint64 raw;
        std::memcpy(&raw, r + 60, sizeof raw);
        const double day = std::bit_cast<double>(qFromLittleEndian(raw));
        if (day < first || day >= afterLast)
            continue;
        qsizetype length = 60;
        while (length > 0 && r[length - 1] == ' ')
            --length;
        picked += ticked.contains(QByteArray::fromRawData(r, length)) ? 1 : 0;
    }
    return picked;
}

void BM_SalesReportForAllTime(benchmark::State& state)
{
    bench::BenchHost host;
    RunOptions options;
    options.programFolder = folder().dir.path();
    options.host = &host;
    Program program(options);
    frmSalesReport& report = program.frmSalesReport();
    report.Show();
    report.cmdSales_Click(frmSalesReport::SelectAll);
    const auto run = [&] {
        report.cmdIncome_Click(frmSalesReport::Eternity);
        benchmark::DoNotOptimize(report.fgTotals().Rows());
    };
    for (auto _ : state)
        run();
    if (report.fgSalesItems().Rows() != Records + 2 || report.fgTotals().Rows() != Products + 1)
        state.SkipWithError("the report did not list every record");
    // Best against best, so that noise on a shared machine does not decide the ratio.
    const double ours = bench::bestOf(3, run);
    const double floor = bench::bestOf(3, [] { benchmark::DoNotOptimize(readAndFilter()); });
    state.counters["ratio_to_floor"] = ours / floor;
    state.counters["floor_ms"] = floor * 1000;
    state.counters["report_ms"] = ours * 1000;
}
BENCHMARK(BM_SalesReportForAllTime)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_FloorReadAndFilter(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readAndFilter());
}
BENCHMARK(BM_FloorReadAndFilter)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
