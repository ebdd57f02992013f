/*
 * Checks invoice numbers, account numbers and volume prices from the arguments alone, keeping no
 * state. An empty optional carries the outcome: acceptance in accountNumberRefusal(), no usable
 * value in the others.
 */
#include "invoice/InvoiceRules.h"

#include "platform/files/SafeName.h"

#include <cmath>

namespace orvane::InvoiceRules {

std::optional<QString> accountNumberRefusal(const QString& acctNo, const QString& whatToDo)
{
    if (isSafeFileName(acctNo))
        return std::nullopt;
    return unsafeFileNameMessage(QStringLiteral("account number")) + QStringLiteral("\r\n\r\n") + whatToDo;
}

std::optional<qint32> nextInvoiceNumber(std::optional<double> stored, int year)
{
    const QString y = QString::number(year);
    const qint32 first = (y + QStringLiteral("0001")).toInt();
    if (!stored)
        return first;
    const double number = std::nearbyint(*stored);
    if (number == 0)
        return (y + QStringLiteral("0000")).toInt();
    // Must come before the cast to qint32, which cannot hold such a number; infinity also ends
    // here.
    if (number > MaxInvoiceNumber)
        return std::nullopt;
    // Compared as text, character by character: 5 stays 5, 123 starts the year again, and
    // so does a negative number ("-" sorts below every digit).
    if (number < 0 || QString::number(qint32(number)).left(4) < y)
        return first;
    // For 2024, a stored 20240017 comes back unchanged, with nothing added, while 20239999 has
    // already given 20240001 above.
    return qint32(number);
}

std::optional<qint32> invoiceNumberFromText(const QString& text)
{
    // Ten digits fit 64 bits, so toLongLong() cannot overflow; "9999999999" gets through here and
    // is refused by the range test below.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const qint64 number = text.toLongLong();
    if (number < 1 || number > MaxInvoiceNumber)
        return std::nullopt;
    return qint32(number);
}

std::optional<Currency> volumePrice(int position, double unitsSold,
                                    const std::vector<Currency>& prices,
                                    const std::vector<qint32>& units)
{
    const std::size_t n = std::size_t(position + 1);
    if (position < 0 || n >= prices.size() || n >= units.size())
        return std::nullopt;
    // Position 0 looks at element 1: with 10 units there, 12 sold get its price and 9 get none.
    if (units[n] == 0 || unitsSold < double(units[n]))
        return std::nullopt;
    return prices[n];
}

} // namespace orvane::InvoiceRules
