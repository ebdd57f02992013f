#include "catalogue/frmServices.h"

namespace orvane {

frmServices::frmServices(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmServices"), registry, host)
{
}

void frmServices::createControls(QWidget* client)
{
    (void)client;
}

void frmServices::dropControls() {}

} // namespace orvane
