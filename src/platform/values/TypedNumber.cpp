#include "platform/values/TypedNumber.h"

#include <QList>

namespace orvane {

namespace {

// The sizes of the locale's digit groups: the last group before the decimal point and
// the groups in front of it (3 and 3 in en_US, 3 and 2 in en_IN), read off the locale's
// own text of a long number.
struct Grouping {
    qsizetype last = 3;
    qsizetype others = 3;
};

Grouping groupingOf(const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::DefaultNumberOptions);
    const QStringList groups =
        plain.toString(1234567890123LL).split(plain.groupSeparator(), Qt::SkipEmptyParts);
    Grouping grouping;
    if (groups.size() >= 2)
        grouping.last = groups.at(groups.size() - 1).size();
    if (groups.size() >= 3)
        grouping.others = groups.at(groups.size() - 2).size();
    else
        grouping.others = grouping.last;
    return grouping;
}

} // namespace

bool groupingAtPlaces(const QString& text, const QLocale& locale)
{
    const QString separator = locale.groupSeparator();
    if (separator.isEmpty())
        return true;
    // A locale that groups with a no-break space takes a plain blank in its place.
    const bool blankGroups = separator.at(0).isSpace();
    const auto separatorAt = [&](qsizetype pos) -> qsizetype {
        if (QStringView(text).mid(pos).startsWith(separator))
            return separator.size();
        return blankGroups && text.at(pos) == u' ' ? 1 : 0;
    };

    // The whole-number digits: from the first digit over digits and separators that stand
    // between digits, as the reader takes them.
    qsizetype pos = 0;
    while (pos < text.size() && !text.at(pos).isDigit())
        ++pos;
    QList<qsizetype> groups{0};
    while (pos < text.size()) {
        if (text.at(pos).isDigit()) {
            ++groups.back();
            ++pos;
            continue;
        }
        const qsizetype width = separatorAt(pos);
        if (width == 0 || pos + width >= text.size() || !text.at(pos + width).isDigit())
            break;
        groups.append(0);
        pos += width;
    }
    if (groups.size() == 1)
        return true;

    const Grouping grouping = groupingOf(locale);
    if (groups.back() != grouping.last)
        return false;
    for (qsizetype i = 1; i + 1 < groups.size(); ++i) {
        if (groups.at(i) != grouping.others)
            return false;
    }
    return groups.front() >= 1 && groups.front() <= grouping.others;
}

bool isTypedNumber(const QString& text, const QLocale& locale)
{
    return isNumber(text, locale) && groupingAtPlaces(text, locale);
}

std::optional<Currency> parseTypedAmount(const QString& text, const QLocale& locale)
{
    if (!groupingAtPlaces(text, locale))
        return std::nullopt;
    return parseAmount(text, locale);
}

} // namespace orvane
