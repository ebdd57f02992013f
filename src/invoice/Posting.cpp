/*
 * Posts an invoice by checking it, encoding its records in memory, logging a plan of the steps and
 * then writing them file by file. CheckBeforePrinting makes the checks alone, and PostInvoice runs
 * it again before it plans. The helpers in the unnamed namespace encode and write, noting each
 * file in a WriteLog; the public step functions use the same helpers without a log. A refusal
 * means that no record was written, while a failure after that returns what was written and what
 * the plan still lacks. The numbers in use live in the data context and are brought up to date as
 * a posting writes.
 */
#include "invoice/Posting.h"

#include "catalogue/CatalogueRecords.h"
#include "invoice/InvoiceFile.h"
#include "invoice/InvoiceState.h"
#include "invoice/PostingLog.h"
#include "invoice/PostingRecords.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FileTable.h"
#include "platform/files/SafeName.h"
#include "platform/values/DateValue.h"
#include "platform/values/NumberText.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace orvane::Posting {

using CommonDiskRoutines::DataFilePath;
using CommonDiskRoutines::FileExists;

namespace {

// The sold-item file may grow to 2147483647 records, while the other record files appended to here
// stop at CommonDiskRoutines::MaxRecords.
constexpr qint64 SoldItemLimit = std::numeric_limits<qint32>::max();

// Where the steps note each file they have written to, so that a failure part-way can say
// what is already on disk.
class WriteLog {
public:
    void note(const QString& name)
    {
        // The leading separator is dropped, so "\SoldItems.txt" is noted as "SoldItems.txt". Code
        // that looks a file up in names() has to drop it too. A file written twice, such as the
        // ledger of a prepaid invoice, keeps its first place in the list.
        const QString shown = name.mid(1);
        if (!m_names.contains(shown))
            m_names << shown;
    }
    const QStringList& names() const { return m_names; }

private:
    QStringList m_names;
};

// The public step functions pass a null log, so the writing helpers note files through this
// function instead of calling the log directly.
void note(WriteLog* log, const QString& name)
{
    if (log)
        log->note(name);
}

[[noreturn]] void fullFile(const QString& name, qint64 limit)
{
    throw RuntimeError(RuntimeError::Overflow,
                       QStringLiteral("The file %1 already holds %2 records, the most it can hold.")
                           .arg(name.mid(1), QString::number(limit)));
}

// Appends whole records after the last whole record of the file, in one write: all of them
// are added or, when the write fails, none.
void appendRecords(const QString& name, int length, const QByteArray& records, qint64 limit,
                   WriteLog* log)
{
    if (records.isEmpty())
        return;
    // The count is rounded down, so a torn record at the end is written over. With records of 100
    // bytes and a file of 250, the count is 2 and the new records start at record 3, byte 200.
    // planOf works out its offsets by the same rule, and the two must stay alike.
    const qint64 count = WholeRecords(name, length);
    if (count + records.size() / length > limit)
        fullFile(name, limit);
    FileTable& files = dataContext().files();
    const int number = files.freeFile();
    files.openRandom(number, DataFilePath(name), length);
    try {
        files.putRecords(number, count + 1, records);
    } catch (...) {
        // The file number is given back on failure as well, before the error goes on to the
        // caller.
        files.close(number);
        throw;
    }
    files.close(number);
    // Noted after the close, so a file whose append failed is not reported as written by this
    // step.
    note(log, name);
}

QString dateText(const QDate& date) { return shortDateText(date); }

QString plainAmount(Currency amount)
{
    // An amount that does not fit the record's text raises an error here, while the records are
    // being made, instead of being stored cut short.
    const std::optional<QString> text = plainAmountText(amount);
    if (!text)
        throw RuntimeError(RuntimeError::Overflow,
                           QStringLiteral("The amount %1 is too large for the records.")
                               .arg(formatCurrency(amount)));
    return *text;
}

QString amountField(const QString& shown)
{
    const std::optional<QString> text = amountFieldText(shown);
    if (!text)
        throw RuntimeError(RuntimeError::Overflow,
                           QStringLiteral("The amount %1 is too large for the records.").arg(shown));
    return *text;
}

// The inventoried items as they are on disk, for the stock decrement and its check.
std::vector<InventoryItemRecord> decodeItems(const QByteArray& bytes)
{
    std::vector<InventoryItemRecord> items;
    const int length = InventoryItemRecord::Length;
    // Bytes at the end that do not fill a record are left out. The index of an item is also its
    // place in the file, which stockRun relies on when it turns an index into a byte offset.
    for (qsizetype at = 0; at + length <= bytes.size(); at += length)
        items.push_back(InventoryItemRecord::decode(bytes.mid(at, length)));
    return items;
}

std::vector<InventoryItemRecord> readItems()
{
    if (!FileExists(CatalogueFiles::Items))
        return {};
    return decodeItems(fs::readFile(DataFilePath(CatalogueFiles::Items)));
}

// Lines without a quantity and labour lines leave the stock alone, even if their description
// matches an item.
bool countsStock(const InvoiceLine& line) { return !line.Quantity.isEmpty() && !line.isLabour(); }

// The first item of each trimmed description.
QHash<QString, int> itemIndex(const std::vector<InventoryItemRecord>& items)
{
    QHash<QString, int> index;
    index.reserve(qsizetype(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const QString key = items[i].Description.trimmed();
        if (!index.contains(key))
            index.insert(key, int(i));
    }
    return index;
}

// The new on-hand counts, by item, and the items that would go below zero, in line order.
struct StockChange {
    std::map<int, qint32> onHand;
    QStringList low;
};

// Works in memory only. checkOrRefuse uses it to test the new counts and stockRun to make the
// bytes, so the check and the write follow the same arithmetic.
StockChange planDecrement(const InvoiceDocument& invoice, const std::vector<InventoryItemRecord>& items)
{
    StockChange change;
    const QHash<QString, int> index = itemIndex(items);
    for (const InvoiceLine& line : invoice.Lines) {
        if (!countsStock(line))
            continue;
        const int item = index.value(line.Description.trimmed(), -1);
        // A line whose description matches no inventoried item is passed over without an error.
        if (item < 0)
            continue;
        // A further line of the same item goes on from the count the earlier line left, not from
        // the one on disk: 10 on hand with lines of 4 and 3 gives 6, then 3.
        auto [at, fresh] = change.onHand.try_emplace(item, items[std::size_t(item)].OnHand);
        (void)fresh;
        qint32 left = at->second - UnitsOf(line.Quantity);
        // The count stops at zero and the item is reported: 3 on hand less 5 gives 0. A further
        // line of 1 starts from that 0 and reports the item again. A negative quantity raises the
        // count, so both callers test the upper bound.
        if (left < 0) {
            left = 0;
            change.low << items[std::size_t(item)].Description.trimmed();
        }
        at->second = left;
    }
    return change;
}

bool ledgerExists(const QString& acctNo) { return FileExists(PostingFiles::ledger(acctNo)); }

// ---- The records of a posting, made before the first is written -------------------------

QByteArray soldItemRecords(const InvoiceDocument& invoice, const QDate& today)
{
    // These are the names as last rebuilt, which checkOrRefuse does just before a posting. It also
    // counts the matching lines with the same test, so the record limit it checks agrees with what
    // is made here.
    const ProductNames& names = dataContext().invoice().SalesItems;
    const QString counter = InvoiceCounterText(invoice);
    QByteArray records;
    for (const InvoiceLine& line : invoice.Lines) {
        if (!names.contains(line.Description))
            continue;
        SoldItemRecord r;
        r.Description = line.Description.trimmed();
        r.SaleDate = today;
        r.InvoiceNo = counter;
        r.Units = UnitsOf(line.Quantity);
        records += r.encode();
    }
    return records;
}

JournalRecord journalRecord(const InvoiceDocument& invoice, const QDate& today)
{
    // The journal has one field for taxes, so both are stored as their sum; the tax records keep
    // them apart.
    return {invoice.SoldTo[0], invoice.AcctNo, invoice.InvoiceNo.trimmed(), today, invoice.Total,
            invoice.Tax + invoice.Tax2, invoice.Discount, invoice.GrandTotal};
}

AccountEntryRecord entry(const QString& AcctNo, const QString& AcctName, const QString& Amount,
                         const QString& Description, const QDate& EntryDate)
{
    AccountEntryRecord r;
    r.AcctName = AcctName;
    r.AcctNo = AcctNo;
    r.EntryDate = dateText(EntryDate);
    r.Description = Description;
    r.Amount = amountField(Amount);
    return r;
}

// The entries of the receivable: the ledger charge and, for a prepaid invoice, the ledger
// payment and the payment record (empty otherwise).
struct Receivable {
    QByteArray charge;
    QByteArray payment;
    QByteArray paymentRecord;
};

Receivable receivable(const InvoiceDocument& invoice, const QDate& today)
{
    const QString& acct = invoice.AcctNo;
    const QString& name = invoice.SoldTo[0];
    Receivable r;
    r.charge = entry(acct, name, plainAmount(invoice.GrandTotal), invoice.InvoiceNo.trimmed(), today).encode();
    if (invoice.Prepaid) {
        // The ledger payment is the amount in the prepaid box. With a grand total of 100.00 and
        // 40.00 prepaid, the ledger gets a charge of 100.00 and a payment of 40.00, and the
        // payment record says 100.00.
        r.payment = entry(acct, name, invoice.PrepaidAmount, QStringLiteral("Payment Received"), today).encode();
        // The payment record holds the grand total, whatever the prepaid box says.
        r.paymentRecord = entry(acct.trimmed(), name.trimmed(), plainAmount(invoice.GrandTotal),
                                invoice.PaymentForm, today)
                              .encode();
    }
    return r;
}

QByteArray taxRecord(const QString& TaxHeading, const QString& InvoiceNo, const QDate& EntryDate,
                     Currency TaxAmount)
{
    TaxRecord r;
    r.TaxHeading = TaxHeading;
    r.EntryDate = dateText(EntryDate);
    r.InvoiceNo = InvoiceNo;
    r.TaxAmount = plainAmount(TaxAmount);
    return r.encode();
}

// The stock decrement as it is written: the changed records lie in one run of the
// catalogue (the map keeps them in order), written back in one go with the records between
// them exactly as they were read; only the on-hand field of each changed record is set.
struct StockRun {
    qint64 first = 0;       // the index of the run's first record
    QByteArray bytes;       // empty when no count changes
    QStringList low;        // the items that would have gone below zero, in line order
};

// Reads the whole catalogue, plans the counts and sets them in the copy in memory. The file itself
// is changed later, by writeStock, so an error raised here leaves it as it was.
StockRun stockRun(const InvoiceDocument& invoice)
{
    StockRun run;
    if (!FileExists(CatalogueFiles::Items))
        return run;
    QByteArray bytes = fs::readFile(DataFilePath(CatalogueFiles::Items));
    const int length = InventoryItemRecord::Length;
    const StockChange change = planDecrement(invoice, decodeItems(bytes));
    run.low = change.low;
    // With no bytes in the run, planOf adds no stock step and writeStock does not open the
    // catalogue.
    if (change.onHand.empty())
        return run;
    for (const auto& [item, onHand] : change.onHand) {
        // checkOrRefuse makes the same test, but DecrementInventory comes here without it, and a
        // larger count would not fit the field's two bytes.
        if (onHand > std::numeric_limits<qint16>::max())
            throw RuntimeError(RuntimeError::Overflow);
        const qint16 value = qint16(onHand);
        char* field = bytes.data() + qsizetype(item) * length + InventoryItemRecord::OnHandOffset;
        // The low byte goes first: 300 is 0x012C and is stored as 2C, then 01.
        field[0] = char(value & 0xFF);
        field[1] = char((value >> 8) & 0xFF);
    }
    // The map is ordered by index, so its ends are the ends of the run. If items 3 and 7 change,
    // the run is the five records 3 to 7, with 4, 5 and 6 as they were read.
    const int first = change.onHand.begin()->first;
    const int last = change.onHand.rbegin()->first;
    run.first = first;
    run.bytes = bytes.mid(qsizetype(first) * length, qsizetype(last - first + 1) * length);
    return run;
}

// Every record of one posting.
struct PostingBytes {
    QByteArray soldItems;
    QByteArray journal;
    Receivable receivable;
    StockRun stock;
    QByteArray tax;    // empty when the tax is zero
    QByteArray tax2;
};

// Everything that can overflow a field is encoded here, before the log is begun and before a
// record is written. The plan also needs the finished bytes, to tell later whether they reached
// the disk.
PostingBytes postingBytes(const InvoiceDocument& invoice, const PostingContext& context)
{
    const QDate& today = context.Today;
    PostingBytes p;
    p.soldItems = soldItemRecords(invoice, today);
    p.journal = journalRecord(invoice, today).encode();
    p.receivable = receivable(invoice, today);
    p.stock = stockRun(invoice);
    // A tax of zero or less leaves its record empty, and an empty record is skipped both in the
    // plan and in the append. taxRecordCount must keep to the same condition.
    if (invoice.Tax > Currency())
        p.tax = taxRecord(context.TaxHeading1, invoice.InvoiceNo, today, invoice.Tax);
    if (invoice.Tax2 > Currency())
        p.tax2 = taxRecord(context.TaxHeading2, invoice.InvoiceNo, today, invoice.Tax2);
    return p;
}

// ---- The steps that write them ------------------------------------------------------------

void createAccountFile(const QString& AcctNo, const QString& AcctName, const QDate& EntryDate, WriteLog* log)
{
    const QString name = PostingFiles::ledger(AcctNo);
    CommonDiskRoutines::MakeFolder(PostingFiles::LedgerFolder);
    // The opening record makes a new ledger one record long before its first entry. planOf places
    // the charge, and checkOrRefuse counts the ledger's records, on that footing.
    const AccountEntryRecord first = entry(AcctNo, AcctName, formatCurrency(Currency()),
                                           QStringLiteral("Previous Balance"), EntryDate);
    CommonDiskRoutines::ReplaceDataFile(name, first.encode(), CommonDiskRoutines::BackupCopy::Keep);
    note(log, name);
}

void postAccountEntry(const QString& AcctNo, const QString& AcctName, const QByteArray& record,
                      const QDate& EntryDate, WriteLog* log)
{
    if (!ledgerExists(AcctNo))
        createAccountFile(AcctNo, AcctName, EntryDate, log);
    appendRecords(PostingFiles::ledger(AcctNo), AccountEntryRecord::Length, record,
                  CommonDiskRoutines::MaxRecords, log);
}

// Brings the Backup copy of a ledger up to date by appending the few records it lacks,
// when it plainly holds the ledger's first records: its length a whole number of records a
// little short of the ledger's, its first and last records those of the ledger. False when
// it does not (or there is none), and the copy must be made afresh.
bool appendToBackup(const QString& ledger, const QString& backup)
{
    const int length = AccountEntryRecord::Length;
    const QString backupPath = DataFilePath(backup);
    const qint64 have = fs::fileLength(backupPath);
    const qint64 want = fs::fileLength(DataFilePath(ledger));
    // A copy of 10 records beside a ledger of 12 passes, and so does a gap of four. A gap of five,
    // an equal length or a torn copy is left to the full copy.
    if (!fs::fileExists(backupPath) || have <= 0 || have % length != 0 || have >= want ||
        want - have > 4 * length)
        return false;
    // Only the records compared and the tail are read, not the whole ledger.
    QFile from(DataFilePath(ledger));
    QFile to(backupPath);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::ReadOnly))
        return false;
    auto recordAt = [length](QFile& file, qint64 offset) {
        return file.seek(offset) ? file.read(length) : QByteArray();
    };
    // The last record the copy holds is compared at the same offset in the ledger, so a ledger
    // that was replaced or began differently is likely to show up here without being read whole.
    const bool same = recordAt(from, 0) == recordAt(to, 0) &&
                      recordAt(from, have - length) == recordAt(to, have - length);
    if (!same)
        return false;
    if (!from.seek(have))
        return false;
    const QByteArray tail = from.read(want - have);
    // The read handle on the copy is closed before the same file is opened again for writing.
    to.close();
    // A short read, or a ledger that ends in a torn record, is left to the full copy instead of
    // being appended.
    if (tail.size() != want - have || tail.size() % length != 0)
        return false;
    FileTable& files = dataContext().files();
    const int number = files.freeFile();
    files.openRandom(number, backupPath, length);
    try {
        // Records are numbered from one, so a copy of 10 records takes the tail from record 11.
        files.putRecords(number, have / length + 1, tail);
    } catch (...) {
        files.close(number);
        throw;
    }
    files.close(number);
    return true;
}

