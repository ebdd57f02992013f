#include "shell/frmStartup.h"

namespace orvane {

frmStartup::frmStartup(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmStartup"), registry, host)
{
}

void frmStartup::createControls(QWidget* client)
{
    setCaption(QStringLiteral("Orvane Invoicer Main Menu"));
    m_dlgPrint = new CommonDialog(host(), client, QStringLiteral("dlgPrint"));
}

void frmStartup::dropControls()
{
    m_dlgPrint = nullptr;
}

} // namespace orvane
