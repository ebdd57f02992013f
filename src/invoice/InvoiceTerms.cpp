/*
 * Keeps the choice lists for payment terms, discounts and prepayment, turns a terms index into
 * discount settings, and stores two defaults as one-line files. The lists are tied together by
 * position alone: TermsTable answers with indexes into DiscountRateList and DiscountDaysList, so
 * reordering one of these lists changes what a terms entry sets. Both default files share one
 * helper for writing and one for reading.
 */
#include "invoice/InvoiceTerms.h"

#include "platform/files/FileTable.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"
#include "shell/VerifyDataRoutines.h"

namespace orvane {

namespace {


void writeOneLine(const QString& name, const QString& text)
{
    CommonDiskRoutines::ReplaceDataFile(name,
                                        [&](int number) { dataContext().files().print(number, text); });
}

// A missing file gives nothing, while an empty one gives an empty text because line is never
// filled. The closing is not limited to this file, so a caller must not hold another file of the
// table open across this call.
std::optional<QString> readFirstLine(const QString& name)
{
    if (!CommonDiskRoutines::FileExists(name))
        return std::nullopt;
    FileTable& files = dataContext().files();
    QString line;
    try {
        VerifyDataRoutines::OpenForInput(name);
        // The number is taken straight after the opening, before another opening can change it.
        const int number = dataContext().FileNumber;
        if (!files.eof(number))
            line = files.lineInput(number);
    } catch (...) {
        files.closeAll();
        throw;
    }
    files.closeAll();
    return line;
}

} // namespace

const QStringList& TermsList()
{
    static const QStringList list{
        QStringLiteral("Payment due in Full upon Receipt"),
        QStringLiteral("Payment due in Full within 10 Days"),
        QStringLiteral("Payment due in Full within 15 Days"),
        QStringLiteral("Payment due in Full within 30 Days"),
        QStringLiteral("Discount 1% in 10 days, Net 15 days"),
        QStringLiteral("Discount 2% in 10 days, Net 15 days"),
        QStringLiteral("Discount 1% in 10 days, Net 20 days"),
        QStringLiteral("Discount 2% in 10 days, Net 20 days"),
        QStringLiteral("Discount 1% in 10 days, Net 30 days"),
        QStringLiteral("Discount 2% in 10 days, Net 30 days"),
        QStringLiteral(" A Discount has been Applied"),
    };
    return list;
}

const QStringList& DiscountRateList()
{
    // The rates stand twice, with a point and with a comma; the indexes TermsTable gives, 1 and 3,
    // fall in the half with the point.
    static const QStringList list{
        QStringLiteral("0.0"), QStringLiteral("1.0"), QStringLiteral("1.5"), QStringLiteral("2.0"),
        QStringLiteral("0,0"), QStringLiteral("1,0"), QStringLiteral("1,5"), QStringLiteral("2,0"),
    };
    return list;
}

const QStringList& DiscountDaysList()
{
    static const QStringList list{QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("15"),
                                  QStringLiteral("20"), QStringLiteral("30")};
    return list;
}

const QStringList& PrepaidFormList()
{
    static const QStringList list{QStringLiteral("Check # "), QStringLiteral("Credit Card # "),
                                  QStringLiteral("Cash")};
    return list;
}

std::optional<TermsDiscount> TermsTable(int index)
{
    // This test has to come first: 10 passes the range test below and, being even, would be taken
    // for a 1 % offer.
    if (index == FlatDiscountTerms)
        return std::nullopt;
    if (index < FirstDiscountTerms || index > FlatDiscountTerms)
        return TermsDiscount{DiscountChoice::None, false, -1, -1};
    // The even entries offer 1 %, the odd ones 2 %; all of them within 10 days.
    const int rate = index % 2 == 0 ? 1 : 3;
    // Entry 5, "Discount 2% in 10 days, Net 15 days", is odd and gives rate index 3, "2.0"; days
    // index 1 is "10".
    return TermsDiscount{DiscountChoice::Calculate, true, rate, 1};
}

// The leading blank of the last entry counts: without it the text gives -1, which TermsTable takes
// as terms without a discount.
int TermsIndexOf(const QString& text) { return int(TermsList().indexOf(text)); }

void WriteDefaultTerms(const QString& terms) { writeOneLine(TermsFile, terms); }

std::optional<QString> ReadDefaultTerms() { return readFirstLine(TermsFile); }

bool WriteDefaultCarrier(const QString& carrier)
{
    // Refused before the file is touched, so the earlier default carrier stays.
    if (carrier.isEmpty())
        return false;
    writeOneLine(CarrierFile, carrier);
    return true;
}

std::optional<QString> ReadDefaultCarrier() { return readFirstLine(CarrierFile); }

} // namespace orvane
