#include "reports/SoldItemsFile.h"

#include "invoice/PostingRecords.h"
#include "platform/files/Cp1252.h"
#include "platform/files/FileTable.h"
#include "platform/files/FileSystem.h"
#include "platform/values/DateValue.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"

#include <QHash>
#include <QtEndian>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace orvane::SoldItemsFile {

namespace {

using namespace CommonDiskRoutines;

const QString kTemporaryFile = QStringLiteral("/TemporaryFile.txt");
const QString kBackupCopy = QStringLiteral("/Backup") + PostingFiles::SoldItems;

// Field offsets of the 90-byte record.
constexpr int DescriptionWidth = 60;
constexpr int DateOffset = 60;
constexpr int InvoiceOffset = 68;
constexpr int InvoiceWidth = 20;
constexpr int UnitsOffset = 88;

// The records are scanned in place, without decoding those the range leaves out: a
// sale day is a whole date value, so the range is one comparison of two doubles.
class DayRange {
public:
    DayRange(const QDate& start, const QDate& end)
        : m_first(dateValue(start)), m_afterLast(dateValue(end.addDays(1)))
    {
    }
    bool holds(const char* record) const
    {
        const double day = dateAt(record);
        return day >= m_first && day < m_afterLast;
    }
    static double dateAt(const char* record)
    {
        quint64 raw;
        std::memcpy(&raw, record + DateOffset, sizeof raw);
        return std::bit_cast<double>(qFromLittleEndian(raw));
    }

private:
    double m_first;
    double m_afterLast;
};

bool isBlank(char c)
{
    // The characters QString::trimmed() takes away that a cp1252 byte can stand for.
    const auto u = static_cast<unsigned char>(c);
    return u == 0x20 || (u >= 0x09 && u <= 0x0d) || u == 0xa0;
}

QByteArrayView trimmedField(const char* at, int width)
{
    const char* end = at + width;
    // Fields are padded with blanks: skip them eight at a time first, as one word.
    constexpr quint64 eightBlanks = 0x2020202020202020;
    for (quint64 word; end - at >= 8; end -= 8) {
        std::memcpy(&word, end - 8, sizeof word);
        if (word != eightBlanks)
            break;
    }
    while (end > at && isBlank(end[-1]))
        --end;
    while (at < end && isBlank(*at))
        ++at;
    return QByteArrayView(at, end - at);
}

// The whole records of the file; nothing when it does not exist.
QByteArray wholeRecords()
{
    if (!FileExists(PostingFiles::SoldItems))
        return {};
    QByteArray bytes = fs::readFile(DataFilePath(PostingFiles::SoldItems));
    bytes.truncate(bytes.size() - bytes.size() % SoldItemRecord::Length);
    return bytes;
}

// Builds the listing's texts: a text that stands in consecutive records (the invoice,
// the day) or in many (the product, the count) is added once.
class TextTable {
public:
    explicit TextTable(SalesListing& listing) : m_texts(listing.texts)
    {
        m_units.fill(-1);
    }

    int add(const QString& text)
    {
        m_texts.append(text);
        return int(m_texts.size() - 1);
    }
    int day(double value)
    {
        if (m_dayIndex < 0 || value != m_day) {
            m_day = value;
            m_dayIndex = add(m_dates.text(dateFromValue(value)));
        }
        return m_dayIndex;
    }
    int invoice(QByteArrayView raw)
    {
        if (m_invoiceIndex < 0 || raw != m_invoiceRaw) {
            m_invoiceRaw = raw;
            m_invoiceIndex = add(decodeCp1252(raw.data(), raw.size()));
        }
        return m_invoiceIndex;
    }
    int units(qint16 value)
    {
        int& index = m_units[std::size_t(value - std::numeric_limits<qint16>::min())];
        if (index < 0)
            index = add(QString::number(value));
        return index;
    }

private:
    QStringList& m_texts;
    const ShortDateFormatter m_dates;
    double m_day = 0;
    int m_dayIndex = -1;
    QByteArrayView m_invoiceRaw;   // in the record read before, which lives as long
    int m_invoiceIndex = -1;
    std::array<int, 65536> m_units;
};

} // namespace

SalesListing ListSales(const QDate& start, const QDate& end, const QStringList& tickedEntries)
{
    SalesListing listing;
    TextTable texts(listing);
    struct Product {
        int text = -1;
        int ticks = 0;
        qint64 units = 0;
        bool sold = false;
    };
    QHash<QByteArray, Product> ticked;
    for (const QString& entry : tickedEntries) {
        Product& product = ticked[encodeCp1252(entry.trimmed())];
        if (product.text < 0)
            product.text = texts.add(entry.trimmed());
        ++product.ticks;
    }
    if (ticked.isEmpty())
        return listing;
    const QByteArray bytes = wholeRecords();
    const DayRange range(start, end);
    listing.cells.reserve(std::size_t(bytes.size() / SoldItemRecord::Length) * SalesListing::CellCount);
    for (const char* record = bytes.constData(); record < bytes.constData() + bytes.size();
         record += SoldItemRecord::Length) {
        if (!range.holds(record))
            continue;
        const QByteArrayView description = trimmedField(record, DescriptionWidth);
        const auto found = ticked.find(QByteArray::fromRawData(description.data(), description.size()));
        if (found == ticked.end())
            continue;
        qint16 raw;
        std::memcpy(&raw, record + UnitsOffset, sizeof raw);
        const qint16 units = qFromLittleEndian(raw);
        const int line[] = {found->text, texts.day(DayRange::dateAt(record)),
                            texts.invoice(trimmedField(record + InvoiceOffset, InvoiceWidth)),
                            texts.units(units)};
        for (int tick = 0; tick < found->ticks; ++tick)
            listing.cells.insert(listing.cells.end(), std::begin(line), std::end(line));
        found->units += qint64(units) * found->ticks;
        found->sold = true;
    }
    for (const Product& product : std::as_const(ticked)) {
        if (product.sold)
            listing.unitsSold.insert(listing.texts[product.text], product.units);
    }
    return listing;
}

qint64 DeleteRange(const QDate& start, const QDate& end)
{
    dataContext().files().closeAll();
    const QByteArray bytes = wholeRecords();
    const DayRange range(start, end);
    QByteArray kept;
    kept.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size(); at += SoldItemRecord::Length) {
        if (!range.holds(bytes.constData() + at))
            kept.append(bytes.constData() + at, SoldItemRecord::Length);
    }
    if (kept.isEmpty()) {
        DeleteFileAndBackup(PostingFiles::SoldItems);
        return 0;
    }
    const QString temporary = DataFilePath(kTemporaryFile);
    try {
        fs::replaceFile(temporary, kept);
        fs::renameOver(temporary, DataFilePath(PostingFiles::SoldItems));
    } catch (...) {
        if (fs::fileExists(temporary))
            fs::deleteFile(temporary);
        throw;
    }
    CopyDataFile(PostingFiles::SoldItems, kBackupCopy);
    return kept.size() / SoldItemRecord::Length;
}

} // namespace orvane::SoldItemsFile