void backupAccountFile(const QString& AcctNo, WriteLog* log)
{
    const QString ledger = PostingFiles::ledger(AcctNo);
    const QString backup = PostingFiles::ledgerBackup(AcctNo);
    CommonDiskRoutines::MakeFolder(QStringLiteral("/Backup"));
    // The outer Backup folder is made first, since the ledger folder lies inside it.
    CommonDiskRoutines::MakeFolder(QStringLiteral("/Backup") + PostingFiles::LedgerFolder);
    // The copy replaces the old one in one step, so a failed copy keeps the older one.
    if (!appendToBackup(ledger, backup))
        CommonDiskRoutines::CopyDataFile(ledger, backup);
    note(log, backup);
}

void postPaymentRecord(const QByteArray& record, WriteLog* log)
{
    appendRecords(PostingFiles::PaymentRecords, AccountEntryRecord::Length, record,
                  CommonDiskRoutines::MaxRecords, log);
}

void writeReceivable(const InvoiceDocument& invoice, const Receivable& entries, const QDate& today,
                     WriteLog* log)
{
    const QString& acct = invoice.AcctNo;
    const QString& name = invoice.SoldTo[0];
    // The Backup copy is renewed after each ledger entry, in the order planOf lists, so a stop
    // between charge and payment leaves a copy that already holds the charge. It also keeps the
    // gap small enough for appendToBackup.
    postAccountEntry(acct, name, entries.charge, today, log);
    backupAccountFile(acct, log);
    if (invoice.Prepaid) {
        postAccountEntry(acct, name, entries.payment, today, log);
        backupAccountFile(acct, log);
        postPaymentRecord(entries.paymentRecord, log);
    }
}

