#include "customers/CustomerRecord.h"

#include "platform/files/RecordCodec.h"

#include <algorithm>

namespace orvane {

namespace {
// The one description of the layout, walked by both directions.
template <typename Record, typename Field, typename Int>
void layout(Record& r, Field&& text, Int&& integer)
{
    text(r.AccountNumber, 20);
    text(r.AccountName, 45);
    text(r.Address1, 35);
    text(r.Address2, 25);
    text(r.Address3, 25);
    text(r.City, 20);
    text(r.State, 2);
    text(r.PostalCode, 10);
    text(r.Address4, 25);
    text(r.Phone, 13);
    text(r.Cell, 13);
    text(r.Email, 30);
    text(r.Title, 10);
    text(r.FirstName, 15);
    text(r.MiddleInitial, 1);
    text(r.LastName, 25);
    text(r.AccountType, 10);
    integer(r.Spare1);
    integer(r.Spare2);
}
} // namespace

QByteArray CustomerRecord::encode() const
{
    RecordWriter out(Length);
    layout(*this, [&](const QString& s, int width) { out.fixedString(s, width); },
           [&](qint16 v) { out.int16(v); });
    return out.bytes();
}

CustomerRecord CustomerRecord::decode(const QByteArray& bytes)
{
    CustomerRecord r;
    RecordReader in(bytes);
    layout(r, [&](QString& s, int width) { s = in.fixedString(width); },
           [&](qint16& v) { v = in.int16(); });
    return r;
}

CustomerRecord CustomerRecord::decode(const QByteArray& bytes,
                                      std::initializer_list<TextField> fields)
{
    CustomerRecord r;
    RecordReader in(bytes);
    layout(r,
           [&](QString& s, int width) {
               const bool wanted = std::any_of(fields.begin(), fields.end(),
                                               [&](TextField f) { return &(r.*f) == &s; });
               if (wanted)
                   s = in.fixedString(width);
               else
                   in.fixedBytes(width);
           },
           [&](qint16& v) { v = in.int16(); });
    return r;
}

} // namespace orvane
