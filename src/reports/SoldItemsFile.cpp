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
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <unordered_map>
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

// Whether two short fields hold the same bytes, read eight at a time.
bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    qsizetype at = 0;
    for (quint64 x, y; a.size() - at >= 8; at += 8) {
        std::memcpy(&x, a.data() + at, sizeof x);
        std::memcpy(&y, b.data() + at, sizeof y);
        if (x != y)
            return false;
    }
    for (; at < a.size(); ++at) {
        if (a[at] != b[at])
            return false;
    }
    return true;
}

// The ticked products by the bytes of their trimmed names, as the records hold them. Each
// record looks its name up, so the names are placed, by a hash of their length and their
// first and last eight bytes, in an open table of small slots at most half full: a slot
// holds the upper half of the hash and the number of the name, whose bytes are compared
// only when the halves agree.
template <typename Value>
class NameTable {
public:
    explicit NameTable(qsizetype names)
    {
        while ((qsizetype(1) << m_bits) < 2 * names)
            ++m_bits;
        m_slots.resize(std::size_t(1) << m_bits, 0);
        m_entries.reserve(std::size_t(names));
    }

    Value* find(QByteArrayView name)
    {
        const quint64 hash = hashOf(name);
        for (std::size_t at = place(hash);; at = next(at)) {
            const quint64 slot = m_slots[at];
            if (slot == 0)
                return nullptr;
            if ((slot >> 32) == (hash >> 32)) {
                Entry& entry = m_entries[std::size_t(slot & 0xffffffff) - 1];
                if (sameBytes(entry.name, name))
                    return &entry.value;
            }
        }
    }
    // The name's value, a new one when the name is not in the table yet.
    Value& operator[](const QByteArray& name)
    {
        if (Value* found = find(name))
            return *found;
        const quint64 hash = hashOf(name);
        std::size_t at = place(hash);
        while (m_slots[at] != 0)
            at = next(at);
        m_entries.push_back({name, Value()});
        m_slots[at] = (hash & ~quint64(0xffffffff)) | quint64(m_entries.size());
        return m_entries.back().value;
    }
    bool isEmpty() const { return m_entries.empty(); }
    // Each value, in the order the names came in.
    template <typename Each>
    void forEach(Each each) const
    {
        for (const Entry& entry : m_entries)
            each(entry.value);
    }

private:
    struct Entry {
        QByteArray name;
        Value value;
    };

    std::size_t place(quint64 hash) const { return std::size_t(hash >> (64 - m_bits)); }
    std::size_t next(std::size_t at) const { return (at + 1) & (m_slots.size() - 1); }
    static quint64 hashOf(QByteArrayView name)
    {
        quint64 head = 0, tail = 0;
        const qsizetype n = name.size();
        if (n > 0)
            std::memcpy(&head, name.data(), std::size_t(std::min<qsizetype>(n, 8)));
        if (n > 8)
            std::memcpy(&tail, name.data() + n - 8, 8);
        // Names often differ only in their last characters, the high bytes of `tail`:
        // every bit is mixed into every other before the table's bits are taken.
        quint64 h = head * 0x9e3779b97f4a7c15ull + tail + quint64(n);
        h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdull;
        h = (h ^ (h >> 33)) * 0xc4ceb9fe1a85ec53ull;
        return h ^ (h >> 33);
    }

    int m_bits = 4;
    std::vector<quint64> m_slots;   // 0: free
    std::vector<Entry> m_entries;
};

// The whole records of the file; nothing when it does not exist.
QByteArray wholeRecords()
{
    if (!FileExists(PostingFiles::SoldItems))
        return {};
    QByteArray bytes = fs::readFile(DataFilePath(PostingFiles::SoldItems));
    bytes.truncate(bytes.size() - bytes.size() % SoldItemRecord::Length);
    return bytes;
}

} // namespace

// Lists the texts as the records are read: a text that stands in consecutive records (the
// invoice, the day) or in many (the product, the count) is listed once; a day or an
// invoice keeps the value or the bytes its text is made from.
class TextsBuilder {
public:
    TextsBuilder() : m_texts(std::make_shared<SalesListing::Texts>()) { m_smallUnits.fill(-1); }