void writeStock(const StockRun& run, WriteLog* log)
{
    if (run.bytes.isEmpty())
        return;
    const QString path = DataFilePath(CatalogueFiles::Items);
    FileTable& files = dataContext().files();
    const int number = files.freeFile();
    dataContext().FileNumber2 = qint16(number);
    files.openRandom(number, path, InventoryItemRecord::Length);
    try {
        // The run's first index counts from zero and file records from one, so a run that starts
        // at item 3 is written from record 4.
        files.putRecords(number, run.first + 1, run.bytes);
    } catch (...) {
        files.close(number);
        throw;
    }
    files.close(number);
    note(log, CatalogueFiles::Items);
}

void postTaxRecord(const QByteArray& record, WriteLog* log)
{
    appendRecords(PostingFiles::TaxRecords, TaxRecord::Length, record, CommonDiskRoutines::MaxRecords, log);
}

// ---- The plan of a posting ----------------------------------------------------------------

// The steps a posting will take, each with what the files hold once it has: so that a
// posting cut short is found afterwards with what it wrote and what it did not.
PostingLog::Plan planOf(const InvoiceDocument& invoice, const PostingContext& context,
                        const PostingBytes& p)
{
    using PostingLog::Step;
    // The offsets are taken from the files as they stand now, so the plan must be made before the
    // first step writes; afterwards the ends would lie behind the new records. The steps are
    // listed in the order PostInvoice takes them, and a change of order or of content there has to
    // be made here too.
    PostingLog::Plan plan{invoice.InvoiceNo.trimmed(), invoice.AcctNo.trimmed(), {}};
    std::vector<Step>& steps = plan.steps;
    const auto end = [](const QString& name, int length) { return WholeRecords(name, length) * length; };
    const auto what = [](const char* step, const QString& name) {
        return QString::fromLatin1(step) + QStringLiteral(" (") + name.mid(1) + QLatin1Char(')');
    };
    const auto add = [&](const char* step, const QString& name, qint64 offset, const QByteArray& bytes) {
        // A step without bytes writes nothing, so it is left out; otherwise the plan would hold a
        // step that cannot be found on disk.
        if (!bytes.isEmpty())
            steps.push_back(Step::written(what(step, name), name, offset, bytes));
    };

    add("the sold-item records", PostingFiles::SoldItems, end(PostingFiles::SoldItems, SoldItemRecord::Length),
        p.soldItems);
    add("the sales-journal record", PostingFiles::SalesJournal,
        end(PostingFiles::SalesJournal, JournalRecord::Length), p.journal);
    const int entry = AccountEntryRecord::Length;
    const QString ledger = PostingFiles::ledger(invoice.AcctNo);
    const QString backup = PostingFiles::ledgerBackup(invoice.AcctNo);
    // A new ledger begins with its "Previous Balance" record.
    const qint64 charge = ledgerExists(invoice.AcctNo) ? end(ledger, entry) : entry;
    add("the ledger charge", ledger, charge, p.receivable.charge);
    add("the charge in the ledger's Backup copy", backup, charge, p.receivable.charge);
    // The payment follows the charge directly. In a ledger of 5 records the charge lies at 5
    // record lengths and the payment at 6; in a new ledger they lie at 1 and 2.
    add("the Payment Received ledger entry", ledger, charge + entry, p.receivable.payment);
    add("the payment in the ledger's Backup copy", backup, charge + entry, p.receivable.payment);
    add("the payment record", PostingFiles::PaymentRecords, end(PostingFiles::PaymentRecords, entry),
        p.receivable.paymentRecord);
    const QString completed = InvoiceFile::dataFileName(InvoiceFile::Kind::Completed, InvoiceFile::fileName(invoice));
    // The completed invoice is planned by its name alone, since its text is not made until
    // InvoiceFile::save writes it.
    steps.push_back(Step::fileWritten(what("the completed invoice", completed), completed));
    add("the stock decrement", CatalogueFiles::Items, p.stock.first * InventoryItemRecord::Length, p.stock.bytes);
    const qint64 tax = end(PostingFiles::TaxRecords, TaxRecord::Length);
    add("the tax record", PostingFiles::TaxRecords, tax, p.tax);
    // Both taxes go to one file, the second right behind the first. When the first is empty its
    // size is 0, and the second takes its place.
    add("the second tax record", PostingFiles::TaxRecords, tax + p.tax.size(), p.tax2);
    if (!context.ResumedPartialFile.isEmpty()) {
        steps.push_back(Step::fileRemoved(what("the removal of the partial invoice", context.ResumedPartialFile),
                                          context.ResumedPartialFile));
    }
    return plan;
}

