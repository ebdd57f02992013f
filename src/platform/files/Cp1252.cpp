/*
 * Converts between UTF-16 text and Windows-1252 bytes. One table of 32 entries serves both ways:
 * decoding expands it to a 256-entry table at compile time, encoding searches it. The decoding
 * calls first give the target string its final length and then let one routine fill it in place,
 * since a byte always becomes exactly one UTF-16 unit.
 */
#include "platform/files/Cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace orvane {

namespace {

// 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> makeDecodeTable()
{
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = static_cast<char16_t>(b);
    // Overwrites the identity mapping where the code page differs: byte 0x80 becomes 0x20AC, while
    // 0x81 stays 0x0081.
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = HighControls[i];
    return table;
}

constexpr std::array<char16_t, 256> DecodeTable = makeDecodeTable();

// The characters 0x80 to 0x9F fail the first test and must be found in the table: 0x0081 is there
// and gives byte 0x81, but 0x0080 is not and gives "?".
char encodeOne(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (HighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray encodeCp1252(const QString& text)
{
    QByteArray out;
    // One byte per UTF-16 unit is the upper bound, as a surrogate pair shrinks to one "?".
    out.reserve(text.size());
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* end = p + text.size();
    while (p < end) {
        char16_t u = *p++;
        // A lone surrogate takes the other branch, is not in the table and becomes "?" as well.
        if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p)) {
            ++p;
            out.append('?');
        } else {
            out.append(encodeOne(u));
        }
    }
    return out;
}

namespace {

// Widens n bytes as Latin-1 into out, then puts right the bytes 0x80..0x9F, the only ones
// in which the code page differs. Record fields are mostly short, so the tails are done
// with overlapping vector stores rather than byte by byte.
void widen(const unsigned char* in, char16_t* out, qsizetype n)
{
    // Gathers the top bits of the bytes. Nonzero means some byte is 0x80 or above.
    int high = 0;
#ifdef __SSE2__
    // Interleaving with zero puts a zero byte after each input byte, which is its UTF-16 unit on
    // this little-endian machine.
    const __m128i zero = _mm_setzero_si128();
    const auto eight = [&](qsizetype at) {
        const __m128i chunk = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + at));
        high |= _mm_movemask_epi8(chunk);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(chunk, zero));
    };
    if (n >= 16) {
        const auto sixteen = [&](qsizetype at) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
            high |= _mm_movemask_epi8(chunk);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(chunk, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at + 8), _mm_unpackhi_epi8(chunk, zero));
        };
        qsizetype i = 0;
        for (; i + 16 <= n; i += 16)
            sixteen(i);
        // Ends exactly at the last byte by going back over some already done: for n = 20 the
        // blocks start at 0 and 4, and units 4 to 15 are written twice with the same values.
        if (i < n)
            sixteen(n - 16);
    } else if (n >= 8) {
        // For n = 11 these cover 0 to 7 and 3 to 10.
        eight(0);
        eight(n - 8);
    } else if (n >= 4) {
        const auto four = [&](qsizetype at) {
            std::int32_t word;
            std::memcpy(&word, in + at, sizeof word);
            const __m128i chunk = _mm_cvtsi32_si128(word);
            high |= _mm_movemask_epi8(chunk);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(chunk, zero));
        };
        four(0);
        four(n - 4);
    } else {
        for (qsizetype i = 0; i < n; ++i) {
            out[i] = in[i];
            high |= in[i] & 0x80;
        }
    }
#else
    for (qsizetype i = 0; i < n; ++i) {
        out[i] = in[i];
        high |= in[i] & 0x80;
    }
#endif
    if (high != 0) {
        // Starts again from the input bytes, so the Latin-1 pass leaves no trace. Bytes from 0xA0
        // up also lead here, and the table gives them the same value.
        for (qsizetype i = 0; i < n; ++i)
            out[i] = DecodeTable[in[i]];
    }
}

const unsigned char* unsignedBytes(const char* bytes) { return reinterpret_cast<const unsigned char*>(bytes); }
// data() detaches a shared string, so writing through the pointer cannot change other copies.
char16_t* utf16(QString& text) { return reinterpret_cast<char16_t*>(text.data()); }

} // namespace

QString decodeCp1252(const char* bytes, qsizetype length)
{
    if (length <= 0)
        return QString();
    QString out(length, Qt::Uninitialized);
    widen(unsignedBytes(bytes), utf16(out), length);
    return out;
}

void appendCp1252(QString& text, QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    const qsizetype start = text.size();
    text.resize(start + bytes.size());
    // The pointer is taken after the resize, which may have moved the text.
    widen(unsignedBytes(bytes.data()), utf16(text) + start, bytes.size());
}

void assignCp1252(QString& text, QByteArrayView bytes)
{
    // A field read into the same string record after record keeps its length: no resize.
    if (text.size() != bytes.size())
        text.resize(bytes.size());
    // Comes after the resize, so an empty field still empties the text.
    if (bytes.isEmpty())
        return;
    widen(unsignedBytes(bytes.data()), utf16(text), bytes.size());
}

bool isControlCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f);
}

QString decodeCp1252(const QByteArray& bytes)
{
    return decodeCp1252(bytes.constData(), bytes.size());
}

} // namespace orvane
