#include "invoice/frmInvoice.h"

namespace orvane {

frmInvoice::frmInvoice(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmInvoice"), registry, host)
{
}

void frmInvoice::createControls(QWidget* client)
{
    (void)client;
}

void frmInvoice::dropControls() {}

} // namespace orvane