// ---- The invoice numbers in use -----------------------------------------------------------

NumbersInUse& numbersInUse() { return dataContext().invoice().InUse; }

// Appends the records of a posting to the sales journal or the sold-item records, the
// numbers they hold taken in at once.
void appendPostedRecords(const NumbersInUse::RecordFile& file, const QByteArray& records, qint64 limit,
                         WriteLog* log)
{
    // The stamp has to be taken before the append: taken after it, it would describe the changed
    // file, and appended() could not tell whether the numbers it keeps were current until then.
    const NumbersInUse::Before before = NumbersInUse::before(file.name);
    appendRecords(file.name, file.length, records, limit, log);
    numbersInUse().appended(file, before, records);
}

// Writes the completed file, its number taken in at once.
QString saveCompleted(const InvoiceDocument& invoice, const QDate& today)
{
    // The stamp is that of the folder, not of the file, because the completed numbers are known
    // from the folder's file names.
    const NumbersInUse::Before before = NumbersInUse::before(InvoiceFile::CompletedFolder);
    const QString name = InvoiceFile::save(invoice, InvoiceFile::Kind::Completed, today);
    numbersInUse().written(InvoiceFile::CompletedFolder, before, name);
    return name;
}

int taxRecordCount(const InvoiceDocument& invoice)
{
    return (invoice.Tax > Currency() ? 1 : 0) + (invoice.Tax2 > Currency() ? 1 : 0);
}

