#pragma once

#include "invoice/ProductNames.h"

#include <QString>

namespace orvane {

// The invoicing variables the whole program shares.
struct InvoiceState {
    // The catalogue's item names through which posting decides which invoice lines become
    // sold-item records; the item sales report lists them. Rebuilt after every catalogue save.
    ProductNames SalesItems;
    // Set while the invoice window holds an invoice resumed from a partial invoice, with
    // the data-file name of that partial file as the partial-invoices window listed it.
    bool ResumingPartialInvoice = false;
    QString ResumedPartialFile;
};

} // namespace orvane
