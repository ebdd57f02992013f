#include "platform/files/Cp1252.h"

#include <array>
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
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = HighControls[i];
    return table;
}

constexpr std::array<char16_t, 256> DecodeTable = makeDecodeTable();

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

bool hasHighByte(const char* bytes, qsizetype length)
{
    quint64 high = 0;
    qsizetype i = 0;
    for (; i + 8 <= length; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        high |= word;
    }
    for (; i < length; ++i)
        high |= static_cast<unsigned char>(bytes[i]);
    return (high & 0x8080808080808080ULL) != 0;
}

} // namespace

QByteArray encodeCp1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* end = p + text.size();
    while (p < end) {
        char16_t u = *p++;
        if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p)) {
            ++p;
            out.append('?');
        } else {
            out.append(encodeOne(u));
        }
    }
    return out;
}

QString decodeCp1252(const char* bytes, qsizetype length)
{
    // Most text is ASCII: Qt's Latin-1 conversion is vectorised, and only 0x80..0x9F differ.
    QString out = QString::fromLatin1(bytes, length);
    if (hasHighByte(bytes, length)) {
        char16_t* dst = reinterpret_cast<char16_t*>(out.data());
        for (qsizetype i = 0; i < length; ++i)
            dst[i] = DecodeTable[static_cast<unsigned char>(bytes[i])];
    }
    return out;
}

void appendCp1252(QString& text, QByteArrayView bytes)
{
    const qsizetype start = text.size();
    text.resize(start + bytes.size());
    char16_t* out = reinterpret_cast<char16_t*>(text.data()) + start;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = DecodeTable[static_cast<unsigned char>(bytes[i])];
}

void assignCp1252(QString& text, QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    text.resize(n);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    // Widened as Latin-1 first, noting any high byte on the way; only 0x80..0x9F differ.
    qsizetype i = 0;
    int high = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        high |= _mm_movemask_epi8(chunk);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(chunk, zero));
    }
#endif
    for (; i < n; ++i) {
        out[i] = in[i];
        high |= in[i] & 0x80;
    }
    if (high != 0) {
        for (i = 0; i < n; ++i)
            out[i] = DecodeTable[in[i]];
    }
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