// Why a record file cannot take `adding` more records; nothing when it can.
std::optional<QString> overLimit(const QString& name, int length, qint64 adding, qint64 limit)
{
    // Nothing to add passes even when the file is full, so a full payment file does not hold up an
    // invoice that is not prepaid. A file one short of the limit takes one record but not two.
    if (adding > 0 && WholeRecords(name, length) + adding > limit)
        return QStringLiteral("The file %1 already holds %2 records, the most it can hold.")
            .arg(name.mid(1), QString::number(limit));
    return std::nullopt;
}

// Finds the reasons a posting would fail while nothing has been written yet, and returns the first
// as text for the user. The tests mirror what postingBytes and the write steps do later, so a new
// record or a changed field there needs its test here.
std::optional<QString> checkOrRefuse(const InvoiceDocument& invoice, const PostingContext& context)
{
    // Both texts become parts of file names, the invoice number for the completed file and the
    // account number for the ledger, so they are tested before a path is made from them.
    if (!isSafeFileName(invoice.InvoiceNo))
        return unsafeFileNameMessage(QStringLiteral("invoice number"));
    if (!isSafeFileName(invoice.AcctNo))
        return unsafeFileNameMessage(QStringLiteral("account number"));
    // A number that any posting file or another partial invoice holds is never posted again.
    if (const std::optional<QString> holder = NumberHolder(invoice.InvoiceNo, context.ResumedPartialFile))
        return NumberInUseMessage(invoice.InvoiceNo, *holder);
    for (std::size_t i = 0; i < invoice.Lines.size(); ++i) {
        const InvoiceLine& line = invoice.Lines[i];
        try {
            // Called only for the error it raises on a quantity out of range; the value is worked
            // out again when the records are made.
            UnitsOf(line.Quantity);
        } catch (const RuntimeError&) {
            return QStringLiteral("The quantity %1 of line %2 is more than an invoice line can "
                                  "record (from -32768 to 32767).")
                .arg(line.Quantity.trimmed(), QString::number(i + 1));
        }
    }
    for (Currency amount : {invoice.GrandTotal, invoice.Tax, invoice.Tax2}) {
        if (!plainAmountText(amount))
            return QStringLiteral("The amount %1 is too large for the records.").arg(formatCurrency(amount));
    }
    // The prepaid amount is encoded only for a prepaid invoice, so on other invoices the text in
    // that box does not matter.
    if (invoice.Prepaid && !amountFieldText(invoice.PrepaidAmount))
        return QStringLiteral("The prepaid amount %1 is too large for the records.").arg(invoice.PrepaidAmount);

    std::vector<InventoryItemRecord> items;
    try {
        // The sales names are read afresh so that the count of sold lines below, and
        // soldItemRecords after it, go by the catalogue as it is now.
        dataContext().invoice().SalesItems.rebuild();
        items = readItems();
    } catch (const RuntimeError& e) {
        return QStringLiteral("The catalogue files cannot be read: %1").arg(e.description());
    }
    for (const auto& [item, onHand] : planDecrement(invoice, items).onHand) {
        // Only a negative quantity can lead here: 32760 on hand and a line of -10 gives 32770.
        if (onHand > std::numeric_limits<qint16>::max())
            return QStringLiteral("The on-hand count of %1 would pass 32767.")
                .arg(items[std::size_t(item)].Description.trimmed());
    }

    qint64 sold = 0;
    for (const InvoiceLine& line : invoice.Lines)
        sold += dataContext().invoice().SalesItems.contains(line.Description) ? 1 : 0;
    // A missing ledger needs its opening record as well. A prepaid invoice on a new account
    // therefore adds 3 records, and an invoice that is not prepaid on an existing account adds 1.
    const qint64 ledgerRecords = (ledgerExists(invoice.AcctNo) ? 0 : 1) + (invoice.Prepaid ? 2 : 1);
    const qint64 max16 = CommonDiskRoutines::MaxRecords;
    for (const std::optional<QString>& full :
         {overLimit(PostingFiles::SoldItems, SoldItemRecord::Length, sold, SoldItemLimit),
          overLimit(PostingFiles::SalesJournal, JournalRecord::Length, 1, max16),
          overLimit(PostingFiles::ledger(invoice.AcctNo), AccountEntryRecord::Length, ledgerRecords, max16),
          overLimit(PostingFiles::PaymentRecords, AccountEntryRecord::Length, invoice.Prepaid ? 1 : 0, max16),
          overLimit(PostingFiles::TaxRecords, TaxRecord::Length, taxRecordCount(invoice), max16)}) {
        if (full)
            return *full;
    }
    return std::nullopt;
}

} // namespace

