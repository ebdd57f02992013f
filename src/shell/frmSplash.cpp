#include "shell/frmSplash.h"

namespace orvane {

frmSplash::frmSplash(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmSplash"), registry, host)
{
}

void frmSplash::createControls(QWidget* client)
{
    (void)client;
}

void frmSplash::dropControls() {}

} // namespace orvane
