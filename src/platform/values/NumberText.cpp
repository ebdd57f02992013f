#include "platform/values/NumberText.h"

#include "platform/RuntimeError.h"

#include <QByteArray>
#include <QStringView>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <memory>
#include <optional>
#include <vector>

namespace orvane {

namespace {

// Exponents beyond this make every non-zero number overflow or vanish anyway; the cap
// keeps the exponent arithmetic far from the integer limits.
constexpr long long ExponentCap = 100000000;

// A number as it was written: its digits (Latin, leading zeros kept), how many of them
// stand after the decimal point, and the written exponent.
struct DecimalText {
    bool negative = false;
    QByteArray digits;
    qsizetype fractionDigits = 0;
    long long exponent = 0;
};

// Blanks, and the invisible marks that set the direction of the text (U+200E, U+200F,
// U+061C and the other format characters) that many locales put around signs and symbols.
bool isFormatMark(QChar c)
{
    return c.category() == QChar::Other_Format;
}

bool isBlank(QChar c)
{
    return c.isSpace() || isFormatMark(c);
}

// A locale's sign, symbol or separator as the reader matches it: its marks are skipped
// with the blanks, so they are no part of the token.
QString withoutMarks(QString token)
{
    token.removeIf(isFormatMark);
    return token;
}

class Scanner {
public:
    Scanner(QStringView text, const QLocale& locale)
        : m_text(text), m_decimal(withoutMarks(locale.decimalPoint())),
          m_group(withoutMarks(locale.groupSeparator())),
          m_symbol(withoutMarks(locale.currencySymbol(QLocale::CurrencySymbol))),
          m_isoCode(locale.currencySymbol(QLocale::CurrencyIsoCode)),
          m_minus(withoutMarks(locale.negativeSign())), m_plus(withoutMarks(locale.positiveSign()))
    {
    }

    std::optional<DecimalText> scan()
    {
        DecimalText number;
        bool sign = false, symbol = false, openParen = false, closedParen = false;

        // Before the digits: sign, currency symbol and an opening parenthesis, any order.
        for (;;) {
            skipBlanks();
            if (!symbol && takeSymbol()) {
                symbol = true;
            } else if (!sign && !openParen && takeSign(number.negative)) {
                sign = true;
            } else if (!sign && !openParen && take(u"(")) {
                openParen = true;
            } else {
                break;
            }
        }

        if (!scanDigits(number))
            return std::nullopt;
        scanExponent(number);

        // After the digits: the symbol, a sign or the closing parenthesis.
        for (;;) {
            skipBlanks();
            if (atEnd())
                break;
            if (!symbol && takeSymbol()) {
                symbol = true;
            } else if (!sign && !openParen && takeSign(number.negative)) {
                sign = true;
            } else if (openParen && !closedParen && take(u")")) {
                closedParen = true;
            } else {
                return std::nullopt;
            }
        }
        if (openParen != closedParen)
            return std::nullopt;
        if (openParen)
            number.negative = true;
        return number;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }

    void skipBlanks()
    {
        while (!atEnd() && isBlank(m_text[m_pos]))
            ++m_pos;
    }

    bool take(QStringView token)
    {
        if (token.isEmpty() || !m_text.mid(m_pos).startsWith(token))
            return false;
        m_pos += token.size();
        return true;
    }

    // The currency symbol, or the currency's code where the locale writes that instead.
    bool takeSymbol() { return take(m_symbol) || take(m_isoCode); }

    bool takeSign(bool& negative)
    {
        if (take(u"-") || take(m_minus)) {
            negative = true;
            return true;
        }
        return take(u"+") || take(m_plus);
    }

    bool digitAt(qsizetype pos) const
    {
        return pos < m_text.size() && m_text[pos].isDigit();
    }

    // A group separator counts only between digits. Where the locale groups with a
    // no-break space, a plain blank typed in its place is taken as one too.
    bool takeGroupSeparator()
    {
        const qsizetype start = m_pos;
        const bool blankGroups = !m_group.isEmpty() && isBlank(m_group[0]);
        if ((take(m_group) || (blankGroups && take(u" "))) && digitAt(m_pos))
            return true;
        m_pos = start;
        return false;
    }