// ---- The steps ----------------------------------------------------------------------

QString InvoiceCounterText(const InvoiceDocument& invoice)
{
    const QString text = invoice.InvoiceNo.trimmed();
    bool whole = false;
    const qint32 number = text.toInt(&whole);
    // A number that fits 32 bits loses its leading zeros, so "0020260004" becomes "20260004".
    // Other text, such as "A-17" or a longer run of digits, is kept as trimmed.
    return whole ? QString::number(number) : text;
}

qint16 UnitsOf(const QString& quantity)
{
    // 2.5 gives 2 and 3.5 gives 4. The range is tested after rounding, so 32767.4 passes as 32767,
    // while 32767.5 becomes 32768 and is refused.
    const double units = std::nearbyint(leadingNumber(quantity));   // ties to even
    if (units < std::numeric_limits<qint16>::min() || units > std::numeric_limits<qint16>::max())
        throw RuntimeError(RuntimeError::Overflow);
    return qint16(units);
}

qint64 WholeRecords(const QString& name, int recordLength)
{
    // A missing file counts as empty, so the first append to it starts at record 1.
    if (!FileExists(name))
        return 0;
    return fs::fileLength(DataFilePath(name)) / recordLength;
}

void WriteSoldItems(const InvoiceDocument& invoice, const QDate& today)
{
    // Appends directly, without handing the records to the numbers in use; PostInvoice goes
    // through appendPostedRecords for that.
    appendRecords(PostingFiles::SoldItems, SoldItemRecord::Length, soldItemRecords(invoice, today),
                  SoldItemLimit, nullptr);
}

