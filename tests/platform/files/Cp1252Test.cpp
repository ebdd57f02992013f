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
