#include "shell/OrvaneMasterModule.h"

#include "catalogue/frmServices.h"
#include "customers/CustomerFile.h"
#include "customers/CustomerRecord.h"
#include "invoice/frmIncomplete.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileTable.h"
#include "platform/files/SafeName.h"
#include "platform/forms/FormRegistry.h"
#include "platform/host/Host.h"
#include "reports/frmSalesReport.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "shell/ApplicationRoutines.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/Program.h"
#include "shell/VerifyDataRoutines.h"
#include "shell/WebLinks.h"
#include "shell/frmSplash.h"
#include "shell/frmStartup.h"
#include "shell/DataContext.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QWidget>

namespace orvane::OrvaneMasterModule {

using CommonDiskRoutines::CountRecords;
using CommonDiskRoutines::FileExists;
using CommonDiskRoutines::MakeFolder;

namespace {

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
        QStringLiteral("/AuxFiles"),
    };
}

// Makes the six auxiliary-data folders of each account that lacks any of them. What is
// already there is read from one listing per folder rather than asked for name by name:
// start-up does this for every customer.
class AuxiliaryFolders {
public:
    AuxiliaryFolders()
    {
        const QDir root(CommonDiskRoutines::DataFilePath(QStringLiteral("/AuxFiles")));
        for (const QFileInfo& entry : root.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot))
            m_present.insert(entry.fileName(), entry.isDir());
    }

    void create(const QString& accountNumber)
    {
        // The account number becomes a folder name: one that is not a safe single name gets
        // no folders, and the other customers still do.
        if (!isSafeFileName(accountNumber) || m_done.contains(accountNumber))
            return;
        m_done.insert(accountNumber);
        const QString folder = QStringLiteral("/AuxFiles/") + accountNumber;
        const auto present = m_present.constFind(accountNumber);
        QStringList existing;
        if (present == m_present.cend()) {
            if (FileExists(folder))
                return;
            MakeFolder(folder);
        } else if (!present.value()) {
            return;   // a file of that name: it counts as there
        } else {
            existing = QDir(CommonDiskRoutines::DataFilePath(folder))
                           .entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
        }
        for (int i = 0; i <= 5; ++i) {
            const QString sub = QStringLiteral("AuxFile") + QString::number(i);
            if (!existing.contains(sub))
                MakeFolder(folder + QLatin1Char('/') + sub);
        }
    }

private:
    QHash<QString, bool> m_present;   // name -> is a folder
    QSet<QString> m_done;
};

} // namespace

bool CheckPreviousInstance()
{
    Program& prog = program();
    // A hidden file, so that it is never taken for a data file.
    auto lock = std::make_unique<QLockFile>(prog.folder() + QStringLiteral("/.") + executableName()
                                            + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);   // only a lock whose process is gone is stale
    if (lock->tryLock(0)) {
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

    if (!FileExists(CustomerFile::fileName()))
        return;
    AuxiliaryFolders folders;
    CustomerFile::ForEachRecord(CustomerFile::StoredRecords(), [&](qint32, const CustomerRecord& customer) {
        folders.create(customer.AccountNumber.trimmed());
        return true;
    });
}

bool Main()
{
    Program& prog = program();
    if (!CheckPreviousInstance())
        return false;
    try {
        // Only now that no other instance can be saving.
        CommonDiskRoutines::RemoveUnfinishedSaves(dataFolders(prog.host().now().date().year()));
        CreateDataFolders();
        prog.frmSetup().Load();
        frmSplash& splash = prog.frmSplash();
        splash.Load();
        splash.Show();
        splash.window()->repaint();
        prog.frmStartup().Load();
        prog.frmSalesReport().Load();
        ApplicationRoutines::LoadWorkForms();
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
