#pragma once

#include "platform/values/Currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace orvane {

// One line of an invoice: its six cells exactly as the invoice grid shows them and the
// invoice files store them. A line has no kind field; its kind shows only in its cells.
struct InvoiceLine {
    QString Quantity;     // as typed; hours and " Hrs" for labour; empty for a service
    QString Description;
    QString ServiceDate;  // the short date, or empty
    QString UnitPrice;    // currency text
    QString Extension;    // currency text
    QString TaxFlag;      // exactly "True" or "False"

    static constexpr int Cells = 6;
    QString cell(int column) const;
    void setCell(int column, const QString& text);

    bool isLabour() const;    // the quantity holds "Hrs"
    bool isService() const;   // the quantity is empty
    bool taxable() const { return TaxFlag == QLatin1String("True"); }

    // Typed readers of the cells, in the user's locale: an amount that is not money reads
    // as zero; a quantity reads as its leading number ("2.5 Hrs" is 2.5, "" is 0).
    Currency extension() const;
    Currency unitPrice() const;
    double quantity() const;
    QDate serviceDate() const;   // null when empty or not a date

    friend bool operator==(const InvoiceLine&, const InvoiceLine&) = default;
};

// The sold-to and ship-to blocks: name, street, second address line, city (or third
// line), state (blank in the international layout), postal code (or fourth line).
using AddressBlock = std::array<QString, 6>;

// The texts of the summary boxes, as shown (currency text each).
struct InvoiceTotalsText {
    QString Total, Tax, Tax2, GrandTotal, Ship, Misc, Discount;
    friend bool operator==(const InvoiceTotalsText&, const InvoiceTotalsText&) = default;
};

// An invoice as a value: what the invoice window shows, and what the totals, printing,
// posting, the partial and completed invoice files, templates and the reprint take.
// The invoice window moves it to and from its grid and boxes; nothing else needs the
// window to read an invoice.
struct InvoiceDocument {
    static constexpr int MaxLines = 100;

    // ---- Header ----
    QString InvoiceNo;       // the text of the invoice-number box
    QString AcctNo;          // the account number as shown
    AddressBlock SoldTo;
    AddressBlock ShipTo;
    QString Attention;       // the attention line
    QString Reference;       // the customer's reference, such as an order number
    QString Carrier;         // the shipping carrier, as shown
    QDate ShipDate;
    QDate WrittenDate;       // the date a stored invoice was written (line 4 of its file)
    bool PrintShipTo = false;
    bool AddMemo = false;
    bool TaxExempt = false;
    bool SecondTax = false;
    bool ApplyVolumePricing = false;
    bool PackingList = false;
    bool Prepaid = false;
    QString Terms;           // the payment terms, as shown
    QString PrepaidAmount;   // the prepaid panel's amount text
    QString PaymentForm;     // the prepaid panel's payment form

    // ---- Lines (at most MaxLines) ----
    std::vector<InvoiceLine> Lines;
    bool canAddLine() const { return int(Lines.size()) < MaxLines; }

    // ---- Amounts ----
    Currency Total, TaxableTotal, Tax, Tax2, Ship, Misc, Discount, FlatDiscount, GrandTotal;
    InvoiceTotalsText TotalsText;

    friend bool operator==(const InvoiceDocument&, const InvoiceDocument&) = default;
};

} // namespace orvane
