#include "invoice/PrintReadiness.h"

namespace orvane {

void PrintReadiness::handle(Event event)
{
    switch (event) {
    case Event::WindowActivated:
        PrintEnabled = false;
        DeductEnabled = true;
        break;
    case Event::PanelOpened:
        DeductEnabled = true;
        break;
    case Event::Finalized:
        PrintEnabled = true;
        break;
    case Event::FinalizedPrepaid:
        PrintEnabled = true;
        PrepaidShown = true;
        break;
    case Event::DiscountOptionClicked:
    case Event::ChargeChanged:
    case Event::LinesChanged:
    case Event::TotalsCleared:
        PrintEnabled = false;
        break;
    case Event::FlatDiscountChosen:
        DeductEnabled = true;
        break;
    case Event::FlatDiscountDeducted:
        // The grand total is only brought up to date by the next finalize.
        PrintEnabled = false;
        DeductEnabled = false;
        break;
    case Event::FlatDiscountRefused:
        // The deduction worked the sub-total and taxes out again; finalize shows them.
        PrintEnabled = false;
        break;
    case Event::PrepaidCancelled:
        PrepaidShown = false;
        break;
    }
}

} // namespace orvane
