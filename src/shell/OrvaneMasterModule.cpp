#include "shell/OrvaneMasterModule.h"

#include "catalogue/frmServices.h"
#include "customers/CustomerFile.h"
#include "invoice/InvoicePosting.h"
#include "invoice/frmIncomplete.h"
#include "platform/RuntimeError.h"
#include "platform/files/InstanceLock.h"
#include "platform/forms/FormRegistry.h"
#include "platform/host/Host.h"
#include "reports/frmSalesReport.h"
#include "settings/ModemSearch.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "shell/ApplicationRoutines.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/CustomerFolderPass.h"
#include "shell/Program.h"
#include "shell/WebLinks.h"
#include "shell/frmSplash.h"
#include "shell/frmStartup.h"
#include "shell/DataContext.h"

#include <QEvent>
#include <functional>
#include <memory>
#include <utility>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace orvane::OrvaneMasterModule {

using CommonDiskRoutines::FileExists;
using CommonDiskRoutines::MakeFolder;

namespace {

// The accounts' auxiliary-data folders, one entry per customer.
const QString kAccountsFolder = QStringLiteral("/AuxFiles");

// The folders of the program and of its sibling programs, parents first.
QStringList dataFolders(int year)
{
    const QString exe = QLatin1Char('/') + executableName();
    return {
        QLatin1Char('/') + QString::number(year),
        QStringLiteral("/CompletedInvoices"),
        exe,
        exe + QStringLiteral("/IncompleteInvoices"),
        QStringLiteral("/OIActiveAccounts"),
        QStringLiteral("/OrvaneInvoicer"),
        QStringLiteral("/OrvaneVantreel"),
        QStringLiteral("/OrvaneProposals"),
        QStringLiteral("/OrvaneInvoicer/IncompleteInvoices"),
        QStringLiteral("/OrvaneInvoicer/Narratives"),
        QStringLiteral("/OrvaneInvoicer/Templates"),
        QStringLiteral("/OrvaneInvoicer/Templates/Invoices"),
        QStringLiteral("/Backup"),
        QStringLiteral("/Backup") + exe,
        QStringLiteral("/Backup/OIActiveAccounts"),
        QStringLiteral("/Backup/OIActiveAccountsBACK"),
        QStringLiteral("/Backup/CompletedInvoices"),
        QStringLiteral("/Backup") + exe + QStringLiteral("/IncompleteInvoices"),
        QStringLiteral("/Templates"),
        QStringLiteral("/Templates/Contracts"),
        QStringLiteral("/Templates/ContractInvoices"),
        QStringLiteral("/Templates/Proposals"),
        QStringLiteral("/OrvaneProposals/ProposalBody"),
        QStringLiteral("/ConstructionProjects"),
        kAccountsFolder,
    };
}

// Lets the start-up work held back for the start panel run: the modem search and the
// customers' folder pass.
void runBehindThePanel()
{
    Program& prog = program();
    prog.modemSearch().release();
    prog.customerFolders().runInBackground();
}

// Watches the start panel's window for its first appearance on the screen.
class FirstExposure : public QObject {
public:
    FirstExposure(QWindow* window, std::function<void()> run) : QObject(window), m_run(std::move(run)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed()) {
            // Queued, so that the paint this exposure brings comes first.
            QTimer::singleShot(0, &program().modemSearch(), m_run);
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_run;
};

// The held-back work runs once the panel has been painted, or after a second at the latest
// should the screen never show it; whoever needs it sooner runs it himself. The accounts'
// folder, which holds an entry for every customer, is cleared of cut-short saves then too:
// nothing saves into it before the customers' folder pass has finished.
void runOncePainted(QWidget& panel)
{
    auto done = std::make_shared<bool>(false);
    const auto run = [done] {
        if (std::exchange(*done, true))
            return;
        CommonDiskRoutines::RemoveUnfinishedSavesIn(kAccountsFolder);
        runBehindThePanel();
    };
    if (QWindow* window = panel.windowHandle())
        window->installEventFilter(new FirstExposure(window, run));
    QTimer::singleShot(1000, &program().modemSearch(), run);
}

} // namespace

bool CheckPreviousInstance()
{
    Program& prog = program();
    // A hidden file, so that it is never taken for a data file.
    if (auto lock = InstanceLock::take(prog.folder() + QStringLiteral("/.") + executableName()
                                       + QStringLiteral(".lock"))) {
        prog.InstanceLock = std::move(lock);
        return true;
    }
    prog.host().message(programTitle() + QStringLiteral(" is already Running!\n")
                            + QStringLiteral("Look for it on the Task Bar"),
                        programTitle());
    prog.end(1);
    return false;
}

void CreateDataFolders()
{
    Program& prog = program();
    for (const QString& folder : dataFolders(prog.host().now().date().year()))
        MakeFolder(folder);

    // The auxiliary-data folders of every account are made by a pass that runs once the
    // start panel is up (see FinishCustomerFolders).
    if (!FileExists(CustomerFile::fileName()))
        return;
    prog.customerFolders().start(kAccountsFolder);
}

bool FinishCustomerFolders()
{
    return program().customerFolders().finish();
}

bool Main()
{
    Program& prog = program();
    if (!CheckPreviousInstance())
        return false;
    try {
        // Only now that no other instance can be saving; the accounts' folder waits for the
        // start panel (see runOncePainted).
        QStringList folders = dataFolders(prog.host().now().date().year());
        folders.removeAll(kAccountsFolder);
        CommonDiskRoutines::RemoveUnfinishedSaves(folders);
        // The folders of the table are made here; the customers' folders and the modem
        // search are set up here but run only once the start panel is on the screen.
        prog.modemSearch().hold();
        CreateDataFolders();
        prog.frmSetup().Load();
        frmSplash& splash = prog.frmSplash();
        splash.Load();
        splash.Show();
        splash.window()->repaint();
        runOncePainted(*splash.window());
        prog.frmStartup().Load();
        prog.frmSalesReport().Load();
        ApplicationRoutines::LoadWorkForms();
        InvoicePosting::ReportUnfinishedPosting();
    } catch (const RuntimeError& e) {
        // Start-up handles no error of its own: the program ends with the error's message.
        prog.host().message(e.description(), programTitle(), MsgButtons::OK, MsgIcon::Critical);
        prog.end(1);
        return false;
    }
    return true;
}

void ExitProgram()
{
    Program& prog = program();
    if (!prog.forms().beginExit())
        return;
    // Start-up work still under way stops: what it made stays, the next start goes on.
    prog.modemSearch().cancel();
    prog.customerFolders().cancel();
    try {
        prog.forms().unloadAll();
    } catch (const RuntimeError&) {
        // The exit reports nothing: the backup and the end come all the same.
    }
    CommonDiskRoutines::BackupAllData();
    prog.end(0);
}

void ShowMessage(const QString& prompt, const QString& title)
{
    program().host().message(prompt, title);
}

} // namespace orvane::OrvaneMasterModule
