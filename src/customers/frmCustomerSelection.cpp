#include "customers/frmCustomerSelection.h"

namespace orvane {

frmCustomerSelection::frmCustomerSelection(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmCustomerSelection"), registry, host)
{
}

void frmCustomerSelection::createControls(QWidget* client)
{
    (void)client;
}

void frmCustomerSelection::dropControls() {}

} // namespace orvane
