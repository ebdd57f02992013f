#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The payment terms and the early-payment discount lists of the print-ready panel, what
// each terms entry means to the discount controls, and the two default files behind the
// panel's save buttons. The invoice window fills cboTerms, cboDiscount, cboDays and
// cboPrepaid from these lists, loads its default terms and carrier through the readers,
// and saves them through the writers; PrintReadyPanel applies the terms table.
namespace orvane {

// cboTerms, in order: four without a discount, six with one, and the entry a deducted
// flat discount chooses.
const QStringList& TermsList();
// cboDiscount (per cent) and cboDays.
const QStringList& DiscountRateList();
const QStringList& DiscountDaysList();
// cboPrepaid: the payment forms (the first two end in a blank, for the number behind).
const QStringList& PrepaidFormList();

// The terms entry chosen by a flat discount, " A Discount has been Applied".
constexpr int FlatDiscountTerms = 10;
// The first entry that offers a discount; entries from here to 9 do.
constexpr int FirstDiscountTerms = 4;

enum class DiscountChoice { None = 0, Flat = 1, Calculate = 2 };

// What choosing a terms entry sets: the discount option, "Apply to This Invoice", and the
// list indexes of the rate and the days (-1: left as they are).
struct TermsDiscount {
    DiscountChoice Choice;
    bool Apply;
    int RateIndex;
    int DaysIndex;
};
// The row of the terms table for an index; nothing for the flat-discount entry, which
// changes nothing. Any index below 4 (a typed text is -1) is a terms without a discount.
std::optional<TermsDiscount> TermsTable(int index);

// The index of the entry equal to the text (exactly, case and blanks too), or -1.
int TermsIndexOf(const QString& text);

// Data-file names of the default terms and carrier.
inline const QString TermsFile = QStringLiteral("/StatementTerms.txt");
inline const QString CarrierFile = QStringLiteral("/ShipVia.txt");

// StatementTerms.txt: the default terms, one Print line. An empty text is saved too.
void WriteDefaultTerms(const QString& terms);
// The file's first line whole; an empty file reads as empty; nothing when missing.
std::optional<QString> ReadDefaultTerms();

// ShipVia.txt: the default carrier, one Print line. An empty carrier is not saved (the
// result says whether it was).
bool WriteDefaultCarrier(const QString& carrier);
std::optional<QString> ReadDefaultCarrier();

} // namespace orvane
