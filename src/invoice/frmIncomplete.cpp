#include "invoice/frmIncomplete.h"

namespace orvane {

frmIncomplete::frmIncomplete(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmIncomplete"), registry, host)
{
}

void frmIncomplete::createControls(QWidget* client)
{
    (void)client;
}

void frmIncomplete::dropControls() {}

} // namespace orvane
