/*
 * Converts a customer between its members and the 328 stored bytes. A single layout function walks
 * the fields in order, and encode, decode and span each pass it their own handlers, so a change
 * there reaches all of them. decodeListFields skips the walk and copies a few fields straight from
 * the offsets that span worked out.
 */
#include "customers/CustomerRecord.h"

#include "platform/RuntimeError.h"
#include "platform/files/Cp1252.h"
#include "platform/files/RecordCodec.h"

#include <algorithm>
#include <array>
#include <iterator>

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
    // The texts take 324 bytes and the two integers 2 each, which makes Length; a changed width or
    // order would misread files already stored.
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
    decode(bytes, r);
    return r;
}

void CustomerRecord::decode(const QByteArray& bytes, CustomerRecord& into)
{
    RecordReader in(bytes);
    layout(into, [&](QString& s, int width) { in.fixedString(width, s); },
           [&](qint16& v) { v = in.int16(); });
}

void CustomerRecord::decodeListFields(const QByteArray& bytes, CustomerRecord& into)
{
    static const TextField shown[] = {&CustomerRecord::AccountType, &CustomerRecord::AccountName,
                                      &CustomerRecord::Title,       &CustomerRecord::FirstName,
                                      &CustomerRecord::MiddleInitial, &CustomerRecord::LastName,
                                      &CustomerRecord::Phone};
    // Worked out once, on the first call; entry i belongs to shown[i].
    static const auto spans = [] {
        std::array<Span, std::size(shown)> all{};
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = span(shown[i]);
        return all;
    }();
    // The copies below use raw pointers, so a short record must be refused before the first one.
    if (bytes.size() < Length)
        throw RuntimeError(RuntimeError::BadRecordLength);
    for (size_t i = 0; i < spans.size(); ++i)
        assignCp1252(into.*shown[i], QByteArrayView(bytes.constData() + spans[i].offset, spans[i].width));
}

CustomerRecord::Span CustomerRecord::span(TextField field)
{
    CustomerRecord r;
    Span found;
    int offset = 0;
    layout(r,
           [&](QString& s, int width) {
               // Finds the field by comparing addresses within a scratch record while adding up
               // the widths passed: Phone comes after 207 bytes, giving offset 207 and width 13.
               if (&(r.*field) == &s)
                   found = Span{offset, width};
               offset += width;
           },
           [&](qint16&) { offset += 2; });
    return found;
}

} // namespace orvane
