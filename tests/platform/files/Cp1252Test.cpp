#include "platform/files/Cp1252.h"

#include <gtest/gtest.h>

using namespace orvane;

TEST(Cp1252, EncodesTheCodePageAndQuestionMarksTheRest)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("abc 09"), QByteArray("abc 09")},
        {QString(QChar(0x20AC)), QByteArray("\x80")},           // euro sign
        {QString(QChar(0x00E9)), QByteArray("\xE9")},           // e acute, Latin-1 range
        {QString(QChar(0x0178)), QByteArray("\x9F")},           // Y diaeresis, last of the table
        {QString(QChar(0x4E2D)), QByteArray("?")},              // CJK: not in the code page
        {QString::fromUtf8("\xF0\x9F\x98\x80"), QByteArray("?")},  // one "?" for a surrogate pair
        {QString(QChar(0x0080)), QByteArray("?")},              // C1 control whose byte means the euro
        {QString(QChar(0x0081)), QByteArray("\x81")},           // undefined byte round-trips
    };
    for (const Case& c : cases)
        EXPECT_EQ(encodeCp1252(c.text), c.bytes) << c.text.toStdString();
}

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = decodeCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x92], QChar(0x2019));
    for (int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(text[undefined].unicode(), undefined);
    EXPECT_EQ(encodeCp1252(text), all);
}

namespace {
// Byte by byte: a one-byte text goes through no vector step of the decoder.
QString referenceDecode(const QByteArray& bytes)
{
    QString text;
    for (char b : bytes)
        text += decodeCp1252(QByteArray(1, b));
    return text;
}
} // namespace

TEST(Cp1252, EveryDecoderMatchesByteByByteDecodingAtEveryLengthAndPosition)
{
    // A text reused from a longer field before, then every length across the decoder's
    // 4-, 8- and 16-byte steps and their overlapping tails, with one byte of 0x80..0xFF at
    // each place in turn.
    QString reused(64, QLatin1Char('#'));
    for (qsizetype length = 0; length <= 48; ++length) {
        QByteArray bytes(length, 'a');
        for (qsizetype i = 0; i < length; ++i)
            bytes[i] = char('A' + i % 26);
        assignCp1252(reused, bytes);
        EXPECT_EQ(reused, referenceDecode(bytes)) << length;
        for (qsizetype at = 0; at < length; ++at) {
            for (unsigned char high : {0x80, 0x9F, 0xE9}) {
                QByteArray marked = bytes;
                marked[at] = char(high);
                const QString expected = referenceDecode(marked);
                assignCp1252(reused, marked);
                ASSERT_EQ(reused, expected) << length << " " << at << " " << int(high);
                ASSERT_EQ(decodeCp1252(marked), expected) << length << " " << at;
                QString appended = QStringLiteral("x");
                appendCp1252(appended, marked);
                ASSERT_EQ(appended, QStringLiteral("x") + expected) << length << " " << at;
            }
        }
    }
}
