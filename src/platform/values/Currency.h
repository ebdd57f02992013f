#pragma once

#include <QString>
#include <compare>
#include <cstdint>

namespace orvane {

// Money: a signed 64-bit count of ten-thousandths, the range of the original's currency
// type (-922,337,203,685,477.5808 to 922,337,203,685,477.5807). Sums and differences are
// exact; a result outside the range raises RuntimeError 6 (overflow), never wraps.
// The only way from a double to money is fromDouble(), which rounds to the nearest
// ten-thousandth, ties to even.
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() noexcept = default;

    static constexpr Currency fromTenThousandths(std::int64_t count) noexcept
    {
        Currency c;
        c.m_count = count;
        return c;
    }
    // A whole number of currency units; error 6 when out of range.
    static Currency fromUnits(std::int64_t units);
    // Rounds value x 10000 to the nearest integer, ties to even; error 6 when the value is
    // not finite or out of range.
    static Currency fromDouble(double value);

    static constexpr Currency max() noexcept { return fromTenThousandths(INT64_MAX); }
    static constexpr Currency min() noexcept { return fromTenThousandths(INT64_MIN); }

    constexpr std::int64_t tenThousandths() const noexcept { return m_count; }
    double toDouble() const noexcept;
    constexpr bool isZero() const noexcept { return m_count == 0; }

    // Products and percentages are worked in double precision and rounded by fromDouble().
    Currency times(double factor) const;
    // amount x rate / 100
    Currency percent(double rate) const;

    // The amount with "." as the decimal point and only the decimals it needs
    // ("20.125", "-5", "0"): locale-free text.
    QString toPlainText() const;

    Currency operator-() const;
    Currency& operator+=(Currency other);
    Currency& operator-=(Currency other);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }

    friend constexpr bool operator==(Currency, Currency) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(Currency, Currency) noexcept = default;

private:
    std::int64_t m_count = 0;
};

} // namespace orvane
