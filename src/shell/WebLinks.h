#pragma once

#include <QString>

// The routines of ApplicationRoutines that reach the desktop and the windows.
namespace orvane::ApplicationRoutines {

// Writes the address into Temp.url in the program folder as an Internet shortcut, then
// hands the address to the desktop's handler for web addresses. Returns at once, without
// learning whether a page opened. A file error writing Temp.url goes on to the caller.
// When no handler takes the address the user is told so.
void OpenWebPage(const QString& address);

// The supplier pages that the order-form entries of the main menu and the setup window
// open, one address each, kept here only.
enum class SupplierPage {
    LaserChecks,       // checks and envelopes for the check-writing program
    DepositSlips,      // laser deposit slips
    CopyPaper,         // letter-size copy paper
    PerforatedPaper,   // paper with a perforated remittance slip
    CarbonlessSets,    // two- and three-part carbonless invoice sets
    AddressLabels,     // laser address labels, 30 to a page
    ShippingLabels,    // inkjet shipping labels
};
QString SupplierAddress(SupplierPage page);

// The address of the user manual installed beside the program, as a file:// URL.
QString ManualAddress();

// Loads the partial-invoices window, then the catalogue window.
void LoadWorkForms();

} // namespace orvane::ApplicationRoutines
