// Posting 100-line invoices into large posting files (30,000 journal records and as many
// completed invoices, 30,000 ledger records with their Backup copy, 500,000 sold-item
// records; and a tenth of each, to show that a posting's cost does not grow with them),
// against plain appends of the same bytes to the same files. And listing 1,000 and 4,000
// partial invoices, against reading the first four lines of each plainly.
#include "BenchHost.h"
#include "catalogue/CatalogueRecords.h"
#include "invoice/InvoiceFile.h"
#include "invoice/InvoiceState.h"
#include "invoice/PartialInvoices.h"
#include "invoice/Posting.h"
#include "invoice/PostingRecords.h"
#include "platform/files/FileSystem.h"
#include "platform/values/DateValue.h"
#include "shell/DataContext.h"
#include "shell/Program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <unistd.h>

using namespace orvane;

namespace {

constexpr int Lines = 100;
// The posting files of a shop, and of one a tenth its size.
struct FolderSize {
    int journalRecords;   // and as many completed invoices and ledger records
    int soldItemRecords;
};
constexpr FolderSize FolderSizes[] = {{3000, 50000}, {30000, 500000}};

QByteArray repeat(const QByteArray& record, int count)
{
    QByteArray all;
    all.reserve(record.size() * count);
    for (int i = 0; i < count; ++i)
        all += record;
    return all;
}

struct Bench {
    explicit Bench(FolderSize size) : size(size)
    {
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        program = std::make_unique<Program>(options);
        for (const char* folder : {"/CompletedInvoices", "/OrvaneInvoicer", "/OrvaneInvoicer/IncompleteInvoices",
                                   "/OIActiveAccounts", "/Backup", "/Backup/OIActiveAccounts",
                                   "/plain/OIActiveAccounts", "/plain/Backup/OIActiveAccounts"})
            QDir().mkpath(dir.path() + QString::fromLatin1(folder));

        QByteArray items;
        for (int i = 0; i < Lines; ++i) {
            InventoryItemRecord r;
            r.Description = QStringLiteral("Item %1").arg(i);
            r.OnHand = 30000;
            items += r.encode();
        }
        fs::replaceFile(dir.path() + CatalogueFiles::Items, items);
        program->data().invoice().SalesItems.rebuild();

        const QDate day(2026, 12, 18);
        journal = repeat(JournalRecord{"Customer", "A100", "1", day, {}, {}, {}, {}}.encode(), size.journalRecords);
        ledger = repeat(AccountEntryRecord{"Customer", "A100", "12/18/2026", "1", "10"}.encode(),
                        size.journalRecords);
        sold = repeat(SoldItemRecord{"Item 1", day, "1", 1}.encode(), size.soldItemRecords);
        // The completed invoices of the journal's postings: what they hold is never read by a
        // posting, only their names.
        for (int n = 1; n <= size.journalRecords; ++n) {
            QFile completed(dir.path() + InvoiceFile::CompletedFolder + QLatin1Char('/') +
                            QString::number(20200000 + n) + QStringLiteral(".txt"));
            completed.open(QIODevice::WriteOnly);
            completed.write(QByteArray::number(20200000 + n) + "\r\nA100\r\n");
        }

        invoice.AcctNo = QStringLiteral("A100");
        invoice.SoldTo[0] = QStringLiteral("Customer");
        invoice.Prepaid = true;
        invoice.PrepaidAmount = QStringLiteral("$100.00");
        invoice.PaymentForm = QStringLiteral("Cash");
        invoice.Tax = Currency::fromUnits(6);
        invoice.GrandTotal = Currency::fromUnits(106);
        for (int i = 0; i < Lines; ++i)
            invoice.Lines.push_back({"1", QStringLiteral("Item %1").arg(i), "12/18/2026", "$1.00", "$1.00", "True"});
        context.TaxHeading1 = QStringLiteral("Sales Tax");
        context.Today = day;
    }

    // The posting files as large as the benchmark wants them, before each posting.
    void restore(const QString& root)
    {
        fs::replaceFile(root + PostingFiles::SalesJournal, journal);
        fs::replaceFile(root + PostingFiles::ledger(QStringLiteral("A100")), ledger);
        fs::replaceFile(root + PostingFiles::ledgerBackup(QStringLiteral("A100")), ledger);
        fs::replaceFile(root + PostingFiles::SoldItems, sold);
        // Files of this size are on disk long before a posting: their pages are written out,
        // so a posting's own writes wait for nothing else, and their last change lies further
        // back than a tick of the file system's clock.
        ::sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    }

    void post()
    {
        invoice.InvoiceNo = QString::number(++number);
        const PostingResult result = Posting::PostInvoice(invoice, context);
        if (!result.Posted)
            qFatal("posting failed: %s", qPrintable(result.message()));
    }

