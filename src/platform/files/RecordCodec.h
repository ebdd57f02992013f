#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>
#include <QtGlobal>
#include <bit>

// The members of a fixed-length record, in declaration order with no gaps, little-endian:
// the layout the record files of the system share. A record type writes its members one by
// one with RecordWriter and reads them back in the same order with RecordReader.
namespace orvane {

class RecordWriter {
public:
    RecordWriter() = default;
    explicit RecordWriter(qsizetype reserve) { m_bytes.reserve(reserve); }

    // width bytes of cp1252 text: cut to the width, padded on the right with blanks.
    RecordWriter& fixedString(const QString& text, int width);
    RecordWriter& byte(quint8 value);
    RecordWriter& int16(qint16 value);
    RecordWriter& int32(qint32 value);
    RecordWriter& boolean(bool value);   // 16 bits: -1 for true, 0 for false
    RecordWriter& float32(float value);
    RecordWriter& float64(double value);
    RecordWriter& date(double serial);   // the 8-byte date value (days since 1899-12-30)
    RecordWriter& currency(qint64 tenThousandths);
    // width bytes of zeros, for members a record keeps but no one fills.
    RecordWriter& zeros(int width);

    const QByteArray& bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }

private:
    template <typename T> RecordWriter& little(T value);
    QByteArray m_bytes;
};

// Reads the members back. Reading beyond the buffer is error 59 (bad record length).
class RecordReader {
public:
    explicit RecordReader(const QByteArray& bytes) : m_bytes(bytes) {}

    // The raw text of the field, blanks included; callers trim.
    QString fixedString(int width);
    // The same into a QString the caller reuses from record to record, so that a scan of a
    // file allocates nothing per field.
    void fixedString(int width, QString& into);
    // The field's bytes as they are on disk, for comparing keys without decoding each one;
    // valid while the reader lives.
    QByteArrayView fixedBytes(int width) { return QByteArrayView(take(width), width); }
    quint8 byte() { return little<quint8, quint8>(); }
    qint16 int16() { return little<qint16, quint16>(); }
    qint32 int32() { return little<qint32, quint32>(); }
    bool boolean() { return int16() != 0; }   // any non-zero value is true
    float float32() { return little<float, quint32>(); }
    double float64() { return little<double, quint64>(); }
    double date() { return float64(); }
    qint64 currency() { return little<qint64, quint64>(); }
    void skip(int width) { take(width); }

    qsizetype position() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }

private:
    // Inline, as a scan of a file calls them for every field of every record.
    const char* take(qsizetype width)
    {
        if (width < 0 || width > m_bytes.size() - m_pos)
            beyondTheRecord();
        const char* p = m_bytes.constData() + m_pos;
        m_pos += width;
        return p;
    }
    template <typename T, typename U> T little()
    {
        return std::bit_cast<T>(qFromLittleEndian<U>(take(sizeof(T))));
    }
    [[noreturn]] static void beyondTheRecord();
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

} // namespace orvane