void PostSalesJournal(const QString& CustomerName, const QString& AcctNo, const QString& InvoiceNo,
                      Currency Total, Currency Taxes, Currency GrandTotal, Currency Discount,
                      const QDate& InvoiceDate)
{
    // The record takes the discount before the grand total, the other way round from this
    // function's parameters.
    const JournalRecord r{CustomerName, AcctNo, InvoiceNo, InvoiceDate, Total, Taxes, Discount, GrandTotal};
    appendRecords(PostingFiles::SalesJournal, JournalRecord::Length, r.encode(), CommonDiskRoutines::MaxRecords,
                  nullptr);
}

void WriteReceivable(const InvoiceDocument& invoice, const QDate& today)
{
    writeReceivable(invoice, receivable(invoice, today), today, nullptr);
}

void CreateAccountFile(const QString& AcctNo, const QString& AcctName, const QDate& EntryDate)
{
    createAccountFile(AcctNo, AcctName, EntryDate, nullptr);
}

void PostAccountEntry(const QString& AcctNo, const QString& AcctName, const QString& Amount,
                      const QString& Description, const QDate& EntryDate)
{
    postAccountEntry(AcctNo, AcctName, entry(AcctNo, AcctName, Amount, Description, EntryDate).encode(),
                     EntryDate, nullptr);
}

void BackupAccountFile(const QString& AcctNo) { backupAccountFile(AcctNo, nullptr); }

void PostPaymentRecord(const QString& AcctNo, const QString& AcctName, const QString& Amount,
                       const QString& Description, const QDate& EntryDate)
{
    postPaymentRecord(entry(AcctNo, AcctName, Amount, Description, EntryDate).encode(), nullptr);
}

// The low items are returned and not announced, so showing LowInventoryMessage for them is up to
// the caller.
QStringList DecrementInventory(const InvoiceDocument& invoice)
{
    const StockRun run = stockRun(invoice);
    writeStock(run, nullptr);
    return run.low;
}

void PostTaxRecord(const QString& TaxHeading, const QString& InvoiceNo, const QDate& EntryDate,
                   Currency TaxAmount)
{
    postTaxRecord(taxRecord(TaxHeading, InvoiceNo, EntryDate, TaxAmount), nullptr);
}

void SaveInvoiceCounter(qint32 number)
{
    CommonDiskRoutines::ReplaceDataFile(InvoiceNumberFile, [number](int n) {
        dataContext().files().write(n, {WriteItem(number)});
    });
}

qint32 AdvanceInvoiceNumber(const QString& invoiceNoText)
{
    // The sum is made as a double, so 2147483647 plus one is seen as out of range instead of
    // wrapping round. The counter file is written only after that test.
    const double next = std::nearbyint(leadingNumber(invoiceNoText) + 1);
    if (next < std::numeric_limits<qint32>::min() || next > std::numeric_limits<qint32>::max())
        throw RuntimeError(RuntimeError::Overflow);
    SaveInvoiceCounter(qint32(next));
    return qint32(next);
}

std::optional<QString> NumberHolder(const QString& invoiceNo, const QString& ownPartialFile)
{
    return numbersInUse().look(ownPartialFile).holder(invoiceNumberKey(invoiceNo));
}

qint32 FirstUnusedInvoiceNumber(qint32 from)
{
    // One look serves the whole search, which holds because nothing in the loop reads the files
    // again or takes in a change. If 7 and 8 are held, a search from 7 returns 9. At 2147483647
    // the search ends and returns that number without testing it, so the increment cannot
    // overflow.
    const NumbersInUse::Look held = numbersInUse().look({});
    qint32 number = from;
    while (number < std::numeric_limits<qint32>::max() && held.holder(QByteArray::number(number)))
        ++number;
    return number;
}

QString NumberInUseMessage(const QString& invoiceNo, const QString& holder)
{
    // Holder names come without the leading separator, so the folder's is dropped before the two
    // are compared. The folder at the start of the name is all that tells a partial invoice from a
    // posted one here.
    if (holder.startsWith(InvoiceFile::PartialFolder.mid(1)))
        return QStringLiteral("Invoice number %1 is the number of a partial invoice (%2). Give this "
                              "invoice a number of its own.")
            .arg(invoiceNo.trimmed(), holder);
    return QStringLiteral("Invoice number %1 has already been posted (%2 holds it). Give this invoice a "
                          "number of its own.")
        .arg(invoiceNo.trimmed(), holder);
}

QString LowInventoryMessage(const QString& description)
{
    return QStringLiteral("Item ") + description + QStringLiteral(" may be low in Inventory");
}

std::optional<QString> CheckBeforePrinting(const InvoiceDocument& invoice, const PostingContext& context)
{
    try {
        // Errors raised while the files are read become refusals too, so callers have one kind of
        // answer to handle.
        return checkOrRefuse(invoice, context);
    } catch (const RuntimeError& e) {
        return e.description();
    }
}

