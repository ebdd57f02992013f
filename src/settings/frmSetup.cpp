#include "settings/frmSetup.h"

namespace orvane {

frmSetup::frmSetup(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmSetup"), registry, host)
{
}

void frmSetup::createControls(QWidget* client)
{
    (void)client;
}

void frmSetup::dropControls() {}

} // namespace orvane