    bool scanDigits(DecimalText& number)
    {
        bool any = false;
        while (!atEnd()) {
            if (digitAt(m_pos)) {
                number.digits.append(char('0' + m_text[m_pos].digitValue()));
                ++m_pos;
                any = true;
            } else if (!any || !takeGroupSeparator()) {
                break;
            }
        }
        if (take(m_decimal)) {
            while (digitAt(m_pos)) {
                number.digits.append(char('0' + m_text[m_pos].digitValue()));
                ++number.fractionDigits;
                ++m_pos;
                any = true;
            }
        }
        return any;
    }

    void scanExponent(DecimalText& number)
    {
        if (atEnd())
            return;
        const QChar marker = m_text[m_pos].toLower();
        if (marker != u'e' && marker != u'd')
            return;
        qsizetype pos = m_pos + 1;
        bool negative = false;
        if (pos < m_text.size() && (m_text[pos] == u'-' || m_text[pos] == u'+')) {
            negative = m_text[pos] == u'-';
            ++pos;
        }
        if (!digitAt(pos))
            return; // not an exponent: let the symbol or suffix reading decide
        long long exponent = 0;
        while (digitAt(pos)) {
            if (exponent < ExponentCap)
                exponent = exponent * 10 + m_text[pos].digitValue();
            ++pos;
        }
        number.exponent = negative ? -exponent : exponent;
        m_pos = pos;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    QString m_decimal, m_group, m_symbol, m_isoCode, m_minus, m_plus;
};

std::optional<DecimalText> scanNumber(const QString& text, const QLocale& locale)
{
    return Scanner(withAsciiDigits(text), locale).scan();
}

// The C library reads doubles correctly rounded, but with the decimal point of the
// process locale, which Qt sets from the environment: read in the C locale instead.
double readAsciiDouble(const QByteArray& ascii)
{
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    return strtod_l(ascii.constData(), nullptr, cLocale);
}

double toDouble(const DecimalText& number)
{
    QByteArray ascii;
    if (number.negative)
        ascii.append('-');
    ascii.append(number.digits);
    ascii.append('e');
    ascii.append(QByteArray::number(number.exponent - number.fractionDigits));
    return readAsciiDouble(ascii);
}

std::optional<Currency> toCurrency(const DecimalText& number)
{
    QByteArrayView digits(number.digits);
    while (!digits.isEmpty() && digits.front() == '0')
        digits = digits.sliced(1);
    if (digits.isEmpty())
        return Currency();

    // Places to move the decimal point so that the digits count ten-thousandths.
    const long long shift = number.exponent - number.fractionDigits + 4;
    const qsizetype kept = shift >= 0 ? digits.size()
                                      : std::max<long long>(0, digits.size() + shift);
    std::uint64_t magnitude = 0;
    for (qsizetype i = 0; i < kept; ++i) {
        if (__builtin_mul_overflow(magnitude, 10u, &magnitude)
            || __builtin_add_overflow(magnitude, std::uint64_t(digits[i] - '0'), &magnitude))
            return std::nullopt;
    }
    if (shift > 0) {
        for (long long i = 0; i < shift; ++i) {
            if (__builtin_mul_overflow(magnitude, 10u, &magnitude))
                return std::nullopt;
        }
    } else if (kept < digits.size() && digits.size() + shift >= 0) {
        // Round the dropped digits off: to nearest, ties to even.
        const char first = digits[kept];
        bool restNonZero = false;
        for (qsizetype i = kept + 1; i < digits.size() && !restNonZero; ++i)
            restNonZero = digits[i] != '0';
        const bool up = first > '5' || (first == '5' && (restNonZero || magnitude % 2 == 1));
        if (up && __builtin_add_overflow(magnitude, 1u, &magnitude))
            return std::nullopt;
    }

    constexpr std::uint64_t top = std::uint64_t(INT64_MAX);
    if (magnitude > top + (number.negative ? 1 : 0))
        return std::nullopt;
    const std::int64_t count = number.negative ? std::int64_t(0 - magnitude)
                                               : std::int64_t(magnitude);
    return Currency::fromTenThousandths(count);
}

} // namespace

QString withAsciiDigits(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size()
                          && text[i + 1].isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        if (QChar::isDigit(c)) {
            result += QChar(u'0' + QChar::digitValue(c));
        } else {
            result += text[i];
            if (pair)
                result += text[i + 1];
        }
        if (pair)
            ++i;
    }
    return result;
}

bool isNumber(const QString& text, const QLocale& locale)
{
    const auto number = scanNumber(text, locale);
    return number && std::isfinite(toDouble(*number));
}

std::optional<Currency> parseAmount(const QString& text, const QLocale& locale)
{
    const auto number = scanNumber(text, locale);
    if (!number)
        return std::nullopt;
    return toCurrency(*number);
}

double leadingNumber(const QString& text)
{
    // Blanks, tabs and line feeds are skipped everywhere, as the original's reader did.
    auto skipped = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; };
    QByteArray ascii;
    qsizetype pos = 0;
    const qsizetype size = text.size();
    auto next = [&]() {
        while (pos < size && skipped(text[pos]))
            ++pos;
        return pos < size ? text[pos] : QChar();
    };
    auto isAsciiDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };

    QChar c = next();
    if (c == u'-' || c == u'+') {
        ascii.append(char(c.unicode()));
        ++pos;
        c = next();
    }
    bool anyDigit = false, point = false;
    for (;; c = next()) {
        if (isAsciiDigit(c)) {
            anyDigit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        ascii.append(char(c.unicode()));
        ++pos;
    }
    if (!anyDigit)
        return 0.0;

    if (c.toLower() == u'e' || c.toLower() == u'd') {
        const qsizetype markerPos = pos;
        ++pos;
        QByteArray exponent("e");
        QChar s = next();
        if (s == u'-' || s == u'+') {
            exponent.append(char(s.unicode()));
            ++pos;
            s = next();
        }
        if (isAsciiDigit(s)) {
            while (isAsciiDigit(s)) {
                exponent.append(char(s.unicode()));
                ++pos;
                s = next();
            }
            ascii.append(exponent);
        } else {
            pos = markerPos;
        }
    }

    const double value = readAsciiDouble(ascii);
    if (!std::isfinite(value))
        throw RuntimeError(RuntimeError::Overflow);
    return value == 0.0 ? 0.0 : value; // no negative zero
}

