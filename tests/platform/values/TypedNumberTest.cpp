/*
 * Covers the stricter reading of typed numbers: groupingAtPlaces judges where group separators
 * stand, and parseTypedAmount and isTypedNumber refuse what it refuses, while isNumber stays
 * lenient.
 */
#include "platform/values/TypedNumber.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(TypedNumber, GroupingSeparatorsMustStandAtTheLocalesGroupBoundaries)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale india(QLocale::English, QLocale::India);
    const QLocale french(QLocale::French, QLocale::France);
    // The rule looks at separators alone, so "" and "1999" pass. In US text "19,99" fails, as it
    // would otherwise read as 1999. Indian groups are three digits at the end and two before that,
    // so "12,34,567.00" passes and "1,234,567" does not. The rows refer to the locales above,
    // which must outlive the table.
    const struct {
        const QLocale& locale;
        const char* text;
        bool atPlaces;
    } cases[] = {
        {us, "1,999.00", true},    {us, "1,999", true},      {us, "$12,345,678.5", true},
        {us, "-$1,234.00", true},  {us, "($1,234.00)", true}, {us, "19.99", true},
        {us, "1999", true},        {us, "", true},           {us, "1,234e3", true},
        {us, "19,99", false},      {us, "1,99,999", false},  {us, "12345,678", false},
        {us, "1234,567.00", false}, {us, "$19,99", false},   {us, "0,5", false},
        {german, "1.999,00", true}, {german, "19,99", true}, {german, "19.99", false},
        {india, "12,34,567.00", true}, {india, "1,234", true}, {india, "1,234,567", false},
        {french, "1\u202f999,00", true}, {french, "1 999,00", true}, {french, "19 99", false},
    };
    for (const auto& c : cases) {
        // The narrow no-break space in the French row takes several bytes, so the texts are
        // decoded as UTF-8.
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(groupingAtPlaces(text, c.locale), c.atPlaces)
            << c.text << " in " << c.locale.name().toStdString();
    }
}

TEST(TypedNumber, ReadersRefuseWhatTheGroupingRuleRefuses)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(parseTypedAmount(QStringLiteral("$1,999.00"), us),
              Currency::fromTenThousandths(19990000));
    EXPECT_EQ(parseTypedAmount(QStringLiteral("19,99"), us), std::nullopt);
    EXPECT_EQ(parseTypedAmount(QStringLiteral("abc"), us), std::nullopt);
    EXPECT_TRUE(isTypedNumber(QStringLiteral("1,234"), us));
    EXPECT_FALSE(isTypedNumber(QStringLiteral("19,99"), us));
    EXPECT_TRUE(isNumber(QStringLiteral("19,99"), us)) << "stored texts keep the lenient reader";
}

} // namespace
} // namespace orvane