    int add(const QString& text)
    {
        m_texts->m_made.append(text);
        return source(Kind::Made, m_texts->m_made.size() - 1);
    }
    int day(double value)
    {
        if (m_dayIndex < 0 || value != m_day) {
            m_day = value;
            m_texts->m_days.push_back(value);
            m_dayIndex = source(Kind::Day, qsizetype(m_texts->m_days.size()) - 1);
        }
        return m_dayIndex;
    }
    // The invoice field of a record, padding included: a field like the one before is the
    // same invoice, known without trimming it.
    int invoice(QByteArrayView field)
    {
        if (m_invoiceIndex < 0 || !sameBytes(field, m_invoiceField)) {
            m_invoiceField = field;
            m_texts->m_invoices.append(trimmedField(field.data(), int(field.size())));
            m_texts->m_invoiceEnds.push_back(int(m_texts->m_invoices.size()));
            m_invoiceIndex = source(Kind::Invoice, qsizetype(m_texts->m_invoiceEnds.size()) - 1);
        }
        return m_invoiceIndex;
    }
    int units(qint16 value)
    {
        // The counts a line usually has are looked up directly, any other by hash.
        int& index = value >= 0 && value < qint16(m_smallUnits.size()) ? m_smallUnits[std::size_t(value)]
                                                                        : m_units.try_emplace(value, -1).first->second;
        if (index < 0)
            index = add(QString::number(value));
        return index;
    }
    const QString& made(int index) const
    {
        return m_texts->m_made[m_texts->m_sources[std::size_t(index)].at];
    }
    std::shared_ptr<const SalesListing::Texts> texts() { return std::move(m_texts); }

private:
    using Kind = SalesListing::Texts::Kind;

    int source(Kind kind, qsizetype at)
    {
        m_texts->m_sources.push_back({kind, int(at)});
        return int(m_texts->m_sources.size() - 1);
    }

    std::shared_ptr<SalesListing::Texts> m_texts;
    double m_day = 0;
    int m_dayIndex = -1;
    QByteArrayView m_invoiceField;   // in the record read before, which lives as long
    int m_invoiceIndex = -1;
    std::array<int, 256> m_smallUnits;
    std::unordered_map<qint16, int> m_units;
};

QString SalesListing::Texts::text(qsizetype index) const
{
    const Source source = m_sources[std::size_t(index)];
    switch (source.kind) {
    case Kind::Day:
        return m_dates.text(dateFromValue(m_days[std::size_t(source.at)]));
    case Kind::Invoice: {
        const int start = source.at == 0 ? 0 : m_invoiceEnds[std::size_t(source.at) - 1];
        return decodeCp1252(m_invoices.constData() + start, m_invoiceEnds[std::size_t(source.at)] - start);
    }
    case Kind::Made:
    default:
        return m_made[source.at];
    }
}

SalesListing ListSales(const QDate& start, const QDate& end, const QStringList& tickedEntries)
{
    SalesListing listing;
    TextsBuilder texts;
    struct Product {
        int text = -1;
        int ticks = 0;
        qint64 units = 0;
        bool sold = false;
    };
    NameTable<Product> ticked(tickedEntries.size());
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
    // Room for every record once for each tick of its name, the most ticks any name has,
    // taken but not filled: only the cells of the lines listed are written.
    int mostTicks = 0;
    ticked.forEach([&](const Product& product) { mostTicks = std::max(mostTicks, product.ticks); });
    listing.cells.reserve(std::size_t(bytes.size() / SoldItemRecord::Length) * std::size_t(mostTicks)
                          * SalesListing::CellCount);
    for (const char* record = bytes.constData(); record < bytes.constData() + bytes.size();
         record += SoldItemRecord::Length) {
        if (!range.holds(record))
            continue;
        Product* const found = ticked.find(trimmedField(record, DescriptionWidth));
        if (!found)
            continue;
        qint16 raw;
        std::memcpy(&raw, record + UnitsOffset, sizeof raw);
        const qint16 units = qFromLittleEndian(raw);
        const int line[] = {found->text, texts.day(DayRange::dateAt(record)),
                            texts.invoice(QByteArrayView(record + InvoiceOffset, InvoiceWidth)),
                            texts.units(units)};
        for (int tick = 0; tick < found->ticks; ++tick)
            listing.cells.insert(listing.cells.end(), std::begin(line), std::end(line));
        found->units += qint64(units) * found->ticks;
        found->sold = true;
    }
    listing.unitsSold.reserve(tickedEntries.size());
    ticked.forEach([&](const Product& product) {
        if (product.sold)
            listing.unitsSold.insert(texts.made(product.text), product.units);
    });
    if (!listing.cells.empty())
        listing.texts = texts.texts();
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
