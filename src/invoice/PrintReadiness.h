#pragma once

// When "&Print Invoice" may be pressed. Only finalizing enables it; everything that
// changes an amount the grand total adds up, or the discount choice, disables it until the
// invoice is finalized again, so what is printed and posted always agrees with the grand
// total shown. Every path of the invoice window that touches the print-ready panel goes
// through handle(); the window shows PrintEnabled on cmdInvoiceContinue and on the prepaid
// panel's "Accept/Continue", DeductEnabled on cmdAddDiscount and PrepaidShown on fraPrePaid.
namespace orvane {

struct PrintReadiness {
    enum class Event {
        WindowActivated,         // a new round of the invoice window
        PanelOpened,             // "Continue..........." into the print-ready panel
        Finalized,               // "&Finalize Invoice", invoice not prepaid
        FinalizedPrepaid,        // "&Finalize Invoice" of a prepaid invoice
        DiscountOptionClicked,   // any of the three discount options
        FlatDiscountChosen,      // after DiscountOptionClicked, for "Flat Rate Discount"
        ChargeChanged,           // shipping or additional charge set, entered or reset
        LinesChanged,            // the lines changed in any way: added, edited, moved,
                                 // deleted, loaded or cleared
        FlatDiscountDeducted,    // "Deduct Discount" accepted
        FlatDiscountRefused,     // "Deduct Discount" refused
        TotalsCleared,           // "Clear Totals/Addons - Redo"
        PrepaidCancelled,        // the prepaid panel's "Cancel"
    };

    bool PrintEnabled = false;
    bool DeductEnabled = true;
    bool PrepaidShown = false;

    void handle(Event event);
    // "Accept/Continue" of the prepaid panel prints only while printing is allowed.
    bool acceptEnabled() const { return PrintEnabled; }

    friend bool operator==(const PrintReadiness&, const PrintReadiness&) = default;
};

} // namespace orvane
