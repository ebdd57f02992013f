/*
 * Pins down the arithmetic of a money type that holds a whole count of ten-thousandths in 64 bits.
 * Sums are exact. Conversions from double and products with a double are rounded once, with ties
 * going to the even count. A result beyond the 64-bit range raises the overflow error instead of
 * wrapping round. Most checks build amounts directly from counts and compare counts, so that no
 * rounding in the test can hide one in the type.
 */
#include "platform/RuntimeError.h"
#include "platform/values/Currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace orvane {
namespace {

// Builds an amount from its raw count: tt(201250) is 20.125.
Currency tt(std::int64_t count)
{
    return Currency::fromTenThousandths(count);
}

// Passes only if the action raises a RuntimeError with the overflow number. Returning normally
// fails, and so does an error with another number.
void expectOverflow(const std::function<void()>& action)
{
    try {
        action();
        FAIL() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), RuntimeError::Overflow);
    }
}

TEST(Currency, FromDouble_RoundsToNearestTenThousandthTiesToEven)
{
    struct Case {
        double value;
        std::int64_t count;
    };
    // 0.12344 scales to 1234.4 and gives 1234. The ties 312.5 and 937.5 go to 312 and 938, the
    // even neighbours, where rounding halves up would give 313 for the first.
    const Case cases[] = {
        {20.125, 201250},
        {0.12344, 1234},
        {0.12346, 1235},
        {-0.12346, -1235},
        {0.00001, 0},
        {-0.00001, 0},
        // Exact binary ties: 312.5 and 937.5 ten-thousandths.
        {0.03125, 312},
        {0.09375, 938},
        {-0.03125, -312},
        {-0.09375, -938},
        // Typed ties become exact halves once scaled in double, and round to even.
        {0.00005, 0},
        {0.00025, 2},
        // 0.00015 scales to just below 1.5 in double: the original rounded it down too.
        {0.00015, 1},
        {562949953421312.0, 5629499534213120000}, // 625 x 2^53: exact once scaled
        {-562949953421312.0, -5629499534213120000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.value).tenThousandths(), c.count) << c.value;
}

TEST(Currency, FromDouble_OutOfRangeOrNotFiniteRaisesOverflow)
{
    // Not-a-number compares false with everything, so a plain check against the two limits would
    // not catch it.
    const double bad[] = {
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        922337203685477.6,  // 2^63 ten-thousandths once scaled
        -922337203685477.7,
        1e300,
    };
    for (double value : bad)
        expectOverflow([value] { Currency::fromDouble(value); });
}

TEST(Currency, SumsAreExactAndOverflowRaisesError6LeavingTheValue)
{
    EXPECT_EQ(tt(1000) + tt(2000), tt(3000)); // 0.1 + 0.2 is 0.3 exactly
    EXPECT_EQ(tt(5) - tt(7), tt(-2));
    EXPECT_EQ(-tt(5), tt(-5));
    EXPECT_EQ(Currency::max() - Currency::max(), Currency());
    // The smallest amount lies one count further from zero than the largest. It can be reached
    // this way, but it has no positive counterpart, so negating it overflows.
    EXPECT_EQ(-Currency::max() - tt(1), Currency::min());

    expectOverflow([] { Currency::max() + tt(1); });
    expectOverflow([] { Currency::min() - tt(1); });
    // The first subtraction lands exactly on the minimum, so the error has to come from the
    // second.
    expectOverflow([] { tt(-1) - Currency::max() - tt(1); });
    expectOverflow([] { -Currency::min(); });

    // The sum must be checked before it is stored, so that a failed addition leaves the old total
    // in place.
    Currency total = Currency::max();
    expectOverflow([&] { total += tt(1); });
    EXPECT_EQ(total, Currency::max());
    total = Currency::min();
    expectOverflow([&] { total -= tt(1); });
    EXPECT_EQ(total, Currency::min());
}

TEST(Currency, FromUnits)
{
    EXPECT_EQ(Currency::fromUnits(-12).tenThousandths(), -120000);
    // The largest whole number of units that fits: its count stays 5807 below the 64-bit maximum,
    // and one unit more adds 10000.
    EXPECT_EQ(Currency::fromUnits(922337203685477).tenThousandths(), 9223372036854770000);
    expectOverflow([] { Currency::fromUnits(922337203685478); });
}

TEST(Currency, ProductsAndPercentagesRoundOnceToTenThousandths)
{
    // 19.99 at 8.25 percent is 16491.75 ten-thousandths, which rounds to 16492.
    EXPECT_EQ(tt(199900).percent(8.25), tt(16492)); // 1.649175
    EXPECT_EQ(tt(100000).percent(1.5), tt(1500));
    EXPECT_EQ(tt(625).percent(50), tt(312));        // tie: 0.03125
    EXPECT_EQ(tt(625).times(1.5), tt(938));         // tie: 0.09375
    EXPECT_EQ(tt(100000).times(0.00125), tt(125));  // not rounded to cents
    EXPECT_EQ(tt(-199900).percent(8.25), tt(-16492));
    EXPECT_EQ(tt(125000).times(3), tt(375000));
    expectOverflow([] { Currency::max().times(2); });
}

TEST(Currency, ComparesByValue)
{
    EXPECT_LT(Currency::min(), tt(-1));
    EXPECT_LT(tt(-1), Currency());
    EXPECT_LT(Currency(), Currency::max());
    EXPECT_EQ(Currency::fromDouble(12.5), tt(125000));
    EXPECT_TRUE(Currency().isZero());
}

TEST(Currency, ToDoubleAndPlainText)
{
    EXPECT_EQ(tt(201250).toDouble(), 20.125);
    EXPECT_EQ(tt(-1).toDouble(), -0.0001);

    struct Case {
        std::int64_t count;
        const char* text;
    };
    // Trailing zeros are dropped, and the point with them when nothing follows it. The last case
    // matters because the minimum's count has no positive value in 64 bits.
    const Case cases[] = {
        {0, "0"},
        {201250, "20.125"},
        {-50000, "-5"},
        {1, "0.0001"},
        {-12345, "-1.2345"},
        {INT64_MAX, "922337203685477.5807"},
        {INT64_MIN, "-922337203685477.5808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tt(c.count).toPlainText(), QString::fromLatin1(c.text)) << c.count;
}

} // namespace
} // namespace orvane
