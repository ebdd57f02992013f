#include "reports/frmSalesReport.h"

#include "platform/RuntimeError.h"
#include "invoice/InvoiceState.h"
#include "shell/DataContext.h"

namespace orvane {

frmSalesReport::frmSalesReport(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmSalesReport"), registry, host)
{
}

void frmSalesReport::createControls(QWidget* client)
{
    (void)client;
}

void frmSalesReport::Form_Load()
{
    // The product list is built when start-up loads the window. A catalogue file that
    // cannot be read leaves it empty here; posting reads the files again and says why.
    try {
        dataContext().invoice().SalesItems.rebuild();
    } catch (const RuntimeError&) {
    }
}

} // namespace orvane
