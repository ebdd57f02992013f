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

TEST(Cp1252, DecodingIntoAReusedTextMatchesAFreshDecodeAtEveryLengthAndPosition)
{
    // A text reused from a longer field before, then every length around the 16-byte steps
    // of the decoder, with one byte of 0x80..0xFF at each place in turn.
    QString reused(64, QLatin1Char('#'));
    for (qsizetype length : {0, 1, 15, 16, 17, 31, 32, 45}) {
        QByteArray bytes(length, 'a');
        for (qsizetype i = 0; i < length; ++i)
            bytes[i] = char('A' + i % 26);
        assignCp1252(reused, bytes);
        EXPECT_EQ(reused, decodeCp1252(bytes)) << length;
        for (qsizetype at = 0; at < length; ++at) {
            for (unsigned char high : {0x80, 0x9F, 0xE9}) {
                QByteArray marked = bytes;
                marked[at] = char(high);
                assignCp1252(reused, marked);
                ASSERT_EQ(reused, decodeCp1252(marked)) << length << " " << at << " " << int(high);
            }
        }
    }
}
