#include "invoice/InvoiceTemplates.h"

#include "platform/RuntimeError.h"
#include "platform/files/FileSystem.h"
#include "platform/files/RecordCodec.h"
#include "platform/files/SafeName.h"
#include "platform/values/NumberText.h"
#include "shell/CommonDiskRoutines.h"

#include <QLocale>

namespace orvane {

namespace {

// The price as a signed number without currency sign or grouping, its digits as the cell
// shows them, so that a negative price ("-$5.00", "($5.00)") keeps its sign and the reader
// needs no currency format.
QString plainPrice(const QString& cell)
{
    const std::optional<Currency> amount = parseAmount(cell);
    if (!amount)
        return cell.mid(1);   // not money: kept as the cell shows it, less its sign
    const QLocale locale;
    QString digits;
    for (const QChar c : cell) {
        if (c.isDigit() || c == locale.decimalPoint().front())
            digits += c;
    }
    const bool negative = amount->tenThousandths() < 0;
    const QString text = negative ? QStringLiteral("-") + digits : digits;
    if (parseAmount(text, locale) == amount)
        return text;
    // A form the digits alone do not keep (an exponent): the amount at the locale's decimals.
    QString formatted = formatCurrency(negative ? -*amount : *amount, locale);
    formatted.remove(locale.currencySymbol());
    formatted.remove(locale.groupSeparator());
    return (negative ? QStringLiteral("-") : QString()) + formatted.trimmed();
}

} // namespace

QByteArray TemplateLine::encode() const
{
    RecordWriter w(Length);
    w.fixedString(Quantity, QuantityWidth)
        .fixedString(Description, DescriptionWidth)
        .fixedString(UnitPrice, UnitPriceWidth)
        .fixedString(ApplyTax, ApplyTaxWidth);
    return w.bytes();
}

TemplateLine TemplateLine::decode(const QByteArray& record)
{
    RecordReader r(record);
    TemplateLine line;
    line.Quantity = r.fixedString(QuantityWidth).trimmed();
    line.Description = r.fixedString(DescriptionWidth).trimmed();
    line.UnitPrice = r.fixedString(UnitPriceWidth).trimmed();
    line.ApplyTax = r.fixedString(ApplyTaxWidth).trimmed();
    return line;
}

TemplateLine TemplateLine::fromLine(const InvoiceLine& line)
{
    return {line.Quantity, line.Description, plainPrice(line.UnitPrice), line.TaxFlag};
}

InvoiceLine TemplateLine::toLine() const
{
    InvoiceLine line;
    line.Quantity = Quantity;
    line.Description = Description;
    line.UnitPrice = UnitPrice;
    const Currency price = parseAmount(UnitPrice).value_or(Currency());
    line.Extension = formatCurrency(price.times(leadingNumber(Quantity)));
    line.TaxFlag = ApplyTax;
    return line;
}

namespace InvoiceTemplates {

QStringList List()
{
    return fs::listFiles(CommonDiskRoutines::DataFilePath(Folder), QStringLiteral("*.txt"));
}

QString DataFileName(const QString& fileName)
{
    if (!isSafeFileName(fileName))
        return {};
    return Folder + QLatin1Char('/') + fileName;
}

QString FileNameFor(const QString& templateName)
{
    if (!isSafeFileName(templateName))
        return {};
    return templateName.trimmed() + QStringLiteral(".txt");
}

QString RefusedNameMessage()
{
    return unsafeFileNameMessage(QStringLiteral("template name"));
}

std::vector<InvoiceLine> SavedLines(const std::vector<InvoiceLine>& lines)
{
    std::vector<InvoiceLine> saved;
    for (const InvoiceLine& line : lines) {
        if (leadingNumber(line.Quantity) > 0)
            saved.push_back(line);
    }
    return saved;
}

QStringList LongDescriptions(const std::vector<InvoiceLine>& lines)
{
    QStringList cut;
    for (const InvoiceLine& line : SavedLines(lines)) {
        if (line.Description.size() > TemplateLine::DescriptionWidth)
            cut << line.Description;
    }
    return cut;
}

QString LongDescriptionsMessage(const QStringList& descriptions)
{
    return QStringLiteral("A template keeps %1 characters of a description. These will come "
                          "back cut, and will then match no item of the catalogue:\r\n")
               .arg(TemplateLine::DescriptionWidth)
           + descriptions.join(QStringLiteral("\r\n"))
           + QStringLiteral("\r\n\r\nSave the Template anyway?");
}

QByteArray Encode(const std::vector<InvoiceLine>& lines)
{
    QByteArray bytes;
    for (const InvoiceLine& line : SavedLines(lines))
        bytes += TemplateLine::fromLine(line).encode();
    return bytes;
}

void Save(const QString& fileName, const std::vector<InvoiceLine>& lines)
{
    const QString name = DataFileName(fileName);
    if (name.isEmpty())
        throw RuntimeError(RuntimeError::BadFileNameOrNumber, RefusedNameMessage());
    CommonDiskRoutines::MakeFolder(QStringLiteral("/OrvaneInvoicer"));
    CommonDiskRoutines::MakeFolder(QStringLiteral("/OrvaneInvoicer/Templates"));
    CommonDiskRoutines::MakeFolder(Folder);
    // Templates are not in the Backup set: there is no copy to drop.
    CommonDiskRoutines::ReplaceDataFile(name, Encode(lines), CommonDiskRoutines::BackupCopy::Keep);
}

Loaded Load(const QString& fileName)
{
    Loaded loaded;
    const QString name = DataFileName(fileName);
    if (name.isEmpty() || !CommonDiskRoutines::FileExists(name))
        return loaded;
    const QByteArray bytes = fs::readFile(CommonDiskRoutines::DataFilePath(name));
    const qsizetype records = bytes.size() / TemplateLine::Length;
    for (qsizetype r = 0; r < records; ++r) {
        if (int(loaded.lines.size()) == InvoiceDocument::MaxLines) {
            loaded.full = true;
            break;
        }
        loaded.lines.push_back(
            TemplateLine::decode(bytes.mid(r * TemplateLine::Length, TemplateLine::Length)).toLine());
    }
    return loaded;
}

QString FullMessage()
{
    return QStringLiteral("The Invoice is full\r\nThe template holds more lines than an invoice "
                          "takes; its first %1 lines were loaded.")
        .arg(InvoiceDocument::MaxLines);
}

void Delete(const QString& fileName)
{
    const QString name = DataFileName(fileName);
    if (!name.isEmpty())
        CommonDiskRoutines::DeleteDataFile(name);
}

} // namespace InvoiceTemplates

} // namespace orvane
