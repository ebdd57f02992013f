#include "settings/frmSetup.h"

namespace orvane {

frmSetup::frmSetup(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmSetup"), registry, host)
{
}

void frmSetup::createControls(QWidget* client)
{
    m_txtModemPort = new TextBox(client, QStringLiteral("txtModemPort"));
}

void frmSetup::dropControls()
{
    m_txtModemPort = nullptr;
}

} // namespace orvane
