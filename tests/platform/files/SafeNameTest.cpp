/*
 * Runs isSafeFileName over a table of texts, expecting true just for those that can serve
 * unchanged as one file name.
 */
#include "platform/files/SafeName.h"

#include <gtest/gtest.h>

using orvane::isSafeFileName;

TEST(SafeName, OnlyASingleStorableComponentPasses)
{
    struct Case { QString text; bool safe; };
    // Outer blanks are accepted in " B2 ", yet " .. " is refused like the bare dots.
    const Case cases[] = {
        {"1001", true}, {" B2 ", true}, {"A-0001", true}, {"Café", true}, {"O'Brien & Co", true},
        {"", false}, {"   ", false}, {".", false}, {"..", false}, {" .. ", false},
        {"../x", false}, {"1/2", false}, {"a\\b", false}, {"c:d", false}, {"*", false},
        {"a?", false}, {"\"q\"", false}, {"<a>", false}, {"a|b", false},
        {QString("a") + QChar(0x0A), false}, {QString(QChar(0x85)) + "A", false},
        {QString::fromUtf8("\xCE\xA9" "1"), false},   // stored as "?1": the name would change
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSafeFileName(c.text), c.safe) << c.text.toStdString();
}
