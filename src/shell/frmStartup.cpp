#include "shell/frmStartup.h"

namespace orvane {

frmStartup::frmStartup(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmStartup"), registry, host)
{
}

void frmStartup::createControls(QWidget* client)
{
    (void)client;
}

void frmStartup::dropControls() {}

} // namespace orvane
