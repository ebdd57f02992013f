#include "customers/frmDialer.h"

namespace orvane {

frmDialer::frmDialer(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmDialer"), registry, host)
{
}

void frmDialer::createControls(QWidget* client)
{
    (void)client;
}

void frmDialer::dropControls() {}

} // namespace orvane
