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
    for (const QString& text : block)
        writeText(files, number, text.trimmed());
}

// Reads a Write value that the writer put on a line of its own.
QString readValue(FileTable& files, int number) { return files.inputText(number); }

// A line count as the writer puts it: plain digits, 0 to the most lines an invoice holds.
std::optional<int> lineCount(const QString& text)
{
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    if (!ok || count < 0 || count > InvoiceDocument::MaxLines)
        return std::nullopt;
    return count;
}

Currency amountOf(const QString& text) { return parseAmount(text).value_or(Currency()); }

// Runs read() on the file opened for input, closing it whatever happens; nothing when the
// file is missing, short or not of the layout.
template <typename Result, typename Read>
std::optional<Result> readFile(const QString& dataFileName, Read&& read)
{
    FileTable& files = dataContext().files();
    int number = 0;
    try {
        number = files.freeFile();
        files.openInput(number, DataFilePath(dataFileName));
        std::optional<Result> result = read(files, number);
        files.close(number);
        return result;
    } catch (const RuntimeError&) {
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
        writeText(files, number, invoice.ShipDate.isValid() ? shortDateText(invoice.ShipDate) : QString());
    }
}

void WriteInvoiceReference(FileTable& files, int number, const InvoiceDocument& invoice)
{
    writeText(files, number, invoice.InvoiceNo.trimmed());
    writeText(files, number, invoice.AcctNo.trimmed());
    writeText(files, number, invoice.Reference.trimmed());
    writeText(files, number, invoice.Attention.trimmed());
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
    if (int(invoice.Lines.size()) > InvoiceDocument::MaxLines)
        throw RuntimeError(RuntimeError::Overflow);
    WriteInvoiceHeader(files, number, invoice, completed, written);
    WriteInvoiceAddresses(files, number, invoice, completed);
    WriteInvoiceReference(files, number, invoice);
    WriteInvoiceLines(files, number, invoice);
    if (completed) {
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

std::optional<InvoiceDocument> read(const QString& dataFileName, Kind kind, QStringList* head,
                                    const InvoiceDocument& base)
{
    const bool completed = kind == Kind::Completed;
    return readFile<InvoiceDocument>(dataFileName, [&](FileTable& files, int n)
                                                       -> std::optional<InvoiceDocument> {
        InvoiceDocument invoice = base;
        QStringList first;
        for (int i = 0; i < (completed ? 5 : 4); ++i)
            first << files.lineInput(n);
        invoice.WrittenDate = parseShortDate(first[3]);
        if (completed)
            invoice.TotalsText.GrandTotal = first[4];
        for (QString& text : invoice.SoldTo)
            text = readValue(files, n);
        for (QString& text : invoice.ShipTo)
            text = readValue(files, n);
        if (completed) {
            invoice.Carrier = readValue(files, n);
            invoice.ShipDate = parseShortDate(readValue(files, n));
        }
        invoice.InvoiceNo = readValue(files, n);
        invoice.AcctNo = readValue(files, n);
        invoice.Reference = readValue(files, n);
        invoice.Attention = readValue(files, n);
        const std::optional<int> count = lineCount(readValue(files, n));
        if (!count)
            return std::nullopt;
        invoice.Lines.assign(std::size_t(*count), {});
        for (InvoiceLine& line : invoice.Lines) {
            for (int column = 0; column < InvoiceLine::Cells; ++column)
                line.setCell(column, files.lineInput(n));
        }
        if (completed) {
            InvoiceTotalsText& t = invoice.TotalsText;
            for (QString* text : {&t.Total, &t.Tax, &t.Tax2, &t.GrandTotal, &t.Ship, &t.Misc, &t.Discount})
                *text = readValue(files, n);
            invoice.Total = amountOf(t.Total);
            invoice.Tax = amountOf(t.Tax);
            invoice.Tax2 = amountOf(t.Tax2);
            invoice.GrandTotal = amountOf(t.GrandTotal);
            invoice.Ship = amountOf(t.Ship);
            invoice.Misc = amountOf(t.Misc);
            invoice.Discount = amountOf(t.Discount);
        }
        if (head)
            *head = std::move(first);
        return invoice;
    });
}

std::optional<QStringList> readHead(const QString& dataFileName, int lines)
{
    return readFile<QStringList>(dataFileName, [&](FileTable& files, int n) -> std::optional<QStringList> {
        QStringList head;
        for (int i = 0; i < lines; ++i)
            head << files.lineInput(n);
        return head;
    });
}

} // namespace orvane::InvoiceFile
