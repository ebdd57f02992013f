/*
 * Decides key by key what an entry box accepts, and tidies or checks whole values once they are
 * typed. A filter sees the box's text as it stood before the key, so it can judge only the next
 * character; FormatCurrencyBox judges the complete amount when the box is left. Digit and numeric
 * filters drop a key silently, while the others refuse through one shared helper that beeps, shows
 * a message and returns the 0 they pass on.
 */
#include "shell/KeyFilters.h"

#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"
#include "platform/host/Host.h"
#include "platform/values/Currency.h"
#include "platform/values/NumberText.h"
#include "platform/values/TypedNumber.h"
#include "shell/Program.h"

namespace orvane::KeyFilters {

namespace {
int refuseWithMessage(int keyAscii, QWidget& box)
{
    Host& host = program().host();
    host.beep();
    host.message(QStringLiteral("This character, (") + QChar(keyAscii)
                     + QStringLiteral(") is invalid for this field"),
                 QStringLiteral("Invalid Key entry"));
    // Direct, because the key was pressed in this box and no move away is under way, unlike in
    // FormatCurrencyBox.
    box.setFocus(Qt::OtherFocusReason);
    return 0;
}

bool isDigit(int keyAscii) { return keyAscii >= '0' && keyAscii <= '9'; }
} // namespace

int NumericKeyFilter(int keyAscii, const TextBox& box)
{
    if (keyAscii == KeyBackspace)
        return keyAscii;
    const QString text = box.Text();
    // An empty box drops "0" but takes ".", so a half is typed as ".5"; once "5" is there, "0"
    // passes and gives "50".
    if (keyAscii == '0' && text.isEmpty())
        return 0;
    if (keyAscii == '.' && text.contains(QLatin1Char('.')))
        return 0;
    return isDigit(keyAscii) || keyAscii == '.' ? keyAscii : 0;
}

int DigitKeyFilter(int keyAscii)
{
    return keyAscii == KeyBackspace || isDigit(keyAscii) ? keyAscii : 0;
}

int PunctuationKeyFilter(int keyAscii, TextBox& box)
{
    // The text before the key decides: after "12" even "/" passes, while after "Main" it is
    // refused.
    if (keyAscii == KeyBackspace || isNumber(box.Text()))
        return keyAscii;
    static const QString refused = QStringLiteral(",&.\\*/?");
    if (refused.contains(QChar(keyAscii)))
        return refuseWithMessage(keyAscii, box);
    return keyAscii;
}

int QuoteKeyFilter(int keyAscii, TextBox& box)
{
    return keyAscii == '"' ? refuseWithMessage(keyAscii, box) : keyAscii;
}

int QuoteKeyFilter(int keyAscii, ComboBox& box)
{
    return keyAscii == '"' ? refuseWithMessage(keyAscii, box) : keyAscii;
}

int RateKeyFilter(int keyAscii, ComboBox& box)
{
    // Codes below the space, backspace among them, pass here; the space itself is refused.
    if (keyAscii < ' ' || isDigit(keyAscii))
        return keyAscii;
    if (keyAscii == '.' && !box.Text().contains(QLatin1Char('.')))
        return keyAscii;
    return refuseWithMessage(keyAscii, box);
}

bool FormatCurrencyBox(TextBox& box)
{
    // The one check of typed money: a number whose grouping separators, if any, stand
    // where the locale puts them ("19,99" in en_US is none).
    if (const auto amount = parseTypedAmount(box.Text())) {
        box.setText(formatCurrency(*amount));
        return true;
    }
    program().host().beep();
    box.setText(QString());
    // Called as a box is left: the focus comes back once the move away is done.
    returnFocusLater(&box);
    return false;
}

QString BuildPersonName(const QString& title, const QString& first, const QString& middle,
                        const QString& last)
{
    // Each part before the last name brings its own separator, so "Mr", "", "J" and "Doe" give "Mr
    // J. Doe" without a double space.
    QString name;
    if (!title.trimmed().isEmpty())
        name += title.trimmed() + QLatin1Char(' ');
    if (!first.trimmed().isEmpty())
        name += first.trimmed() + QLatin1Char(' ');
    if (!middle.trimmed().isEmpty())
        name += middle.trimmed() + QStringLiteral(". ");
    name += last.trimmed();
    return name;
}

} // namespace orvane::KeyFilters
