#pragma once

#include "platform/values/NumberText.h"

namespace orvane {

// Numbers as a person types them. The readers of NumberText take any digit grouping, as
// stored texts need; a typed amount must also have its grouping separators where the
// locale puts them, or a comma typed for a decimal point ("19,99" in en_US) would read a
// hundred times too high.

// True when every grouping separator among the whole-number digits stands at a group
// boundary of the locale ("1,999.00", "1,999", "12,345,678" in en_US; not "19,99" nor
// "1,99,999"). A text without separators is always laid out rightly.
bool groupingAtPlaces(const QString& text, const QLocale& locale = QLocale());

// isNumber() and parseAmount() for a text the user typed: also false (nothing) when the
// grouping separators stand out of place.
bool isTypedNumber(const QString& text, const QLocale& locale = QLocale());
std::optional<Currency> parseTypedAmount(const QString& text, const QLocale& locale = QLocale());

} // namespace orvane
