/*
 * Sends web addresses to the desktop, supplies the manual's and the suppliers' addresses, and
 * loads two work windows. ManualAddress and SupplierAddress only build strings; it is OpenWebPage
 * that writes the shortcut file and then calls the host.
 */
#include "shell/WebLinks.h"

#include "platform/files/FileTable.h"
#include "platform/host/Host.h"
#include "catalogue/frmServices.h"
#include "invoice/frmIncomplete.h"
#include "shell/AppIdentity.h"
#include "shell/Program.h"
#include "shell/VerifyDataRoutines.h"
#include "shell/DataContext.h"

#include <QUrl>

namespace orvane::ApplicationRoutines {

void OpenWebPage(const QString& address)
{
    Program& prog = program();
    // This sets FileNumber, which both prints below write to, so nothing may open another file in
    // between.
    VerifyDataRoutines::OpenForOutput(QStringLiteral("/Temp.url"));
    prog.files().print(prog.data().FileNumber, QStringLiteral("[InternetShortcut]"));
    prog.files().print(prog.data().FileNumber, QStringLiteral("URL = ") + address);
    // Closes every open file, not only the shortcut, so a caller must not be in the middle of
    // reading or writing a data file.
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

QString SupplierAddress(SupplierPage page)
{
    switch (page) {
    case SupplierPage::LaserChecks:
        return QStringLiteral("https://www.deluxe.com/shop/checks/business-checks/laser-checks");
    case SupplierPage::DepositSlips:
        return QStringLiteral(
            "https://www.deluxe.com/shop/checks/deposit-tickets/laser-deposit-tickets");
    case SupplierPage::CopyPaper:
        return QStringLiteral(
            "https://www.staples.com/letter+size+copy+paper/directory_letter+size+copy+paper");
    case SupplierPage::PerforatedPaper:
        return QStringLiteral("https://www.staples.com/perforated+paper/directory_perforated+paper");
    case SupplierPage::CarbonlessSets:
        return QStringLiteral(
            "https://www.staples.com/carbonless+invoice+forms/directory_carbonless+invoice+forms");
    case SupplierPage::AddressLabels:
        return QStringLiteral("https://www.staples.com/30+per+sheet+laser+address+labels/"
                              "directory_30+per+sheet+laser+address+labels");
    case SupplierPage::ShippingLabels:
        return QStringLiteral(
            "https://www.staples.com/inkjet+shipping+labels/directory_inkjet+shipping+labels");
    }
    // Each enumerator has its own case above, so this empty string is returned only for a value
    // outside the enumeration.
    return {};
}

void LoadWorkForms()
{
    program().frmIncomplete().Load();
    program().frmServices().Load();
}

} // namespace orvane::ApplicationRoutines
