/*
 * Lays values out as the bytes of a record and reads fixed-width text back. The numeric writers
 * all go through little(), so a field takes exactly the size of its type and its position follows
 * from the calls made before it. Writers return the object so that calls can be chained.
 */
#include "platform/files/RecordCodec.h"

#include "platform/RuntimeError.h"
#include "platform/files/Cp1252.h"

#include <QtEndian>
#include <bit>
#include <cstring>

namespace orvane {

namespace {

// Keeps the bit pattern and changes only the type, so floating-point values can be byte-ordered
// like integers.
template <typename T> auto asUnsigned(T value)
{
    if constexpr (sizeof(T) == 8)
        return std::bit_cast<quint64>(value);
    else if constexpr (sizeof(T) == 4)
        return std::bit_cast<quint32>(value);
    else if constexpr (sizeof(T) == 2)
        return std::bit_cast<quint16>(value);
    else
        return std::bit_cast<quint8>(value);
}

} // namespace

// Appends the low byte first whatever the host's order: the 16-bit value 300 (0x012C) becomes 2C
// 01.
template <typename T> RecordWriter& RecordWriter::little(T value)
{
    char raw[sizeof(T)];
    qToLittleEndian(asUnsigned(value), raw);
    m_bytes.append(raw, sizeof(T));
    return *this;
}

RecordWriter& RecordWriter::fixedString(const QString& text, int width)
{
    if (width <= 0)
        return *this;
    // Cut the encoded bytes, not the text: a character outside the BMP is two UTF-16
    // units but one "?" on disk.
    QByteArray encoded = encodeCp1252(text);
    if (encoded.size() > width)
        encoded.truncate(width);
    m_bytes.append(encoded);
    // After the cut the count cannot be negative: at width 5, "Ab" gets three spaces and "Hello
    // world" is stored as "Hello".
    m_bytes.append(width - encoded.size(), ' ');
    return *this;
}

RecordWriter& RecordWriter::byte(quint8 value) { return little(value); }
RecordWriter& RecordWriter::int16(qint16 value) { return little(value); }
RecordWriter& RecordWriter::int32(qint32 value) { return little(value); }
// True takes two bytes, FF FF, and false 00 00.
RecordWriter& RecordWriter::boolean(bool value) { return little<qint16>(value ? -1 : 0); }
RecordWriter& RecordWriter::float32(float value) { return little(value); }
RecordWriter& RecordWriter::float64(double value) { return little(value); }
RecordWriter& RecordWriter::date(double serial) { return little(serial); }
RecordWriter& RecordWriter::currency(qint64 tenThousandths) { return little(tenThousandths); }

RecordWriter& RecordWriter::zeros(int width)
{
    if (width > 0)
        m_bytes.append(width, '\0');
    return *this;
}

void RecordReader::beyondTheRecord() { throw RuntimeError(RuntimeError::BadRecordLength); }

QString RecordReader::fixedString(int width)
{
    const char* p = take(width);
    return decodeCp1252(p, width);
}

void RecordReader::fixedString(int width, QString& into)
{
    const char* p = take(width);
    assignCp1252(into, QByteArrayView(p, width));
}

} // namespace orvane
