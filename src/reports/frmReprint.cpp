#include "reports/frmReprint.h"

namespace orvane {

frmReprint::frmReprint(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmReprint"), registry, host)
{
}

void frmReprint::createControls(QWidget* client)
{
    (void)client;
}

void frmReprint::dropControls() {}

} // namespace orvane