    // What posting writes, written plainly: appends of the same records, the completed file
    // and the invoice number written whole, the stock counts written in place.
    void plainPost(bool safeReplace = false)
    {
        const QString root = dir.path() + QStringLiteral("/plain");
        auto append = [&](const QString& name, const QByteArray& bytes) {
            QFile f(root + name);
            f.open(QIODevice::WriteOnly | QIODevice::Append);
            f.write(bytes);
        };
        const QDate day = context.Today;
        QByteArray soldBytes;
        for (const InvoiceLine& line : invoice.Lines)
            soldBytes += SoldItemRecord{line.Description, day, "1", 1}.encode();
        append(PostingFiles::SoldItems, soldBytes);
        append(PostingFiles::SalesJournal, JournalRecord{"Customer", "A100", "1", day, {}, {}, {}, {}}.encode());
        const QByteArray entry = AccountEntryRecord{"Customer", "A100", "12/18/2026", "1", "10"}.encode();
        append(PostingFiles::ledger(QStringLiteral("A100")), entry + entry);
        append(PostingFiles::ledgerBackup(QStringLiteral("A100")), entry + entry);
        append(PostingFiles::PaymentRecords, entry);
        append(PostingFiles::TaxRecords, TaxRecord{"Sales Tax", "12/18/2026", "1", "6"}.encode());
        auto whole = [&](const QString& name, const QByteArray& bytes) {
            if (safeReplace) {
                // As the file layer replaces a whole file: beside it, made durable, renamed over it.
                QSaveFile f(root + name);
                f.open(QIODevice::WriteOnly);
                f.write(bytes);
                f.commit();
                return;
            }
            QFile f(root + name);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(bytes);
        };
        whole(QStringLiteral("/completed.txt"), completedBytes);
        whole(QStringLiteral("/number.txt"), "20260002\r\n");
        QFile items(dir.path() + CatalogueFiles::Items);
        items.open(QIODevice::ReadWrite);
        const QByteArray all = items.readAll();
        for (int i = 0; i < Lines; ++i) {
            items.seek(qint64(i) * InventoryItemRecord::Length);
            items.write(all.mid(i * InventoryItemRecord::Length, InventoryItemRecord::Length));
        }
    }

    // The partial-invoice folder holds the first `count` partial invoices.
    void makePartials(int count)
    {
        InvoiceDocument partial = invoice;
        partial.Lines.resize(12);
        for (; partials < count; ++partials) {
            partial.InvoiceNo = QString::number(20250000 + partials);
            InvoiceFile::save(partial, InvoiceFile::Kind::Partial, context.Today);
        }
    }
    int partials = 0;

    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    FolderSize size;
    QTemporaryDir dir;
    bench::BenchHost host;
    std::unique_ptr<Program> program;
    QByteArray journal, ledger, sold, completedBytes;
    InvoiceDocument invoice;
    PostingContext context;
    int number = 20260000;
};

std::unique_ptr<Bench> theBench;

// One program folder at a time (the program is one per process): the one of the size asked
// for, or the one there is.
Bench& shared(std::optional<FolderSize> size = std::nullopt)
{
    const bool other = size && theBench && theBench->size.soldItemRecords != size->soldItemRecords;
    if (other)
        theBench.reset();
    if (!theBench)
        theBench = std::make_unique<Bench>(size.value_or(FolderSizes[0]));
    return *theBench;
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

void BM_PostInvoice(benchmark::State& state)
{
    Bench& b = shared(FolderSizes[state.range(0)]);
    state.counters["sold_item_records"] = b.size.soldItemRecords;
    const QString root = b.dir.path();
    const QString plainRoot = root + QStringLiteral("/plain");
    // Posting after posting into files that are large already, as a shop's files are: each
    // posting adds its few records (100 postings make the sold items 2 % longer).
    b.restore(root);
    b.restore(plainRoot);
    for (auto _ : state)
        b.post();
    b.completedBytes = Bench::readAll(root + QStringLiteral("/CompletedInvoices/") + QString::number(b.number) +
                                      QStringLiteral(".txt"));
    // Best against best, so that noise on a shared machine does not decide the ratio.
    const auto none = [] {};
    const double post = bestOf(20, none, [&] { b.post(); });
    const double plain = bestOf(20, none, [&] { b.plainPost(); });
    const double safe = bestOf(20, none, [&] { b.plainPost(true); });
    state.counters["ratio_to_plain_appends"] = post / plain;
    // The same plain writes, the two whole files replaced as safely as posting replaces them.
    state.counters["ratio_to_plain_with_safe_replace"] = post / safe;
    state.counters["plain_ms"] = plain * 1000;
    state.counters["safe_ms"] = safe * 1000;
    state.counters["post_ms"] = post * 1000;
    // The check of a number, as a posting makes it, and as the first look of a run makes it,
    // reading every record (the invoice window makes that look when it offers a number).
    NumbersInUse& inUse = b.program->data().invoice().InUse;
    const auto check = [] { benchmark::DoNotOptimize(Posting::NumberHolder(QStringLiteral("99999999"))); };
    state.counters["number_check_ms"] = bestOf(20, none, check) * 1000;
    state.counters["first_number_check_ms"] = bestOf(20, [&] { inUse = NumbersInUse(); }, check) * 1000;
}
BENCHMARK(BM_PostInvoice)->Unit(benchmark::kMillisecond)->Iterations(50)->Arg(0)->Arg(1);

void BM_ListPartialInvoices(benchmark::State& state)
{
    Bench& b = shared();
    b.makePartials(int(state.range(0)));
    const QString folder = b.dir.path() + InvoiceFile::PartialFolder;
    auto list = [] { benchmark::DoNotOptimize(PartialInvoices::List()); };
    auto plain = [&] {
        std::vector<QStringList> rows;
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files)) {
            QFile f(folder + QLatin1Char('/') + name);
            f.open(QIODevice::ReadOnly);
            QStringList head;
            for (int i = 0; i < 4; ++i)
                head << QString::fromLatin1(f.readLine()).trimmed();
            rows.push_back(head);
        }
        benchmark::DoNotOptimize(rows);
    };
    for (auto _ : state)
        list();
    const double ours = bestOf(10, [] {}, list);
    const double floor = bestOf(10, [] {}, plain);
    state.counters["ratio_to_plain_reads"] = ours / floor;
    state.counters["plain_ms"] = floor * 1000;
    state.counters["list_ms"] = ours * 1000;
}
BENCHMARK(BM_ListPartialInvoices)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(4000);

// The program goes before the application object.
const bool cleanedUp = bench::atEnd([] { theBench.reset(); });

} // namespace
