#include "reports/SoldItemsFile.h"

#include "invoice/PostingRecords.h"
#include "platform/files/Cp1252.h"
#include "platform/files/FileTable.h"
#include "platform/files/FileSystem.h"
#include "platform/values/DateValue.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/Program.h"

#include <QHash>
#include <QtEndian>
#include <array>
#include <bit>
#include <cstring>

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
    while (at < end && isBlank(*at))
        ++at;
    while (end > at && isBlank(end[-1]))
        --end;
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

// Texts that stand in many records (the same invoice, day or count) are made once and
// shared by every cell that shows them.
class TextCache {
public:
    const QString& day(double value)
    {
        if (value != m_day || m_dayText.isNull()) {
            m_day = value;
            m_dayText = shortDateText(dateFromValue(value));
        }
        return m_dayText;
    }
    const QString& invoice(QByteArrayView raw)
    {
        if (raw != QByteArrayView(m_invoiceRaw) || m_invoiceText.isNull()) {
            m_invoiceRaw = raw.toByteArray();
            m_invoiceText = decodeCp1252(m_invoiceRaw);
        }
        return m_invoiceText;
    }
    QString units(qint16 value)
    {
        if (value < 0 || value >= qint16(m_units.size()))
            return QString::number(value);
        QString& text = m_units[std::size_t(value)];
        if (text.isNull())
            text = QString::number(value);
        return text;
    }

private:
    double m_day = 0;
    QString m_dayText;
    QByteArray m_invoiceRaw;
    QString m_invoiceText;
    std::array<QString, 1000> m_units;
};

} // namespace

std::vector<SaleLine> ListSales(const QDate& start, const QDate& end, const QStringList& tickedEntries)
{
    struct Product {
        QString name;
        int ticks = 0;
    };
    QHash<QByteArray, Product> ticked;
    for (const QString& entry : tickedEntries) {
        Product& product = ticked[encodeCp1252(entry.trimmed())];
        product.name = entry.trimmed();
        ++product.ticks;
    }
    std::vector<SaleLine> lines;
    if (ticked.isEmpty())
        return lines;
    const QByteArray bytes = wholeRecords();
    const DayRange range(start, end);
    TextCache texts;
    for (const char* record = bytes.constData(); record < bytes.constData() + bytes.size();
         record += SoldItemRecord::Length) {
        if (!range.holds(record))
            continue;
        const QByteArrayView description = trimmedField(record, DescriptionWidth);
        const auto found = ticked.constFind(
            QByteArray::fromRawData(description.data(), description.size()));
        if (found == ticked.cend())
            continue;
        qint16 units;
        std::memcpy(&units, record + UnitsOffset, sizeof units);
        SaleLine line{found->name, texts.day(DayRange::dateAt(record)),
                      texts.invoice(trimmedField(record + InvoiceOffset, InvoiceWidth)),
                      texts.units(qFromLittleEndian(units))};
        for (int tick = 0; tick < found->ticks; ++tick)
            lines.push_back(line);
    }
    return lines;
}

qint64 DeleteRange(const QDate& start, const QDate& end)
{
    program().files().closeAll();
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
