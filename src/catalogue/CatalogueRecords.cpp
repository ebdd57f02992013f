/*
 * Turns catalogue records into fixed-length bytes and back, and holds the quarter-hour texts that
 * services show as their allotted time. One layout function per record type names the fields in
 * file order; encodeRecord walks it with an Encoder and decodeRecord with a Decoder, so both
 * directions stay in step. The public encode and decode members only forward to these templates.
 * Time texts are looked up both ways, by index for display and by text for saving.
 */
#include "catalogue/CatalogueRecords.h"

#include "platform/files/RecordCodec.h"

#include <array>

namespace orvane {

namespace {
// Writes each member in layout order.
struct Encoder {
    RecordWriter out;
    void operator()(const QString& s, int width) { out.fixedString(s, width); }
    void operator()(const qint16& v) { out.int16(v); }
    void operator()(const qint32& v) { out.int32(v); }
    void operator()(const Currency& v) { out.currency(v.tenThousandths()); }
};

// Reads each member back in the same order, each text into the room it has.
struct Decoder {
    RecordReader in;
    void operator()(QString& s, int width) { in.fixedString(width, s); }
    void operator()(qint16& v) { v = in.int16(); }
    void operator()(qint32& v) { v = in.int32(); }
    void operator()(Currency& v) { v = Currency::fromTenThousandths(in.currency()); }
};

// The one description of each layout, walked by both directions.
template <typename R, typename F>
void layout(R& r, F& field)
    requires std::is_same_v<std::remove_const_t<R>, ServiceRecord>
{
    field(r.Description, 60);
    field(r.Charge, 10);
    field(r.AllottedTime);
}

// OnHand starts after 50 + 20 + 8 + 8 = 86 bytes, the value of OnHandOffset, and the record ends
// at 104. A field added, moved or resized before it would send the in-place update of the count to
// the wrong bytes.
template <typename R, typename F>
void layout(R& r, F& field)
    requires std::is_same_v<std::remove_const_t<R>, InventoryItemRecord>
{
    field(r.Description, 50);
    field(r.Category, 20);
    field(r.Cost);
    field(r.Price);
    field(r.OnHand);
    field(r.DiscountPrice);
    field(r.DiscountQty);
    field(r.ReorderAmount);
    field(r.ReorderAt);
}

template <typename R, typename F>
void layout(R& r, F& field)
    requires std::is_same_v<std::remove_const_t<R>, CustomItemRecord>
{
    field(r.Description, 50);
    field(r.Price);
    field(r.DiscountPrice);
    field(r.DiscountQty);
}

template <typename R>
QByteArray encodeRecord(const R& r)
{
    Encoder e{RecordWriter(R::Length)};
    layout(r, e);
    return e.out.bytes();
}

template <typename R>
void decodeRecord(const QByteArray& bytes, R& into)
{
    Decoder d{RecordReader(bytes)};
    layout(into, d);
}

template <typename R>
R decodeRecord(const QByteArray& bytes)
{
    R r;
    decodeRecord(bytes, r);
    return r;
}
} // namespace

QByteArray ServiceRecord::encode() const { return encodeRecord(*this); }
ServiceRecord ServiceRecord::decode(const QByteArray& b) { return decodeRecord<ServiceRecord>(b); }
void ServiceRecord::decode(const QByteArray& b, ServiceRecord& into) { decodeRecord(b, into); }

QByteArray InventoryItemRecord::encode() const { return encodeRecord(*this); }
InventoryItemRecord InventoryItemRecord::decode(const QByteArray& b)
{
    return decodeRecord<InventoryItemRecord>(b);
}
void InventoryItemRecord::decode(const QByteArray& b, InventoryItemRecord& into)
{
    decodeRecord(b, into);
}

QByteArray CustomItemRecord::encode() const { return encodeRecord(*this); }
CustomItemRecord CustomItemRecord::decode(const QByteArray& b)
{
    return decodeRecord<CustomItemRecord>(b);
}
void CustomItemRecord::decode(const QByteArray& b, CustomItemRecord& into) { decodeRecord(b, into); }

namespace TimeList {

namespace {
// Index 5 gives hour 5 / 4 = 1 and quarter 5 % 4 = 1, so "1:15"; the last list entry, index 32,
// gives "8:00".
QString writeEntry(int index)
{
    static const char* const quarters[] = {":00", ":15", ":30", ":45"};
    return QString::number(index / 4) + QLatin1String(quarters[index % 4]);
}
} // namespace

QString entry(int index)
{
    // Written once: every service of a list shows one of them.
    static const std::array<QString, Entries> entries = [] {
        std::array<QString, Entries> all;
        for (int k = 0; k < Entries; ++k)
            all[std::size_t(k)] = writeEntry(k);
        return all;
    }();
    return index >= 0 && index < Entries ? entries[std::size_t(index)] : writeEntry(index);
}

// Compares the exact text, so a blank cell gives -1 and the caller has to choose a value for it;
// saveServices turns it into 0.
int indexOf(const QString& text)
{
    for (int k = 0; k < Entries; ++k) {
        if (entry(k) == text)
            return k;
    }
    return -1;
}

// Both ends are clamped: -3 and 0 give 1, 5 stays 5, and 40 gives 32, the entry "8:00".
int storedIndex(qint16 stored)
{
    if (stored < 1)
        return 1;
    return stored < Entries ? stored : Entries - 1;
}

} // namespace TimeList

} // namespace orvane
