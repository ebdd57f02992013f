#include "platform/values/Currency.h"

#include "platform/RuntimeError.h"

#include <cmath>

namespace orvane {

Currency Currency::fromUnits(std::int64_t units)
{
    std::int64_t count = 0;
    if (__builtin_mul_overflow(units, Scale, &count))
        throw RuntimeError(RuntimeError::Overflow);
    return fromTenThousandths(count);
}

Currency Currency::fromDouble(double value)
{
    // The scaling is itself a double operation, as it was in the original: a value typed
    // as 0.00005 becomes exactly half a ten-thousandth here and rounds to even.
    const double scaled = value * static_cast<double>(Scale);
    // Testing after the scaling also catches a finite value whose product overflows to infinity.
    if (!std::isfinite(scaled))
        throw RuntimeError(RuntimeError::Overflow);
    const double below = std::floor(scaled);
    const double fraction = scaled - below; // exact for every double of this size
    double rounded = below;
    // A tie goes up only from an odd floor: 0.03125 scales to 312.5 and gives 312, 0.09375 scales
    // to 937.5 and gives 938. fmod() returns -1 for a negative odd floor, hence the test against
    // zero.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        rounded = below + 1.0;
    // 2^63 is the first double past the top of the range; -2^63 is the bottom itself.
    constexpr double limit = 9223372036854775808.0;
    // Must come before the cast, which is undefined for a double outside the 64-bit range.
    if (!(rounded >= -limit && rounded < limit))
        throw RuntimeError(RuntimeError::Overflow);
    return fromTenThousandths(static_cast<std::int64_t>(rounded));
}

double Currency::toDouble() const noexcept
{
    // Counts beyond 2^53, about 900 billion units, may not fit a double exactly; times() and
    // percent() inherit this limit.
    return static_cast<double>(m_count) / static_cast<double>(Scale);
}

Currency Currency::times(double factor) const
{
    return fromDouble(toDouble() * factor);
}

Currency Currency::percent(double rate) const
{
    return fromDouble(toDouble() * rate / 100.0);
}

QString Currency::toPlainText() const
{
    const bool negative = m_count < 0;
    // Negating as unsigned gives the lowest count its magnitude of 2^63, which a signed 64-bit
    // integer cannot hold.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(m_count)
                                             : static_cast<std::uint64_t>(m_count);
    QString text = QString::number(magnitude / Scale);
    std::uint64_t fraction = magnitude % Scale;
    if (fraction != 0) {
        // The padding keeps leading zeros: a count of 200050 leaves 50, which becomes "0050", then
        // "005", giving "20.005".
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}

Currency Currency::operator-() const
{
    std::int64_t result = 0;
    // Fails only for min(), which has no positive counterpart.
    if (__builtin_sub_overflow(std::int64_t{0}, m_count, &result))
        throw RuntimeError(RuntimeError::Overflow);
    return fromTenThousandths(result);
}

Currency& Currency::operator+=(Currency other)
{
    std::int64_t result = 0;
    // The sum goes into a local first, so the amount is unchanged when this raises.
    if (__builtin_add_overflow(m_count, other.m_count, &result))
        throw RuntimeError(RuntimeError::Overflow);
    m_count = result;
    return *this;
}

Currency& Currency::operator-=(Currency other)
{
    std::int64_t result = 0;
    if (__builtin_sub_overflow(m_count, other.m_count, &result))
        throw RuntimeError(RuntimeError::Overflow);
    m_count = result;
    return *this;
}

} // namespace orvane
