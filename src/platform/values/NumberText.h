#pragma once

#include "platform/values/Currency.h"

#include <QLocale>
#include <QString>
#include <memory>
#include <optional>

namespace orvane {

// Reading and writing numbers as the user sees them. Every reader of a typed or stored
// number goes through here, so that the whole program agrees on what a number is.
// The locale defaults to QLocale(): the user's locale in the program, en_US in tests.

// True when the text, taken as a whole, reads as a number under the locale: digits with
// the locale's decimal separator and digit grouping, an optional sign before or after,
// or parentheses for a negative amount, the currency symbol before or after, an exponent
// ("1e3", "1d3"), blanks around any of these. An empty or blank text is not a number.
bool isNumber(const QString& text, const QLocale& locale = QLocale());

// An amount text read as money, by the same rules as isNumber(): "$1,234.50", "-$5.00",
// "($5.00)", " 12.5 ". Digits past the fourth decimal round to the nearest ten-thousandth,
// ties to even. Nothing when the text is not a number or the amount is out of range.
std::optional<Currency> parseAmount(const QString& text, const QLocale& locale = QLocale());

// A rate or quantity text read as its leading number, whatever the locale: blanks, tabs
// and line feeds are ignored wherever they stand, then an optional sign, digits with "."
// as the decimal point and an optional exponent; reading stops at the first other
// character, and a text without a leading number reads 0 ("12.5 Hrs" is 12.5, "1,234" is
// 1, "1 2" is 12). A number too large for a double raises error 6.
double leadingNumber(const QString& text);

// The text with every decimal digit, of whatever script, written as an ASCII digit; Qt's
// own readers do not take the digits that lie outside the Basic Multilingual Plane (Adlam,
// Chakma), which the locales of those scripts write.
QString withAsciiDigits(const QString& text);

// The amount as currency text in the locale: its symbol, grouping, number of decimals and
// negative form. The exact amount is rounded to those decimals half away from zero.
QString formatCurrency(Currency amount, const QLocale& locale = QLocale());

struct CurrencyShape;

// Currency texts exactly as formatCurrency makes them, for the many amounts of a listing:
// the locale's symbol, sign forms, decimals and digit grouping are read once, and the
// digits are written directly wherever that writing gives the locale's own text.
class CurrencyFormatter {
public:
    explicit CurrencyFormatter(const QLocale& locale = QLocale());
    ~CurrencyFormatter();
    QString text(Currency amount) const;
    // The amount as its text shows it: what reading text(amount) back as money gives,
    // worked out without the text (the amount rounded to the shown decimals).
    Currency shown(Currency amount) const;

private:
    std::shared_ptr<const CurrencyShape> m_shape;
};

} // namespace orvane
