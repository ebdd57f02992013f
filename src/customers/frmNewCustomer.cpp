#include "customers/frmNewCustomer.h"

namespace orvane {

frmNewCustomer::frmNewCustomer(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmNewCustomer"), registry, host)
{
}

void frmNewCustomer::createControls(QWidget* client)
{
    (void)client;
}

void frmNewCustomer::dropControls() {}

} // namespace orvane
