// The item sales report for all time over 10,000, 100,000 and 500,000 sold-item records with
// all 254 products of the catalogue ticked: the sales grid, a screenful of its lines read, and
// the totals, beside the floor, a plain read of the same file that picks the records of the
// range whose product is ticked.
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
#include <algorithm>
#include <benchmark/benchmark.h>
#include <bit>
#include <cstring>
#include <map>
#include <memory>

using namespace orvane;

namespace {

constexpr int Products = 254;

QString productName(int i) { return QStringLiteral("Product %1").arg(i, 3, 10, QLatin1Char('0')); }

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// The catalogue of 254 inventoried items and their sales from 2000 on, a few lines an invoice.
void fillProgramFolder(const QString& folder, int records)
{
    QByteArray items;
    for (int i = 0; i < Products; ++i) {
        InventoryItemRecord r;
        r.Description = productName(i);
        items += r.encode();
    }
    writeFile(folder + CatalogueFiles::Items, items);
    QByteArray sold;
    sold.reserve(qsizetype(records) * SoldItemRecord::Length);
    const QDate first(2000, 1, 1);
    // About 9,000 days of sales at every size, so that each day text stands in many lines.
    const int perDay = (records + 8999) / 9000;
    for (int n = 0; n < records; ++n) {
        SoldItemRecord r;
        r.Description = productName((n * 37) % Products);
        r.SaleDate = first.addDays(n / perDay);
        r.InvoiceNo = QString::number(20000000 + n / 4);
        r.Units = qint16(1 + n % 20);
        sold += r.encode();
    }
    writeFile(folder + PostingFiles::SoldItems, sold);
}

struct Folder {
    explicit Folder(int records) { fillProgramFolder(dir.path(), records); }
    QTemporaryDir dir;
};

Folder& folder(int records)
{
    static std::map<int, std::unique_ptr<Folder>> made;
    std::unique_ptr<Folder>& one = made[records];
    if (!one)
        one = std::make_unique<Folder>(records);
    return *one;
}

// A plain read of the file that picks the records of the range whose product is ticked.
qint64 readAndFilter(const QString& path, const QSet<QByteArray>& ticked, double first, double afterLast)
{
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
    const int records = int(state.range(0));
    const QString programFolder = folder(records).dir.path();
    bench::BenchHost host;
    RunOptions options;
    options.programFolder = programFolder;
    options.host = &host;
    Program program(options);
    frmSalesReport& report = program.frmSalesReport();
    report.Show();
    report.cmdSales_Click(frmSalesReport::SelectAll);
    // A load, and the texts of a screenful of its lines read as drawing them reads them:
    // the grid makes a line's day and invoice texts only when they are shown or read, so
    // what the user sees at once is counted with the load.
    const auto load = [&] {
        report.cmdIncome_Click(frmSalesReport::Eternity);
        FlexGrid& sales = report.fgSalesItems();
        qsizetype shown = 0;
        for (int row = sales.TopRow(); row < std::min(sales.Rows(), sales.TopRow() + 40); ++row) {
            for (int col = 0; col < sales.Cols(); ++col)
                shown += sales.TextMatrix(row, col).size();
        }
        benchmark::DoNotOptimize(shown);
        benchmark::DoNotOptimize(report.fgTotals().Rows());
    };
    for (auto _ : state)
        load();
    if (report.fgSalesItems().Rows() != records + 2 || report.fgTotals().Rows() != Products + 1)
        state.SkipWithError("the report did not list every record");

    QSet<QByteArray> ticked;
    for (int i = 0; i < Products; ++i)
        ticked.insert(productName(i).toLatin1());
    const double first = dateValue(QDate(2000, 1, 1));
    const double afterLast = dateValue(QDate::currentDate().addDays(1));
    const QString path = programFolder + PostingFiles::SoldItems;
    const double window = bench::bestOf(5, load);
    const double floor =
        bench::bestOf(5, [&] { benchmark::DoNotOptimize(readAndFilter(path, ticked, first, afterLast)); });
    state.counters["floor_ms"] = floor * 1000;
    state.counters["ratio_to_floor"] = window / floor;
}
BENCHMARK(BM_SalesReportForAllTime)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

} // namespace