// What a locale's currency text looks like around its digits, worked out once per locale:
// asking the locale is slow, and lists format hundreds of amounts at a time.
struct CurrencyShape {
    QLocale locale;
    int decimals = 0;
    std::uint64_t divisor = 1;   // ten-thousandths in one unit of the last decimal shown
    std::uint64_t unit = 1;      // 10 to the power of decimals
    QString point;
    QString zeroDigit;
    bool patterned = false;   // the digits were found inside the locale's own pattern
    QString prefix[2], suffix[2];   // [0] positive, [1] negative
    // The whole units written digit by digit, with the locale's grouping, once that writing
    // has been found to match the locale's own; otherwise the locale writes them.
    bool digitsWritten = false;
    char16_t zero = u'0';
    QString group;
    int firstGroup = 0, higherGroups = 0;   // digits in the last group and in the others
    int groupedFrom = 0;                    // the fewest digits that take a separator
};

namespace {

constexpr std::uint64_t powerOfTen(int exponent)
{
    std::uint64_t value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// The digits of an amount's whole units, the digit of 10^i at i.
struct WholeDigits {
    char16_t digits[20];
    int count = 0;

    WholeDigits(char16_t zero, std::uint64_t whole)
    {
        do {
            digits[count++] = char16_t(zero + whole % 10);
            whole /= 10;
        } while (whole != 0);
    }
};

// How many group separators the locale's grouping puts among that many digits: one after
// the digit of 10^firstGroup and after every higherGroups digits from there.
int separatorsAmong(const CurrencyShape& shape, int count)
{
    if (shape.higherGroups <= 0 || count < shape.groupedFrom || count - 1 < shape.firstGroup)
        return 0;
    return (count - 1 - shape.firstGroup) / shape.higherGroups + 1;
}

qsizetype wholeUnitsLength(const CurrencyShape& shape, const WholeDigits& whole)
{
    return whole.count + separatorsAmong(shape, whole.count) * shape.group.size();
}

// Writes the digits, most significant first, with the separators; returns the end.
QChar* writeWholeUnits(QChar* out, const CurrencyShape& shape, const WholeDigits& whole)
{
    const bool grouped = separatorsAmong(shape, whole.count) > 0;
    for (int i = whole.count - 1; i >= 0; --i) {
        *out++ = QChar(whole.digits[i]);
        if (grouped && i >= shape.firstGroup && (i - shape.firstGroup) % shape.higherGroups == 0)
            out = std::copy(shape.group.cbegin(), shape.group.cend(), out);
    }
    return out;
}

QString wholeUnitsText(const CurrencyShape& shape, std::uint64_t value)
{
    const WholeDigits whole(shape.zero, value);
    QString text(wholeUnitsLength(shape, whole), Qt::Uninitialized);
    writeWholeUnits(text.data(), shape, whole);
    return text;
}

// Learns the locale's digit grouping from its own text of a long number, and keeps it only
// when our writing then gives the locale's text for numbers of every length.
void learnGrouping(CurrencyShape& shape)
{
    if (shape.zeroDigit.size() != 1)
        return;
    shape.zero = shape.zeroDigit[0].unicode();
    const auto isDigit = [&](QChar c) { return unsigned(c.unicode()) - unsigned(shape.zero) < 10u; };
    const QString sample = shape.locale.toString(qulonglong(1234567890123456789ULL));
    // The runs of digits from the right, and the one text that separates them.
    std::vector<int> runs;
    QString separator;
    for (qsizetype i = sample.size(); i > 0;) {
        qsizetype start = i;
        while (start > 0 && isDigit(sample[start - 1]))
            --start;
        if (start == i)
            return;
        runs.push_back(int(i - start));
        if (start == 0)
            break;
        qsizetype before = start;
        while (before > 0 && !isDigit(sample[before - 1]))
            --before;
        if (before == 0)
            return;
        const QString between = sample.mid(before, start - before);
        if (separator.isEmpty())
            separator = between;
        else if (between != separator)
            return;
        i = before;
    }
    CurrencyShape grouping = shape;
    if (runs.size() > 1) {
        grouping.group = separator;
        grouping.firstGroup = runs[0];
        grouping.higherGroups = runs[1];
        grouping.groupedFrom = 20;
        for (int digits = 1; digits <= 19; ++digits) {
            if (shape.locale.toString(qulonglong(powerOfTen(digits - 1))).size() > digits) {
                grouping.groupedFrom = digits;
                break;
            }
        }
    }
    grouping.digitsWritten = true;
    const auto agrees = [&](std::uint64_t value) {
        return wholeUnitsText(grouping, value) == shape.locale.toString(qulonglong(value));
    };
    if (!agrees(1234567890123456789ULL) || !agrees(UINT64_MAX))
        return;
    for (int digits = 1; digits <= 19; ++digits) {
        if (!agrees(powerOfTen(digits - 1)) || !agrees(powerOfTen(digits) - 1))
            return;
    }
    shape = std::move(grouping);
}

std::shared_ptr<const CurrencyShape> shapeOf(const QLocale& locale)
{
    auto shape = std::make_shared<CurrencyShape>();
    shape->locale = locale;
    // The locale's number of currency decimals is not public; its own text of zero shows it.
    const QString zero = withAsciiDigits(locale.toCurrencyString(0.0));
    // The point that follows a zero digit, not one inside the symbol ("B/.", "NAf.").
    const QString zeroPoint = QLatin1Char('0') + locale.decimalPoint();
    int decimals = 0;
    if (const qsizetype at = zero.indexOf(zeroPoint); at >= 0) {
        for (qsizetype i = at + zeroPoint.size(); i < zero.size() && zero[i] == u'0'; ++i)
            ++decimals;
    }
    shape->decimals = std::min(decimals, 4);
    shape->divisor = powerOfTen(4 - shape->decimals);
    shape->unit = powerOfTen(shape->decimals);
    shape->point = locale.decimalPoint();
    shape->zeroDigit = locale.zeroDigit();
    // The locale's pattern (symbol place, negative form) around our exact digits.
    const QString one = locale.toString(1.0, 'f', shape->decimals);
    shape->patterned = true;
    for (int negative = 0; negative < 2; ++negative) {
        const QString pattern =
            locale.toCurrencyString(negative ? -1.0 : 1.0, QString(), shape->decimals);
        const qsizetype at = pattern.indexOf(one);
        if (at < 0) {
            shape->patterned = false;
            break;
        }
        shape->prefix[negative] = pattern.left(at);
        shape->suffix[negative] = pattern.mid(at + one.size());
    }
    if (shape->patterned)
        learnGrouping(*shape);
    return shape;
}

const std::shared_ptr<const CurrencyShape>& currencyShape(const QLocale& locale)
{
    thread_local std::shared_ptr<const CurrencyShape> cached;
    if (!cached || !(cached->locale == locale))
        cached = shapeOf(locale);
    return cached;
}

// The amount's magnitude in units of the last decimal shown, rounded half away from zero;
// but never past the ends of the range, so that the text of every amount reads back
// ("922,337,203,685,477" with no decimals).
std::uint64_t shownMagnitude(const CurrencyShape& shape, std::int64_t count)
{
    const std::uint64_t magnitude = count < 0 ? 0 - std::uint64_t(count) : std::uint64_t(count);
    std::uint64_t rounded = magnitude / shape.divisor;
    const std::uint64_t limit = count < 0 ? std::uint64_t(INT64_MAX) + 1 : std::uint64_t(INT64_MAX);
    if ((magnitude % shape.divisor) * 2 >= shape.divisor && (rounded + 1) <= limit / shape.divisor)
        ++rounded;
    return rounded;
}

QString currencyText(const CurrencyShape& shape, Currency amount)
{
    const std::int64_t count = amount.tenThousandths();
    const std::uint64_t rounded = shownMagnitude(shape, count);
    const bool negative = count < 0 && rounded != 0;
    if (!shape.patterned)
        return shape.locale.toCurrencyString(amount.toDouble(), QString(), shape.decimals);

    const QString& prefix = shape.prefix[negative];
    const QString& suffix = shape.suffix[negative];
    if (shape.digitsWritten) {
        // The text's length is known beforehand: it is written straight into its string.
        const WholeDigits whole(shape.zero, rounded / shape.unit);
        const qsizetype fractionLength = shape.decimals > 0 ? shape.point.size() + shape.decimals : 0;
        QString text(prefix.size() + wholeUnitsLength(shape, whole) + fractionLength + suffix.size(),
                     Qt::Uninitialized);
        QChar* out = std::copy(prefix.cbegin(), prefix.cend(), text.data());
        out = writeWholeUnits(out, shape, whole);
        if (shape.decimals > 0) {
            out = std::copy(shape.point.cbegin(), shape.point.cend(), out);
            std::uint64_t fraction = rounded % shape.unit;
            for (std::uint64_t place = shape.unit / 10; place > 0; place /= 10) {
                *out++ = QChar(char16_t(shape.zero + fraction / place));
                fraction %= place;
            }
        }
        std::copy(suffix.cbegin(), suffix.cend(), out);
        return text;
    }
    QString text = prefix + shape.locale.toString(qulonglong(rounded / shape.unit));
    if (shape.decimals > 0) {
        text += shape.point;
        std::uint64_t fraction = rounded % shape.unit;
        for (std::uint64_t place = shape.unit / 10; place > 0; place /= 10) {
            const int digit = int(fraction / place);
            if (shape.zeroDigit.size() == 1)
                text += QChar(char16_t(shape.zeroDigit[0].unicode() + digit));
            else
                text += shape.locale.toString(digit);
            fraction %= place;
        }
    }
    text += suffix;
    return text;
}

} // namespace

QString formatCurrency(Currency amount, const QLocale& locale)
{
    return currencyText(*currencyShape(locale), amount);
}

CurrencyFormatter::CurrencyFormatter(const QLocale& locale) : m_shape(currencyShape(locale)) {}

CurrencyFormatter::~CurrencyFormatter() = default;

QString CurrencyFormatter::text(Currency amount) const { return currencyText(*m_shape, amount); }

Currency CurrencyFormatter::shown(Currency amount) const
{
    if (!m_shape->patterned)
        return parseAmount(text(amount), m_shape->locale).value_or(amount);
    const std::int64_t count = amount.tenThousandths();
    const std::uint64_t magnitude = shownMagnitude(*m_shape, count) * m_shape->divisor;
    return Currency::fromTenThousandths(count < 0 ? std::int64_t(0 - magnitude)
                                                  : std::int64_t(magnitude));
}

} // namespace orvane
