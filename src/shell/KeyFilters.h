#pragma once

#include <QString>

namespace orvane {
class ComboBox;
class TextBox;
}

// The key filters of the entry boxes and the small text helpers beside them. A filter gets
// the key code of a key press before the box changes and returns the code to keep, or 0 to
// drop the key; the boxes call them from their KeyPress handlers (and so for pasted text).
namespace orvane::KeyFilters {

constexpr int KeyBackspace = 8;

// Digits and one "." (no leading zero); everything else dropped silently.
int NumericKeyFilter(int keyAscii, const TextBox& box);
// Digits only.
int DigitKeyFilter(int keyAscii);
// Refuses , & . \ * / ? with a message while the box's text is not a number.
int PunctuationKeyFilter(int keyAscii, TextBox& box);
// Refuses the double quote with a message.
int QuoteKeyFilter(int keyAscii, TextBox& box);
// The same for the typed text of a combo box.
int QuoteKeyFilter(int keyAscii, ComboBox& box);
// A tax rate as the rate reader takes it: digits and one "." pass (and keys that type no
// character); anything else is refused with the message.
int RateKeyFilter(int keyAscii, ComboBox& box);

// The check of every box where money is typed: shows the box's number as currency; a box
// that holds no number as a person types one (parseTypedAmount: grouping separators out of
// place, as in "19,99" in en_US, make none) is emptied, with a beep and the focus back in
// it once the focus has left, and the answer is false.
bool FormatCurrencyBox(TextBox& box);

// "Title First M. Last", each part trimmed and left out when empty.
QString BuildPersonName(const QString& title, const QString& first, const QString& middle,
                        const QString& last);

} // namespace orvane::KeyFilters
