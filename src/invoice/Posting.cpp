#include "invoice/Posting.h"

#include "catalogue/CatalogueRecords.h"
#include "invoice/InvoiceFile.h"
#include "invoice/InvoiceState.h"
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
#include <cmath>
#include <limits>
#include <map>

namespace orvane::Posting {

using CommonDiskRoutines::DataFilePath;
using CommonDiskRoutines::FileExists;

namespace {

constexpr qint64 SoldItemLimit = std::numeric_limits<qint32>::max();

// Where the steps note each file they have written to, so that a failure part-way can say
// what is already on disk.
class WriteLog {
public:
    void note(const QString& name)
    {
        const QString shown = name.mid(1);
        if (!m_names.contains(shown))
            m_names << shown;
    }
    const QStringList& names() const { return m_names; }

private:
    QStringList m_names;
};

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

// Appends whole records after the last whole record of the file, in one opening.
void appendRecords(const QString& name, int length, const std::vector<QByteArray>& records,
                   qint64 limit, WriteLog* log)
{
    if (records.empty())
        return;
    const qint64 count = WholeRecords(name, length);
    if (count + qint64(records.size()) > limit)
        fullFile(name, limit);
    FileTable& files = dataContext().files();
    const int number = files.freeFile();
    files.openRandom(number, DataFilePath(name), length);
    note(log, name);
    QByteArray all;
    all.reserve(qsizetype(records.size()) * length);
    for (const QByteArray& bytes : records)
        all += bytes;
    try {
        files.putRecords(number, count + 1, all);
    } catch (...) {
        files.close(number);
        throw;
    }
    files.close(number);
}

QString dateText(const QDate& date) { return shortDateText(date); }

QString plainAmount(Currency amount)
{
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
std::vector<InventoryItemRecord> readItems()
{
    std::vector<InventoryItemRecord> items;
    if (!FileExists(CatalogueFiles::Items))
        return items;
    const QByteArray bytes = fs::readFile(DataFilePath(CatalogueFiles::Items));
    const int length = InventoryItemRecord::Length;
    for (qsizetype at = 0; at + length <= bytes.size(); at += length)
        items.push_back(InventoryItemRecord::decode(bytes.mid(at, length)));
    return items;
}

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

StockChange planDecrement(const InvoiceDocument& invoice, const std::vector<InventoryItemRecord>& items)
{
    StockChange change;
    const QHash<QString, int> index = itemIndex(items);
    for (const InvoiceLine& line : invoice.Lines) {
        if (!countsStock(line))
            continue;
        const int item = index.value(line.Description.trimmed(), -1);
        if (item < 0)
            continue;
        auto [at, fresh] = change.onHand.try_emplace(item, items[std::size_t(item)].OnHand);
        (void)fresh;
        qint32 left = at->second - UnitsOf(line.Quantity);
        if (left < 0) {
            left = 0;
            change.low << items[std::size_t(item)].Description.trimmed();
        }
        at->second = left;
    }
    return change;
}

bool ledgerExists(const QString& acctNo) { return FileExists(PostingFiles::ledger(acctNo)); }

void writeSoldItems(const InvoiceDocument& invoice, const QDate& today, WriteLog* log)
{
    const ProductNames& names = dataContext().invoice().SalesItems;
    const QString counter = InvoiceCounterText(invoice);
    std::vector<QByteArray> records;
    for (const InvoiceLine& line : invoice.Lines) {
        if (!names.contains(line.Description))
            continue;
        SoldItemRecord r;
        r.Description = line.Description.trimmed();
        r.SaleDate = today;
        r.InvoiceNo = counter;
        r.Units = UnitsOf(line.Quantity);
        records.push_back(r.encode());
    }
    appendRecords(PostingFiles::SoldItems, SoldItemRecord::Length, records, SoldItemLimit, log);
}

void postSalesJournal(const JournalRecord& r, WriteLog* log)
{
    appendRecords(PostingFiles::SalesJournal, JournalRecord::Length, {r.encode()},
                  CommonDiskRoutines::MaxRecords, log);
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

void createAccountFile(const QString& AcctNo, const QString& AcctName, const QDate& EntryDate, WriteLog* log)
{
    const QString name = PostingFiles::ledger(AcctNo);
    CommonDiskRoutines::MakeFolder(PostingFiles::LedgerFolder);
    const AccountEntryRecord first = entry(AcctNo, AcctName, formatCurrency(Currency()),
                                           QStringLiteral("Previous Balance"), EntryDate);
    CommonDiskRoutines::ReplaceDataFile(name, first.encode(), CommonDiskRoutines::BackupCopy::Keep);
    note(log, name);
}

void postAccountEntry(const QString& AcctNo, const QString& AcctName, const QString& Amount,
                      const QString& Description, const QDate& EntryDate, WriteLog* log)
{
    if (!ledgerExists(AcctNo))
        createAccountFile(AcctNo, AcctName, EntryDate, log);
    appendRecords(PostingFiles::ledger(AcctNo), AccountEntryRecord::Length,
                  {entry(AcctNo, AcctName, Amount, Description, EntryDate).encode()},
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
    const bool same = recordAt(from, 0) == recordAt(to, 0) &&
                      recordAt(from, have - length) == recordAt(to, have - length);
    if (!same)
        return false;
    if (!from.seek(have))
        return false;
    const QByteArray tail = from.read(want - have);
    to.close();
    if (tail.size() != want - have)
        return false;
    FileTable& files = dataContext().files();
    const int number = files.freeFile();
    files.openRandom(number, backupPath, length);
    try {
        for (qint64 at = 0, record = have / length + 1; at < tail.size(); at += length, ++record)
            files.put(number, record, tail.mid(at, length));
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
    CommonDiskRoutines::MakeFolder(QStringLiteral("/Backup") + PostingFiles::LedgerFolder);
    note(log, backup);
    if (appendToBackup(ledger, backup))
        return;
    // The copy replaces the old one in one step, so a failed copy keeps the older one.
    CommonDiskRoutines::CopyDataFile(ledger, backup);
}

void postPaymentRecord(const QString& AcctNo, const QString& AcctName, const QString& Amount,
                       const QString& Description, const QDate& EntryDate, WriteLog* log)
{
    appendRecords(PostingFiles::PaymentRecords, AccountEntryRecord::Length,
                  {entry(AcctNo, AcctName, Amount, Description, EntryDate).encode()},
                  CommonDiskRoutines::MaxRecords, log);
}

void writeReceivable(const InvoiceDocument& invoice, const QDate& today, WriteLog* log)
{
    const QString& acct = invoice.AcctNo;
    const QString& name = invoice.SoldTo[0];
    postAccountEntry(acct, name, plainAmount(invoice.GrandTotal), invoice.InvoiceNo.trimmed(), today, log);
    backupAccountFile(acct, log);
    if (invoice.Prepaid) {
        postAccountEntry(acct, name, invoice.PrepaidAmount, QStringLiteral("Payment Received"), today, log);
        backupAccountFile(acct, log);
        // The payment record holds the grand total, whatever the prepaid box says.
        postPaymentRecord(acct.trimmed(), name.trimmed(), plainAmount(invoice.GrandTotal),
                          invoice.PaymentForm, today, log);
    }
}

QStringList decrementInventory(const InvoiceDocument& invoice, WriteLog* log)
{
    if (!FileExists(CatalogueFiles::Items))
        return {};
    const QString path = DataFilePath(CatalogueFiles::Items);
    QByteArray bytes = fs::readFile(path);
    std::vector<InventoryItemRecord> items;
    const int length = InventoryItemRecord::Length;
    for (qsizetype at = 0; at + length <= bytes.size(); at += length)
        items.push_back(InventoryItemRecord::decode(bytes.mid(at, length)));
    const StockChange change = planDecrement(invoice, items);
    if (change.onHand.empty())
        return change.low;
    // Only the on-hand field of each changed record is set; the changed records lie in one
    // run of the file (the map keeps them in order), written back in one go with the
    // records between them exactly as they were read.
    for (const auto& [item, onHand] : change.onHand) {
        if (onHand > std::numeric_limits<qint16>::max())
            throw RuntimeError(RuntimeError::Overflow);
        const qint16 value = qint16(onHand);
        char* field = bytes.data() + qsizetype(item) * length + InventoryItemRecord::OnHandOffset;
        field[0] = char(value & 0xFF);
        field[1] = char((value >> 8) & 0xFF);
    }
    const int first = change.onHand.begin()->first;
    const int last = change.onHand.rbegin()->first;
    const QByteArray run = bytes.mid(qsizetype(first) * length, qsizetype(last - first + 1) * length);
    FileTable& files = dataContext().files();
    const int number = files.freeFile();
    dataContext().FileNumber2 = qint16(number);
    files.openRandom(number, path, length);
    note(log, CatalogueFiles::Items);
    try {
        files.putRecords(number, first + 1, run);
    } catch (...) {
        files.close(number);
        throw;
    }
    files.close(number);
    return change.low;
}

void postTaxRecord(const QString& TaxHeading, const QString& InvoiceNo, const QDate& EntryDate,
                   Currency TaxAmount, WriteLog* log)
{
    TaxRecord r;
    r.TaxHeading = TaxHeading;
    r.EntryDate = dateText(EntryDate);
    r.InvoiceNo = InvoiceNo;
    r.TaxAmount = plainAmount(TaxAmount);
    appendRecords(PostingFiles::TaxRecords, TaxRecord::Length, {r.encode()},
                  CommonDiskRoutines::MaxRecords, log);
}

int taxRecordCount(const InvoiceDocument& invoice)
{
    return (invoice.Tax > Currency() ? 1 : 0) + (invoice.Tax2 > Currency() ? 1 : 0);
}

// Why a record file cannot take `adding` more records; nothing when it can.
std::optional<QString> overLimit(const QString& name, int length, qint64 adding, qint64 limit)
{
    if (adding > 0 && WholeRecords(name, length) + adding > limit)
        return QStringLiteral("The file %1 already holds %2 records, the most it can hold.")
            .arg(name.mid(1), QString::number(limit));
    return std::nullopt;
}

std::optional<QString> checkOrRefuse(const InvoiceDocument& invoice, const PostingContext& context)
{
    if (!isSafeFileName(invoice.InvoiceNo))
        return unsafeFileNameMessage(QStringLiteral("invoice number"));
    if (!isSafeFileName(invoice.AcctNo))
        return unsafeFileNameMessage(QStringLiteral("account number"));
    if (fs::fileExists(DataFilePath(InvoiceFile::dataFileName(InvoiceFile::Kind::Completed,
                                                              InvoiceFile::fileName(invoice))))) {
        return QStringLiteral("Invoice number %1 has already been posted. Give this invoice a "
                              "number of its own.")
            .arg(invoice.InvoiceNo.trimmed());
    }
    for (std::size_t i = 0; i < invoice.Lines.size(); ++i) {
        const InvoiceLine& line = invoice.Lines[i];
        try {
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
    if (invoice.Prepaid && !amountFieldText(invoice.PrepaidAmount))
        return QStringLiteral("The prepaid amount %1 is too large for the records.").arg(invoice.PrepaidAmount);

    std::vector<InventoryItemRecord> items;
    try {
        dataContext().invoice().SalesItems.rebuild();
        items = readItems();
    } catch (const RuntimeError& e) {
        return QStringLiteral("The catalogue files cannot be read: %1").arg(e.description());
    }
    for (const auto& [item, onHand] : planDecrement(invoice, items).onHand) {
        if (onHand > std::numeric_limits<qint16>::max())
            return QStringLiteral("The on-hand count of %1 would pass 32767.")
                .arg(items[std::size_t(item)].Description.trimmed());
    }

    qint64 sold = 0;
    for (const InvoiceLine& line : invoice.Lines)
        sold += dataContext().invoice().SalesItems.contains(line.Description) ? 1 : 0;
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
    (void)context;
    return std::nullopt;
}

} // namespace

// ---- The steps ----------------------------------------------------------------------

QString InvoiceCounterText(const InvoiceDocument& invoice)
{
    const QString text = invoice.InvoiceNo.trimmed();
    bool whole = false;
    const qint32 number = text.toInt(&whole);
    return whole ? QString::number(number) : text;
}

qint16 UnitsOf(const QString& quantity)
{
    const double units = std::nearbyint(leadingNumber(quantity));   // ties to even
    if (units < std::numeric_limits<qint16>::min() || units > std::numeric_limits<qint16>::max())
        throw RuntimeError(RuntimeError::Overflow);
    return qint16(units);
}

qint64 WholeRecords(const QString& name, int recordLength)
{
    if (!FileExists(name))
        return 0;
    return fs::fileLength(DataFilePath(name)) / recordLength;
}

void WriteSoldItems(const InvoiceDocument& invoice, const QDate& today)
{
    writeSoldItems(invoice, today, nullptr);
}

void PostSalesJournal(const QString& CustomerName, const QString& AcctNo, const QString& InvoiceNo,
                      Currency Total, Currency Taxes, Currency GrandTotal, Currency Discount,
                      const QDate& InvoiceDate)
{
    postSalesJournal({CustomerName, AcctNo, InvoiceNo, InvoiceDate, Total, Taxes, Discount, GrandTotal},
                     nullptr);
}

void WriteReceivable(const InvoiceDocument& invoice, const QDate& today)
{
    writeReceivable(invoice, today, nullptr);
}

void CreateAccountFile(const QString& AcctNo, const QString& AcctName, const QDate& EntryDate)
{
    createAccountFile(AcctNo, AcctName, EntryDate, nullptr);
}

void PostAccountEntry(const QString& AcctNo, const QString& AcctName, const QString& Amount,
                      const QString& Description, const QDate& EntryDate)
{
    postAccountEntry(AcctNo, AcctName, Amount, Description, EntryDate, nullptr);
}

void BackupAccountFile(const QString& AcctNo) { backupAccountFile(AcctNo, nullptr); }

void PostPaymentRecord(const QString& AcctNo, const QString& AcctName, const QString& Amount,
                       const QString& Description, const QDate& EntryDate)
{
    postPaymentRecord(AcctNo, AcctName, Amount, Description, EntryDate, nullptr);
}

QStringList DecrementInventory(const InvoiceDocument& invoice)
{
    return decrementInventory(invoice, nullptr);
}

void PostTaxRecord(const QString& TaxHeading, const QString& InvoiceNo, const QDate& EntryDate,
                   Currency TaxAmount)
{
    postTaxRecord(TaxHeading, InvoiceNo, EntryDate, TaxAmount, nullptr);
}

void SaveInvoiceCounter(qint32 number)
{
    CommonDiskRoutines::ReplaceDataFile(InvoiceNumberFile, [number](int n) {
        dataContext().files().write(n, {WriteItem(number)});
    });
}

qint32 AdvanceInvoiceNumber(const QString& invoiceNoText)
{
    const double next = std::nearbyint(leadingNumber(invoiceNoText) + 1);
    if (next < std::numeric_limits<qint32>::min() || next > std::numeric_limits<qint32>::max())
        throw RuntimeError(RuntimeError::Overflow);
    SaveInvoiceCounter(qint32(next));
    return qint32(next);
}

QString LowInventoryMessage(const QString& description)
{
    return QStringLiteral("Item ") + description + QStringLiteral(" may be low in Inventory");
}

std::optional<QString> CheckBeforePrinting(const InvoiceDocument& invoice, const PostingContext& context)
{
    try {
        return checkOrRefuse(invoice, context);
    } catch (const RuntimeError& e) {
        return e.description();
    }
}

PostingResult PostInvoice(const InvoiceDocument& invoice, const PostingContext& context)
{
    PostingResult result;
    if (const std::optional<QString> refusal = CheckBeforePrinting(invoice, context)) {
        result.Refusal = *refusal;
        return result;
    }
    const QDate& today = context.Today;
    const bool resumed = !context.ResumedPartialFile.isEmpty();
    const QString invoiceNo = invoice.InvoiceNo.trimmed();
    WriteLog log;
    bool completedWritten = false;
    try {
        writeSoldItems(invoice, today, &log);
        postSalesJournal({invoice.SoldTo[0], invoice.AcctNo, invoiceNo, today, invoice.Total,
                          invoice.Tax + invoice.Tax2, invoice.Discount, invoice.GrandTotal},
                         &log);
        writeReceivable(invoice, today, &log);
        log.note(InvoiceFile::save(invoice, InvoiceFile::Kind::Completed, today));
        completedWritten = true;
        const QStringList low = decrementInventory(invoice, &log);
        result.InventoryChanged = log.names().contains(CatalogueFiles::Items.mid(1));
        for (const QString& item : low) {
            if (context.notify)
                context.notify(LowInventoryMessage(item));
        }
        if (invoice.Tax > Currency())
            postTaxRecord(context.TaxHeading1, invoice.InvoiceNo, today, invoice.Tax, &log);
        if (invoice.Tax2 > Currency())
            postTaxRecord(context.TaxHeading2, invoice.InvoiceNo, today, invoice.Tax2, &log);
        if (resumed) {
            CommonDiskRoutines::DeleteDataFile(context.ResumedPartialFile);
            result.PartialFileDeleted = true;
        } else {
            result.NextInvoiceNumber = AdvanceInvoiceNumber(invoice.InvoiceNo);
        }
        result.Posted = true;
    } catch (const RuntimeError& e) {
        dataContext().files().closeAll();
        result.Failure = e.description();
        result.InventoryChanged = log.names().contains(CatalogueFiles::Items.mid(1));
        // Once anything is on disk the number counts as used.
        if (!log.names().isEmpty()) {
            try {
                if (!resumed)
                    result.NextInvoiceNumber = AdvanceInvoiceNumber(invoice.InvoiceNo);
                else if (completedWritten && !result.PartialFileDeleted) {
                    CommonDiskRoutines::DeleteDataFile(context.ResumedPartialFile);
                    result.PartialFileDeleted = true;
                }
            } catch (const RuntimeError&) {
                // The message below says the number did not move on.
            }
        }
    }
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
    if (Written.isEmpty()) {
        text += QStringLiteral("\r\nNothing was written.");
        return text;
    }
    text += QStringLiteral("\r\nAlready written: ") + Written.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (NextInvoiceNumber)
        text += QStringLiteral("\r\nThe invoice number is used; the next invoice gets number %1.")
                    .arg(*NextInvoiceNumber);
    else if (PartialFileDeleted)
        text += QStringLiteral("\r\nThe partial invoice it was resumed from has been removed.");
    else
        text += QStringLiteral("\r\nThe invoice number did not move on.");
    return text;
}

} // namespace orvane
