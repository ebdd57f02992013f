/*
 * Converts sold items, journal lines, tax entries and account entries to and from fixed-length
 * records, names the ledger files, and fits amounts into text fields of limited width. Each decode
 * reads by position alone, so it must take the same fields, widths and order as its encode.
 * Changing either side makes records already on the disk read wrongly.
 */
#include "invoice/PostingRecords.h"

#include "platform/RuntimeError.h"
#include "platform/files/FileSystem.h"
#include "platform/files/RecordCodec.h"
#include "shell/CommonDiskRoutines.h"
#include "platform/values/DateValue.h"
#include "platform/values/NumberText.h"

#include <optional>

namespace orvane {

QString PostingFiles::ledger(const QString& acctNo)
{
    // Trimming keeps the padding of a fixed-width field out of the file name.
    return LedgerFolder + QLatin1Char('/') + acctNo.trimmed() + QStringLiteral(".txt");
}

QString PostingFiles::ledgerBackup(const QString& acctNo)
{
    return QStringLiteral("/Backup") + ledger(acctNo);
}

namespace {

// A missing date is stored as 0 and dayOf turns 0 back into an invalid date, so the two must
// change together.
double dayValue(const QDate& date) { return date.isValid() ? dateValue(date) : 0.0; }

QDate dayOf(double value) { return value == 0.0 ? QDate() : dateFromValue(value); }

} // namespace

QByteArray SoldItemRecord::encode() const
{
    RecordWriter out(Length);
    out.fixedString(Description, 60).date(dayValue(SaleDate)).fixedString(InvoiceNo, InvoiceNoWidth).int16(Units);
    return out.bytes();
}

SoldItemRecord SoldItemRecord::decode(const QByteArray& bytes)
{
    RecordReader in(bytes);
    SoldItemRecord r;
    r.Description = in.fixedString(60);
    r.SaleDate = dayOf(in.date());
    r.InvoiceNo = in.fixedString(InvoiceNoWidth);
    r.Units = in.int16();
    return r;
}

QByteArray JournalRecord::encode() const
{
    RecordWriter out(Length);
    out.fixedString(CustomerName, 45).fixedString(AcctNo, 20).fixedString(InvoiceNo, InvoiceNoWidth);
    out.date(dayValue(InvoiceDate));
    // Amounts are stored as counts of ten-thousandths, so 12.50 goes in as 125000. Discount comes
    // before GrandTotal here, unlike in the parameters of PostSalesJournal, and a swap would still
    // compile.
    out.currency(Total.tenThousandths()).currency(Taxes.tenThousandths());
    out.currency(Discount.tenThousandths()).currency(GrandTotal.tenThousandths());
    return out.bytes();
}

JournalRecord JournalRecord::decode(const QByteArray& bytes)
{
    RecordReader in(bytes);
    JournalRecord r;
    r.CustomerName = in.fixedString(45);
    r.AcctNo = in.fixedString(20);
    r.InvoiceNo = in.fixedString(InvoiceNoWidth);
    r.InvoiceDate = dayOf(in.date());
    r.Total = Currency::fromTenThousandths(in.currency());
    r.Taxes = Currency::fromTenThousandths(in.currency());
    r.Discount = Currency::fromTenThousandths(in.currency());
    r.GrandTotal = Currency::fromTenThousandths(in.currency());
    return r;
}

QByteArray TaxRecord::encode() const
{
    RecordWriter out(Length);
    out.fixedString(TaxHeading, 20).fixedString(EntryDate, 15).fixedString(InvoiceNo, 30);
    // The amount is text in this record, so it has to fit AmountFieldWidth before it gets here;
    // amountFieldText shortens one that is too long.
    out.fixedString(TaxAmount, AmountFieldWidth);
    return out.bytes();
}

TaxRecord TaxRecord::decode(const QByteArray& bytes)
{
    RecordReader in(bytes);
    TaxRecord r;
    r.TaxHeading = in.fixedString(20);
    r.EntryDate = in.fixedString(15);
    r.InvoiceNo = in.fixedString(30);
    r.TaxAmount = in.fixedString(AmountFieldWidth);
    return r;
}

QByteArray AccountEntryRecord::encode() const
{
    RecordWriter out(Length);
    // The account number takes 25 characters here but 20 in the journal, so widths cannot be
    // carried over from one record type to another.
    out.fixedString(AcctName, 45).fixedString(AcctNo, 25).fixedString(EntryDate, 15);
    out.fixedString(Description, 60).fixedString(Amount, AmountFieldWidth);
    return out.bytes();
}

AccountEntryRecord AccountEntryRecord::decode(const QByteArray& bytes)
{
    RecordReader in(bytes);
    AccountEntryRecord r;
    r.AcctName = in.fixedString(45);
    r.AcctNo = in.fixedString(25);
    r.EntryDate = in.fixedString(15);
    r.Description = in.fixedString(60);
    r.Amount = in.fixedString(AmountFieldWidth);
    return r;
}

std::vector<JournalRecord> ReadSalesJournal()
{
    std::vector<JournalRecord> records;
    const QString path = CommonDiskRoutines::DataFilePath(PostingFiles::SalesJournal);
    if (!fs::fileExists(path))
        return records;
    const QByteArray bytes = fs::readFile(path);
    records.reserve(std::size_t(bytes.size() / JournalRecord::Length));
    // Stops before a trailing partial record: a file of two records and 5 bytes gives two. A
    // missing file gives an empty list.
    for (qsizetype at = 0; at + JournalRecord::Length <= bytes.size(); at += JournalRecord::Length)
        records.push_back(JournalRecord::decode(bytes.mid(at, JournalRecord::Length)));
    return records;
}

// Tries four decimals first, then fewer, and returns the first text that fits, sign and decimal
// point included. With width 7, 1234.5678 fails as 1234.5678 and 1234.568, then fits as 1234.57.
std::optional<QString> plainAmountText(Currency amount, int width, const QLocale& locale)
{
    const std::int64_t count = amount.tenThousandths();
    // Negating as unsigned also gives the right magnitude for the lowest 64-bit value, which has
    // no positive counterpart.
    const std::uint64_t magnitude = count < 0 ? 0 - std::uint64_t(count) : std::uint64_t(count);
    std::uint64_t divisor = 1;   // 10^(4 - decimals)
    for (int decimals = 4; decimals >= 0; --decimals, divisor *= 10) {
        // Each round starts again from the full magnitude, so roundings do not add up: 0.4546
        // becomes 0.5 with one decimal, but 0 with none.
        std::uint64_t rounded = magnitude / divisor;
        if ((magnitude % divisor) * 2 >= divisor)
            ++rounded;   // half away from zero, as currency text rounds
        std::uint64_t unit = 1;
        for (int i = 0; i < decimals; ++i)
            unit *= 10;
        // Padding keeps the zeros after the point: 1.05 leaves 500, padded to 0500 and then
        // trimmed to 05. With no decimals the lone 0 is trimmed away, and no decimal point is
        // added.
        QString fraction = QString::number(rounded % unit).rightJustified(decimals, QLatin1Char('0'));
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        QString text = QString::number(rounded / unit);
        if (!fraction.isEmpty())
            text += locale.decimalPoint() + fraction;
        // A small negative amount that rounds to zero gets no sign, so -0.3 in width 1 gives 0.
        if (count < 0 && rounded != 0)
            text.prepend(locale.negativeSign());
        if (text.size() <= width)
            return text;
    }
    // Even the whole number is too wide; the caller gets nothing rather than an amount with digits
    // cut off.
    return std::nullopt;
}

std::optional<QString> amountFieldText(const QString& shown, int width, const QLocale& locale)
{
    // Text that fits is kept exactly as shown, without being parsed, so only longer text has to be
    // a readable amount.
    if (shown.size() <= width)
        return shown;
    const std::optional<Currency> amount = parseAmount(shown, locale);
    if (!amount)
        return std::nullopt;
    return plainAmountText(*amount, width, locale);
}

} // namespace orvane
