#include "shell/WebLinks.h"

#include "platform/files/FileTable.h"
#include "platform/host/Host.h"
#include "shell/AppIdentity.h"
#include "shell/Program.h"
#include "shell/VerifyDataRoutines.h"

#include <QUrl>

namespace orvane::ApplicationRoutines {

void OpenWebPage(const QString& address)
{
    Program& prog = program();
    VerifyDataRoutines::OpenForOutput(QStringLiteral("/Temp.url"));
    prog.files().print(prog.FileNumber, QStringLiteral("[InternetShortcut]"));
    prog.files().print(prog.FileNumber, QStringLiteral("URL = ") + address);
    prog.files().closeAll();
    // The address goes to the desktop as an address: no shell, no command line made of it.
    if (!prog.host().openUrl(address)) {
        prog.host().message(QStringLiteral("No program on this computer would open ")
                                + address,
                            programTitle());
    }
}

QString ManualAddress()
{
    return QUrl::fromLocalFile(program().folder() + QStringLiteral("/Manual.html")).toString();
}

} // namespace orvane::ApplicationRoutines
