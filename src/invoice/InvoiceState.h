#pragma once

#include "invoice/NumbersInUse.h"
#include "invoice/ProductNames.h"

#include <QString>

namespace orvane {

// The invoicing variables the whole program shares.
struct InvoiceState {
    // The catalogue's item names through which posting decides which invoice lines become
    // sold-item records; the item sales report lists them. Rebuilt after every catalogue save.
    ProductNames SalesItems;
    // The invoice numbers the posting files and the partial files hold, through which a
    // number is checked before it is offered, saved or posted.
    NumbersInUse InUse;
    // Set while the invoice window holds an invoice resumed from a partial invoice, with
    // the data-file name of that partial file as the partial-invoices window listed it.
    bool ResumingPartialInvoice = false;
    QString ResumedPartialFile;
};

} // namespace orvane
