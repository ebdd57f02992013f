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

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A price as the field keeps it: an optional "-", ASCII digits, and "." with the decimals.
bool isPlainPrice(const QString& text)
{
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype digitsFrom = i;
    while (i < text.size() && isAsciiDigit(text[i]))
        ++i;
    if (i == digitsFrom)
        return false;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        const qsizetype fractionFrom = ++i;
        while (i < text.size() && isAsciiDigit(text[i]))
            ++i;
        if (i == fractionFrom)
            return false;
    }
    return i == text.size();
}

// The price of a stored field. Every field this program writes is a plain number, read
// the same in every locale; a field in another form (written in the user's locale) is
// read in that locale. Nothing when the field holds no number; error 6 when it holds a
// number too large for an amount.
std::optional<Currency> storedPrice(const QString& field)
{
    const bool plain = isPlainPrice(field);
    const QLocale locale = plain ? QLocale::c() : QLocale();
    const std::optional<Currency> price = parseAmount(field, locale);
    if (!price && (plain || isNumber(field, locale)))
        throw RuntimeError(RuntimeError::Overflow);
    return price;
}

// The price of a unit-price cell as the field keeps it: a plain signed number, ASCII
// digits with "." as the decimal point, whatever the locale, so that no digit of another
// script becomes "?" and every locale reads it back; the decimals are those the cell shows
// ("$12.50" is 12.50, "-$5.00" and "($5.00)" are -5.00).
QString plainPrice(const QString& cell)
{
    const std::optional<Currency> amount = parseAmount(cell);
    if (!amount)
        return cell.mid(1);   // not money: kept as the cell shows it, less its sign
    const QString point = QLocale().decimalPoint();
    QString digits;
    for (const QChar c : withAsciiDigits(cell)) {
        if (isAsciiDigit(c))
            digits += c;
        else if (point.size() == 1 && c == point[0])
            digits += QLatin1Char('.');
    }
    const bool negative = amount->tenThousandths() < 0;
    const QString text = negative ? QStringLiteral("-") + digits : digits;
    if (isPlainPrice(text) && parseAmount(text, QLocale::c()) == amount)
        return text;
    // A form the digits alone do not keep (an exponent, a symbol holding a digit or the
    // point): the amount with at least two decimals.
    QString exact = amount->toPlainText();
    if (!exact.contains(QLatin1Char('.')))
        exact += QLatin1Char('.');
    while (exact.size() - exact.indexOf(QLatin1Char('.')) < 3)
        exact += QLatin1Char('0');
    return exact;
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
    const std::optional<Currency> price = storedPrice(UnitPrice);
    // The cell shows the field as it stands where the user's locale reads it as the same
    // price, and the price as currency text where it does not (a plain number under a
    // locale of other digits or another decimal point).
    line.UnitPrice = !price || parseAmount(UnitPrice) == price ? UnitPrice : formatCurrency(*price);
    line.Extension = formatCurrency(price.value_or(Currency()).times(leadingNumber(Quantity)));
    line.TaxFlag = ApplyTax;
    return line;
}

namespace InvoiceTemplates {

QStringList List()
{
    return CommonDiskRoutines::ListDataFiles({Folder, "*.txt"}).files;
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

CutFields CutFieldsOf(const std::vector<InvoiceLine>& lines)
{
    CutFields cut;
    for (const InvoiceLine& line : SavedLines(lines)) {
        if (line.Description.size() > TemplateLine::DescriptionWidth)
            cut.descriptions << line.Description;
        if (plainPrice(line.UnitPrice).size() > TemplateLine::UnitPriceWidth)
            cut.prices << line.UnitPrice;
    }
    return cut;
}

QString CutFieldsMessage(const CutFields& cut)
{
    QString message;
    if (!cut.descriptions.isEmpty()) {
        message += QStringLiteral("A template keeps %1 characters of a description. These will come "
                                  "back cut, and will then match no item of the catalogue:\r\n")
                       .arg(TemplateLine::DescriptionWidth)
                   + cut.descriptions.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n");
    }
    if (!cut.prices.isEmpty()) {
        QStringList kept;
        for (const QString& price : cut.prices)
            kept << price + QStringLiteral(" would come back as ")
                        + plainPrice(price).left(TemplateLine::UnitPriceWidth);
        message += QStringLiteral("A template keeps a unit price of %1 characters. These prices are "
                                  "longer, and will come back as other amounts:\r\n")
                       .arg(TemplateLine::UnitPriceWidth)
                   + kept.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n");
    }
    return message + QStringLiteral("Save the Template anyway?");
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
    QByteArray bytes;
    try {
        if (name.isEmpty() || !CommonDiskRoutines::FileExists(name))
            throw RuntimeError(RuntimeError::FileNotFound);
        bytes = fs::readFile(CommonDiskRoutines::DataFilePath(name));
    } catch (const RuntimeError&) {
        loaded.problem = QStringLiteral("The Template %1 cannot be read.").arg(fileName);
        return loaded;
    }
    const qsizetype records = bytes.size() / TemplateLine::Length;
    for (qsizetype r = 0; r < records; ++r) {
        if (int(loaded.lines.size()) == InvoiceDocument::MaxLines) {
            loaded.full = true;
            break;
        }
        const TemplateLine record =
            TemplateLine::decode(bytes.mid(r * TemplateLine::Length, TemplateLine::Length));
        try {
            loaded.lines.push_back(record.toLine());
        } catch (const RuntimeError&) {
            loaded.lines.clear();
            loaded.full = false;
            loaded.problem = QStringLiteral("The Template %1 cannot be loaded: line %2 holds a quantity "
                                            "or a unit price too large to work out its extension "
                                            "(quantity %3, unit price %4).")
                                 .arg(fileName, QString::number(r + 1), record.Quantity, record.UnitPrice);
            return loaded;
        }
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
