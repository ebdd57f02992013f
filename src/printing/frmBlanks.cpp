#include "printing/frmBlanks.h"

namespace orvane {

frmBlanks::frmBlanks(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmBlanks"), registry, host)
{
}

void frmBlanks::createControls(QWidget* client)
{
    (void)client;
}

void frmBlanks::dropControls() {}

} // namespace orvane
