/*
 * Turns an InvoiceDocument into the text of an invoice file and back. write() runs the section
 * writers in a fixed order and readLayout() takes the values back in that order by position alone,
 * so a change on one side needs the same on the other. Head lines and line cells go out with print
 * and come back with lineInput; the rest go out with write and come back with inputText. The three
 * public readers run inside readFile(), which closes the file and turns a RuntimeError into an
 * empty result.
 */
#include "invoice/InvoiceFile.h"

#include "platform/RuntimeError.h"
#include "platform/files/FileTable.h"
#include "platform/values/DateValue.h"
#include "platform/values/NumberText.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"

namespace orvane::InvoiceFile {

using CommonDiskRoutines::DataFilePath;

namespace {

// One line of the file per value: a line end inside a text would split it in two.
QString oneLine(QString text)
{
    // The pair goes first: taken apart it would leave two spaces, while "a\r\nb" should give "a b"
    // with one.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void writeText(FileTable& files, int number, const QString& text)
{
    files.write(number, {WriteItem(oneLine(text))});
}

void writeBlock(FileTable& files, int number, const AddressBlock& block)
{
    // Empty texts are written too, so a block takes six values whatever it holds and those after
    // it keep their place.
    for (const QString& text : block)
        writeText(files, number, text.trimmed());
}

// Reads a Write value that the writer put on a line of its own.
QString readValue(FileTable& files, int number) { return files.inputText(number); }

// A line count as the writer puts it: plain digits, 0 to the most lines an invoice holds.
std::optional<int> lineCount(const QString& text)
{
    // toInt() clears ok for empty or non-numeric text. "100" passes, "101" and "-1" do not, which
    // also bounds the lines readLayout() allocates for a damaged file.
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    if (!ok || count < 0 || count > InvoiceDocument::MaxLines)
        return std::nullopt;
    return count;
}

// Text that is no amount counts as zero, so a bad total does not make the whole file unreadable.
Currency amountOf(const QString& text) { return parseAmount(text).value_or(Currency()); }

// Runs read() on the file opened for input, closing it whatever happens; nothing when the
// file is missing, short or not of the layout.
template <typename Result, typename Read>
std::optional<Result> readFile(const QString& dataFileName, Read&& read)
{
    FileTable& files = dataContext().files();
    // 0 stands for no number taken yet; the catch block relies on it when freeFile() itself
    // throws.
    int number = 0;
    try {
        number = files.freeFile();
        files.openInput(number, DataFilePath(dataFileName));
        std::optional<Result> result = read(files, number);
        files.close(number);
        return result;
    } catch (const RuntimeError&) {
        // A number may be taken and the file still not be open, when openInput() is what threw.
        if (number != 0 && files.isOpen(number))
            files.close(number);
        return std::nullopt;
    }
}

} // namespace

QString fileName(const InvoiceDocument& invoice)
{
    return invoice.InvoiceNo.trimmed() + QStringLiteral(".txt");
}

QString dataFileName(Kind kind, const QString& fileName)
{
    return (kind == Kind::Partial ? PartialFolder : CompletedFolder) + QLatin1Char('/') + fileName;
}

void WriteInvoiceHeader(FileTable& files, int number, const InvoiceDocument& invoice,
                        bool Completed, const QDate& written)
{
    // The readers depend on this order: readLayout() takes the written date from the fourth line.
    // The invoice and account numbers are written again in the reference section, and it is from
    // there that read() sets those fields.
    files.print(number, oneLine(invoice.InvoiceNo.trimmed()));
    files.print(number, oneLine(invoice.AcctNo.trimmed()));
    files.print(number, oneLine(invoice.SoldTo[0].trimmed()));
    files.print(number, shortDateText(written));
    if (Completed)
        files.print(number, oneLine(invoice.TotalsText.GrandTotal));
}

void WriteInvoiceAddresses(FileTable& files, int number, const InvoiceDocument& invoice,
                           bool Completed)
{
    writeBlock(files, number, invoice.SoldTo);
    writeBlock(files, number, invoice.ShipTo);
    if (Completed) {
        writeText(files, number, invoice.Carrier);
        // An invalid date still writes an empty text, because the reader expects a value in this
        // place.
        writeText(files, number, invoice.ShipDate.isValid() ? shortDateText(invoice.ShipDate) : QString());
    }
}

void WriteInvoiceReference(FileTable& files, int number, const InvoiceDocument& invoice)
{
    writeText(files, number, invoice.InvoiceNo.trimmed());
    writeText(files, number, invoice.AcctNo.trimmed());
    writeText(files, number, invoice.Reference.trimmed());
    writeText(files, number, invoice.Attention.trimmed());
    // The count tells readLayout() how many cells follow: 3 invoice lines mean 18 lines of text.
    files.write(number, {WriteItem(int(invoice.Lines.size()))});
}

void WriteInvoiceLines(FileTable& files, int number, const InvoiceDocument& invoice)
{
    for (const InvoiceLine& line : invoice.Lines) {
        for (int column = 0; column < InvoiceLine::Cells; ++column)
            files.print(number, oneLine(line.cell(column)));
    }
}

void WriteInvoiceTotals(FileTable& files, int number, const InvoiceDocument& invoice)
{
    // All seven go out in one write call, in the order readLayout() lists them; the order in
    // FillEmptyTotals() is free.
    const InvoiceTotalsText& t = invoice.TotalsText;
    std::vector<WriteItem> items;
    for (const QString* text : {&t.Total, &t.Tax, &t.Tax2, &t.GrandTotal, &t.Ship, &t.Misc, &t.Discount})
        items.emplace_back(oneLine(*text));
    files.write(number, items);
}

void FillEmptyTotals(InvoiceTotalsText& totals)
{
    const QString zero = formatCurrency(Currency());
    for (QString* text : {&totals.Misc, &totals.Ship, &totals.Total, &totals.Tax, &totals.Tax2,
                          &totals.GrandTotal, &totals.Discount}) {
        if (text->isEmpty())
            *text = zero;
    }
}

void write(FileTable& files, int number, InvoiceDocument invoice, Kind kind, const QDate& written)
{
    const bool completed = kind == Kind::Completed;
    // Checked before the first output: lineCount() refuses a count above MaxLines, so a longer
    // invoice would make a file that read() cannot take back.
    if (int(invoice.Lines.size()) > InvoiceDocument::MaxLines)
        throw RuntimeError(RuntimeError::Overflow);
    WriteInvoiceHeader(files, number, invoice, completed, written);
    WriteInvoiceAddresses(files, number, invoice, completed);
    WriteInvoiceReference(files, number, invoice);
    WriteInvoiceLines(files, number, invoice);
    if (completed) {
        // The invoice is this function's own copy, so the zeros do not reach the caller's
        // document.
        FillEmptyTotals(invoice.TotalsText);
        WriteInvoiceTotals(files, number, invoice);
    }
}

QString save(const InvoiceDocument& invoice, Kind kind, const QDate& written)
{
    const QString name = dataFileName(kind, fileName(invoice));
    // Neither kind belongs to the Backup set, so there is no copy to keep or drop.
    CommonDiskRoutines::ReplaceDataFile(
        name, [&](int number) { write(dataContext().files(), number, invoice, kind, written); },
        CommonDiskRoutines::BackupCopy::Keep);
    return name;
}

namespace {

// Reads the layout of its kind from the file open on `n` into `invoice`, and its first
// lines whole into `head`; false when the file does not hold the whole layout. Without
// `decode` it only passes over what follows the head, decoding nothing but the line count:
// whether a file can be read is then known at the cost of finding its line ends.
bool readLayout(FileTable& files, int n, bool completed, bool decode, InvoiceDocument& invoice,
                QStringList& head)
{
    // Each call moves the file on by one item in both modes; without decode it returns an empty
    // text, so the fields assigned from it end up empty.
    const auto value = [&] {
        if (decode)
            return readValue(files, n);
        files.skipItem(n);
        return QString();
    };
    // The kind must match the file: a completed file read as a partial one would put its grand
    // total in the first sold-to text.
    for (int i = 0; i < (completed ? 5 : 4); ++i)
        head << files.lineInput(n);
    for (QString& text : invoice.SoldTo)
        text = value();
    for (QString& text : invoice.ShipTo)
        text = value();
    QString shipDate;
    if (completed) {
        invoice.Carrier = value();
        shipDate = value();
    }
    invoice.InvoiceNo = value();
    invoice.AcctNo = value();
    invoice.Reference = value();
    invoice.Attention = value();
    // Read in both modes, since the loop below cannot pass over the lines without the count.
    const std::optional<int> count = lineCount(readValue(files, n));
    if (!count)
        return false;
    // Replaces the lines that came with the base document, and gives setCell() an element to fill.
    if (decode)
        invoice.Lines.assign(std::size_t(*count), {});
    for (int i = 0; i < *count; ++i) {
        for (int column = 0; column < InvoiceLine::Cells; ++column) {
            if (decode)
                invoice.Lines[std::size_t(i)].setCell(column, files.lineInput(n));
            else
                files.skipLine(n);
        }
    }
    InvoiceTotalsText& t = invoice.TotalsText;
    if (completed) {
        for (QString* text : {&t.Total, &t.Tax, &t.Tax2, &t.GrandTotal, &t.Ship, &t.Misc, &t.Discount})
            *text = value();
    }
    if (!decode)
        return true;
    // head[3] is the fourth line. The amounts below are parsed from the totals texts; TaxableTotal
    // and FlatDiscount are not in the file and keep the values of the base document.
    invoice.WrittenDate = parseShortDate(head[3]);
    if (completed) {
        invoice.ShipDate = parseShortDate(shipDate);
        invoice.Total = amountOf(t.Total);
        invoice.Tax = amountOf(t.Tax);
        invoice.Tax2 = amountOf(t.Tax2);
        invoice.GrandTotal = amountOf(t.GrandTotal);
        invoice.Ship = amountOf(t.Ship);
        invoice.Misc = amountOf(t.Misc);
        invoice.Discount = amountOf(t.Discount);
    }
    return true;
}

} // namespace

std::optional<InvoiceDocument> read(const QString& dataFileName, Kind kind, const InvoiceDocument& base)
{
    return readFile<InvoiceDocument>(dataFileName, [&](FileTable& files, int n)
                                                       -> std::optional<InvoiceDocument> {
        // A file that fails half-way discards this copy, so no half-read invoice gets out.
        InvoiceDocument invoice = base;
        QStringList head;
        if (!readLayout(files, n, kind == Kind::Completed, true, invoice, head))
            return std::nullopt;
        return invoice;
    });
}

std::optional<QStringList> readListedHead(const QString& dataFileName, Kind kind)
{
    return readFile<QStringList>(dataFileName, [&](FileTable& files, int n) -> std::optional<QStringList> {
        InvoiceDocument unread;
        QStringList head;
        if (!readLayout(files, n, kind == Kind::Completed, false, unread, head))
            return std::nullopt;
        return head;
    });
}

std::optional<QStringList> readHead(const QString& dataFileName, int lines)
{
    return readFile<QStringList>(dataFileName, [&](FileTable& files, int n) -> std::optional<QStringList> {
        QStringList head;
        head.reserve(lines);
        // Takes no kind and checks no layout, so it can return lines from a file that read()
        // refuses.
        for (int i = 0; i < lines; ++i)
            head << files.lineInput(n);
        return head;
    });
}

} // namespace orvane::InvoiceFile