PostingResult PostInvoice(const InvoiceDocument& invoice, const PostingContext& context)
{
    PostingResult result;
    // A posting cut short before this one is reported before this one plans its own.
    if (const std::optional<QString> earlier = PostingLog::TakeUnfinished())
        result.EarlierPosting = *earlier;
    // The check is made again on the files as they stand now, even if it was already made before
    // printing. A refusal returns before a plan is logged or the counter moves.
    if (const std::optional<QString> refusal = CheckBeforePrinting(invoice, context)) {
        result.Refusal = *refusal;
        return result;
    }
    const QDate& today = context.Today;
    // PartialInvoices::Save moves the counter on when a new invoice is first saved, so a resumed
    // one does not move it again and NextInvoiceNumber stays empty.
    const bool resumed = !context.ResumedPartialFile.isEmpty();
    WriteLog log;
    std::optional<PostingLog::Plan> plan;
    bool completedWritten = false;
    try {
        const PostingBytes records = postingBytes(invoice, context);
        const PostingLog::Plan planned = planOf(invoice, context, records);
        // The log is begun before the counter or a record file changes, so a posting cut short
        // from here on can be found at the next one. The plan is set only after Begin has
        // returned, so the handler below checks and ends only a log that was begun.
        PostingLog::Begin(planned);
        plan = planned;
        // The number moves on before the first record: a number that any record holds is
        // never offered again, however the posting ends.
        if (!resumed)
            result.NextInvoiceNumber = AdvanceInvoiceNumber(invoice.InvoiceNo);
        appendPostedRecords(NumbersInUse::SoldItems, records.soldItems, SoldItemLimit, &log);
        appendPostedRecords(NumbersInUse::SalesJournal, records.journal, CommonDiskRoutines::MaxRecords, &log);
        writeReceivable(invoice, records.receivable, today, &log);
        log.note(saveCompleted(invoice, today));
        // Set only once the whole invoice is on disk. The handler needs it to decide whether the
        // partial file may go.
        completedWritten = true;
        writeStock(records.stock, &log);
        // Taken from the log, since an invoice without stocked lines writes no catalogue. The name
        // is compared without its leading separator, as the log holds it.
        result.InventoryChanged = log.names().contains(CatalogueFiles::Items.mid(1));
        for (const QString& item : records.stock.low) {
            if (context.notify)
                context.notify(LowInventoryMessage(item));
        }
        postTaxRecord(records.tax, &log);
        postTaxRecord(records.tax2, &log);
        if (resumed) {
            // The partial file goes last, after every record is written, so until then the invoice
            // can still be resumed from it.
            CommonDiskRoutines::DeleteDataFile(context.ResumedPartialFile);
            result.PartialFileDeleted = true;
        }
        // Ends the log before the result says posted, so a posting whose log could not be ended is
        // handled as a failure.
        PostingLog::End();
        result.Posted = true;
    } catch (const RuntimeError& e) {
        // Files that the failed step left open are closed first, before the partial file is
        // deleted and the plan is checked against the disk.
        dataContext().files().closeAll();
        result.Failure = e.description();
        result.InventoryChanged = log.names().contains(CatalogueFiles::Items.mid(1));
        // The completed file holds the whole invoice: the partial file it came from goes.
        if (resumed && completedWritten && !result.PartialFileDeleted) {
            try {
                CommonDiskRoutines::DeleteDataFile(context.ResumedPartialFile);
                result.PartialFileDeleted = true;
            } catch (const RuntimeError&) {
                // Kept: its number is refused when it is posted again.
            }
        }
        // Reported now, in full, the posting needs no report at the next start.
        if (plan) {
            // This comes after the second try at removing the partial file, so a removal that
            // succeeded just now is not listed as missing.
            result.Missing = PostingLog::Check(*plan).missing;
            PostingLog::End();
        }
    }
    // Set on both paths, since message() needs the list after a failure.
    result.Written = log.names();
    return result;
}

} // namespace orvane::Posting

namespace orvane {

QString PostingResult::message() const
{
    if (Posted)
        return {};
    if (!Refusal.isEmpty())
        return QStringLiteral("This invoice cannot be posted, and nothing was written:\r\n") + Refusal;
    QString text = QStringLiteral("Posting stopped part-way: ") + Failure;
    const QString list = QStringLiteral(", ");
    if (Written.isEmpty())
        text += QStringLiteral("\r\nNothing was written.");
    else
        text += QStringLiteral("\r\nAlready written: ") + Written.join(list) + QLatin1Char('.');
    // The missing steps are named only when something was written; otherwise the line above
    // already says that nothing was.
    if (!Written.isEmpty() && !Missing.isEmpty())
        text += QStringLiteral("\r\nMissing: ") + Missing.join(list) + QLatin1Char('.');
    // The closing line depends on how far the posting got. A new invoice whose counter moved names
    // the next number, even if no record was written. A resumed one tells of its removed partial
    // file or, if that is still there and something was written, that the number is used.
    if (NextInvoiceNumber)
        text += QStringLiteral("\r\nThe invoice number is used; the next invoice gets number %1.")
                    .arg(*NextInvoiceNumber);
    else if (PartialFileDeleted)
        text += QStringLiteral("\r\nThe partial invoice it was resumed from has been removed.");
    else if (!Written.isEmpty())
        text += QStringLiteral("\r\nThe invoice number is used: it is not posted again.");
    return text;
}

} // namespace orvane
