#include "reports/frmSalesReport.h"

namespace orvane {

frmSalesReport::frmSalesReport(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmSalesReport"), registry, host)
{
}

void frmSalesReport::createControls(QWidget* client)
{
    (void)client;
}

void frmSalesReport::dropControls() {}

} // namespace orvane
