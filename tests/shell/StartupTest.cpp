/*
 * Runs the program's start on a real temporary folder, from Main through the start panel to the
 * main menu, the setup window or the exit. A test first writes the data files it wants found, then
 * calls Main, then acts on the panel as a user would and looks at the disk, the loaded windows and
 * what the host recorded. The fixture's program, host and folder are shared by these steps, and a
 * test that needs another run replaces the program. Files must be in place before Main, and
 * expected messages must be announced before the step that shows them. The customer folder pass
 * goes on after Main returns, so tests of its result finish it first.
 */
#include "customers/CustomerRecord.h"
#include "platform/files/FileSystem.h"
#include "platform/forms/FormRegistry.h"
#include "settings/frmSetup.h"
#include "shell/CustomerFolderPass.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/frmSplash.h"
#include "shell/frmStartup.h"
#include "support/ProgramFixture.h"

#include <QApplication>
#include <QDirIterator>
#include <QLockFile>
#include <QSet>
#include <QTest>
#include <QWidget>
#include <sys/mount.h>

using namespace orvane;

namespace {

// Gives the folders at every depth as paths relative to the root, each with its leading slash:
// below /tmp/a, the folder /tmp/a/Backup/X becomes "/Backup/X". Files and hidden folders are left
// out, and a set is used because the iterator promises no order.
QSet<QString> foldersBelow(const QString& root)
{
    QSet<QString> folders;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders.insert(it.next().mid(root.size()));
    return folders;
}

// The records are joined end to end with nothing added between them, so any line ending has to
// come from encode() itself. Accounts are written exactly as given, including blanks, duplicates
// and names that are no folder name.
QByteArray customerFile(const QStringList& accounts)
{
    QByteArray bytes;
    for (const QString& account : accounts) {
        CustomerRecord r;
        r.AccountNumber = account;
        r.AccountName = "Customer " + account;
        r.AccountType = "Individual";
        bytes += r.encode();
    }
    return bytes;
}

} // namespace

class Startup : public test::ProgramFixture {
protected:
    // With these three files in place Continue leads to the main menu. Tests that want another
    // outcome call this first and then move or remove one of them.
    void writeSetupFiles()
    {
        writeBytes("/OrvaneInvoicerSettings.txt",
                   "1,0,0,0,0,\"0.0\",\"0\",#TRUE#,#FALSE#,\"$0.00\",\"$0.00\"\r\n");
        writeBytes("/MyBusinessData.txt", "\"Acme\",\"\",\"\",\"\",\"\",\"\",\"555\",\"\",\"\"\r\n");
        writeBytes("/Phone.txt", "#FALSE#\r\n1\r\n");
    }
};

TEST_F(Startup, AnEmptyFolderGetsExactlyTheDataFoldersAndTheWelcomePanel)
{
    ASSERT_TRUE(OrvaneMasterModule::Main());
    const QSet<QString> expected = {
        "/2026", "/CompletedInvoices", "/OrvaneInvoicer", "/OrvaneInvoicer/IncompleteInvoices",
        "/OIActiveAccounts", "/OrvaneVantreel", "/OrvaneProposals", "/OrvaneInvoicer/Narratives",
        "/OrvaneInvoicer/Templates", "/OrvaneInvoicer/Templates/Invoices", "/Backup",
        "/Backup/OrvaneInvoicer", "/Backup/OIActiveAccounts", "/Backup/OIActiveAccountsBACK",
        "/Backup/CompletedInvoices", "/Backup/OrvaneInvoicer/IncompleteInvoices", "/Templates",
        "/Templates/Contracts", "/Templates/ContractInvoices", "/Templates/Proposals",
        "/OrvaneProposals/ProposalBody", "/ConstructionProjects", "/AuxFiles",
    };
    // A set swallows duplicates, so the count catches a name entered twice in the list above.
    EXPECT_EQ(expected.size(), 23);
    EXPECT_EQ(foldersBelow(dir.path()), expected);

    frmSplash& splash = prog->frmSplash();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(splash.fraWelcome().isVisible());
    splash.cmdContinue_Click(0);
    EXPECT_TRUE(splash.fraWelcome().isVisible()) << "no setup files: the welcome panel";
    EXPECT_TRUE(splash.isLoaded());
}

TEST_F(Startup, TheLoadChainLoadsTheWorkWindowsInOrder)
{
    ASSERT_TRUE(OrvaneMasterModule::Main());
    QStringList loaded;
    // The order of loadedForms() is the order of loading. Only the first window and the last five
    // are fixed; whatever the setup window pulls in between them is left open.
    for (const Form* form : prog->forms().loadedForms())
        loaded << form->name();
    // The setup window comes first and pulls in the windows its load touches.
    ASSERT_FALSE(loaded.isEmpty());
    EXPECT_EQ(loaded.first(), "frmSetup");
    const QStringList tail = {"frmSplash", "frmStartup", "frmSalesReport", "frmIncomplete",
                              "frmServices"};
    EXPECT_EQ(loaded.mid(loaded.size() - tail.size()), tail);
}

// Eight records are written and three customers get folders. " B2 " counts without its blanks, the
// second A1 adds nothing, and the empty account is passed over. "../x" would lead out of AuxFiles
// to /x in the data folder, which the last check looks for.
TEST_F(Startup, EveryCustomerWithASafeAccountGetsItsAuxiliaryFolders)
{
    // C3 has its folder with two subfolders (one of them a file); F is a file; R is a file
    // whose only copy is in Backup, restored in place of a folder.
    writeBytes("/CustomerData.txt", customerFile({"A1", " B2 ", "../x", "", "C3", "F", "R", "A1"}));
    makeFolder("/AuxFiles/C3/AuxFile2");
    writeBytes("/AuxFiles/C3/AuxFile4", "x");
    makeFolder("/AuxFiles");
    writeBytes("/AuxFiles/F", "file");
    makeFolder("/Backup/AuxFiles");
    writeBytes("/Backup/AuxFiles/R", "copy");
    ASSERT_TRUE(OrvaneMasterModule::Main());
    EXPECT_TRUE(prog->frmSplash().isVisible()) << "the start goes on";
    // Main only starts the pass; this call runs the rest of it at once, so the checks below see
    // its final state.
    ASSERT_TRUE(OrvaneMasterModule::FinishCustomerFolders());
    for (const QString account : {"A1", "B2", "C3"}) {
        // Each customer has six entries, AuxFile0 to AuxFile5. The test is for existence and not
        // for a folder, because C3's AuxFile4 is a file that must stay one.
        for (int i = 0; i <= 5; ++i)
            EXPECT_TRUE(QFileInfo::exists(path("/AuxFiles/" + account + "/AuxFile" + QString::number(i))))
                << account.toStdString() << " " << i;
    }
    QSet<QString> aux;
    // One slash marks a customer's own folder: "/A1" is kept, "/A1/AuxFile0" is not.
    for (const QString& f : foldersBelow(path("/AuxFiles")))
        if (f.count('/') == 1)
            aux << f;
    EXPECT_EQ(aux, (QSet<QString>{"/A1", "/B2", "/C3"}));
    EXPECT_EQ(readBytes("/AuxFiles/F"), "file");
    EXPECT_EQ(readBytes("/AuxFiles/R"), "copy");
    EXPECT_EQ(readBytes("/AuxFiles/C3/AuxFile4"), "x");
    EXPECT_FALSE(fs::folderExists(path("/x")));
}

TEST_F(Startup, ContinueDuringALongFolderPassFinishesItBeforeTheMainMenuShows)
{
    constexpr int customers = 640;   // ten slices
    QStringList accounts;
    for (int i = 1; i <= customers; ++i)
        accounts << QString::number(10000 + i);
    writeBytes("/CustomerData.txt", customerFile(accounts));
    writeSetupFiles();
    ASSERT_TRUE(OrvaneMasterModule::Main());
    EXPECT_TRUE(prog->frmSplash().isVisible());
    EXPECT_TRUE(prog->customerFolders().isRunning()) << "the pass runs behind the panel";

    // Once the panel is on the screen, slices run on the event loop by themselves.
    for (int turns = 0; turns < 100 && prog->customerFolders().done() == 0; ++turns)
        host.processEvents();
    // Some customers done shows that slices ran without a click, and some left over gives Continue
    // a pass to finish. The loop above stops at the first progress and gives up after 100 turns,
    // so a pass that never moves fails here instead of hanging.
    EXPECT_GT(prog->customerFolders().done(), 0);
    EXPECT_LT(prog->customerFolders().done(), customers);

    // Each look at the clock costs 100 ms: the finish takes long and shows progress,
    // all of it before the main menu appears.
    host.millisPerClockRead = 100;
    bool menuShownDuringPass = false;
    // The flag is only ever added to, so a single sighting of the menu during any progress report
    // is remembered.
    host.onProgress = [&] { menuShownDuringPass |= prog->frmStartup().isVisible(); };
    prog->frmSplash().cmdContinue()(0).click();

    EXPECT_FALSE(prog->customerFolders().isRunning());
    EXPECT_TRUE(prog->frmStartup().isVisible());
    EXPECT_FALSE(menuShownDuringPass);
    // This must stop the test, since back() on an empty list is undefined.
    ASSERT_FALSE(host.progressTexts.empty());
    EXPECT_TRUE(host.progressTexts.back().startsWith(QStringLiteral("Preparing customer folders\u2026 ")));
    EXPECT_EQ(host.progressTexts.back(), QStringLiteral("Preparing customer folders\u2026 640 of 640"));
    EXPECT_FALSE(host.progressOpen);
    // Missing folders are counted, so a failure gives one number instead of up to 3,840 messages
    // (640 customers with six folders each).
    int missing = 0;
    for (const QString& account : accounts) {
        for (int i = 0; i <= 5; ++i)
            missing += !fs::folderExists(path("/AuxFiles/" + account + "/AuxFile" + QString::number(i)));
    }
    EXPECT_EQ(missing, 0);
}

TEST_F(Startup, AFolderPassThatRunsOutOfRoomEndsTheRunWithTheErrorInsteadOfTheMainMenu)
{
    // A small disk whose inodes run out part-way through the customers' folders.
    struct SmallDisk {
        // The mount point has to exist before mount() is called. The mount fails without the
        // needed rights, and the test is then skipped.
        explicit SmallDisk(const QString& at) : path(at)
        {
            QDir().mkpath(at);
            mounted = ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", 0,
                              "size=1m,nr_inodes=80") == 0;
        }
        // Detaching works even when something on the disk is still open, so the fixture's folder
        // can be cleared afterwards.
        ~SmallDisk()
        {
            if (mounted)
                ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
        }
        QString path;
        bool mounted = false;
    } disk(dir.path() + "/disk");
    if (!disk.mounted)
        GTEST_SKIP() << "mounting a small disk needs root";
    // The first program is destroyed before the second is made; the assignment alone would build
    // the new one while the old one still lived.
    prog.reset();
    RunOptions options;
    options.programFolder = disk.path;
    options.host = &host;
    prog = std::make_unique<Program>(options);
    QStringList accounts;
    // Forty customers need 280 folders, one of their own and six below it for each, against 80
    // inodes for the whole disk. The pass therefore has to fail before its end.
    for (int i = 1; i <= 40; ++i)
        accounts << QString::number(500 + i);
    writeBytes("/disk/CustomerData.txt", customerFile(accounts));
    writeBytes("/disk/OrvaneInvoicerSettings.txt",
               "1,0,0,0,0,\"0.0\",\"0\",#TRUE#,#FALSE#,\"$0.00\",\"$0.00\"\r\n");
    writeBytes("/disk/MyBusinessData.txt", "\"Acme\",\"\",\"\",\"\",\"\",\"\",\"555\",\"\",\"\"\r\n");
    writeBytes("/disk/Phone.txt", "#FALSE#\r\n1\r\n");
    ASSERT_TRUE(OrvaneMasterModule::Main());

    MsgIcon icon = MsgIcon::None;
    QString title;
    // The handler only notes the icon and title, and they are compared after the click; the
    // wording of the error is left open.
    host.expectAnyMessage([&](const MessageRequest& r) {
        icon = r.icon;
        title = r.title;
        return MsgAnswer::OK;
    });
    prog->frmSplash().cmdContinue()(0).click();
    EXPECT_TRUE(host.scriptDone()) << "the error is shown";
    EXPECT_EQ(icon, MsgIcon::Critical);
    EXPECT_EQ(title, "Orvane Invoicer");
    EXPECT_TRUE(prog->ended());
    EXPECT_EQ(prog->exitCode(), 1);
    EXPECT_FALSE(prog->frmStartup().isVisible());
    EXPECT_FALSE(prog->customerFolders().isRunning());
    // The program goes while its disk is still mounted, because the local disk object is destroyed
    // only when the test returns.
    prog.reset();
}

TEST_F(Startup, ACustomerFileWithoutRecordsMakesNoAuxiliaryFolders)
{
    writeBytes("/CustomerData.txt", "");
    ASSERT_TRUE(OrvaneMasterModule::Main());
    EXPECT_TRUE(QDir(path("/AuxFiles")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(Startup, ASecondInstanceIsRefusedWithoutTouchingTheFolder)
{
    // The test itself plays the first instance by holding the lock, and taking it must succeed at
    // once for the refusal to mean anything. The lock is a file, so it does not show up in the
    // folder check below.
    QLockFile other(path("/.OrvaneInvoicer.lock"));
    ASSERT_TRUE(other.tryLock(0));
    host.expectMessage("Orvane Invoicer is already Running!\nLook for it on the Task Bar",
                       "Orvane Invoicer");
    EXPECT_FALSE(OrvaneMasterModule::Main());
    EXPECT_TRUE(prog->ended());
    EXPECT_NE(prog->exitCode(), 0);
    EXPECT_TRUE(foldersBelow(dir.path()).isEmpty());
    EXPECT_TRUE(prog->forms().loadedForms().empty());
}

TEST_F(Startup, ContinueRestoresASetupFileFromBackupAndGoesToTheMainMenu)
{
    writeSetupFiles();
    makeFolder("/Backup");
    // The folder is made first because a rename creates none. Afterwards the only copy is the one
    // in Backup.
    QFile::rename(path("/MyBusinessData.txt"), path("/Backup/MyBusinessData.txt"));
    ASSERT_TRUE(OrvaneMasterModule::Main());
    prog->frmSplash().cmdContinue_Click(0);
    EXPECT_TRUE(exists("/MyBusinessData.txt"));
    EXPECT_TRUE(prog->frmStartup().isVisible());
    EXPECT_FALSE(prog->frmSplash().isLoaded());
}

TEST_F(Startup, EnterOnTheStartPanelIsContinue_WhereverTheFocusIs)
{
    writeSetupFiles();
    ASSERT_TRUE(OrvaneMasterModule::Main());
    frmSplash& splash = prog->frmSplash();
    QWidget* panel = splash.cmdContinue()(0).window();
    // Key focus belongs to the active window, so without this the hasFocus() check below could not
    // hold.
    QApplication::setActiveWindow(panel);
    EXPECT_EQ(panel->focusWidget(), &splash.cmdContinue()(0)) << "the focus starts on Continue";

    // The logo holding the focus does not take Enter: the default button does.
    splash.Image1()(0).SetFocus();
    ASSERT_TRUE(splash.Image1()(0).hasFocus());
    QTest::keyClick(&splash.Image1()(0), Qt::Key_Return);
    EXPECT_FALSE(splash.isLoaded());
    EXPECT_TRUE(prog->frmStartup().isVisible()) << "the main menu, as Continue leads";
    // A click on the logo would open the setup window, so its absence shows that Enter was not
    // taken as one.
    EXPECT_FALSE(prog->frmSetup().isVisible());
}

TEST_F(Startup, WithoutThePhoneFileContinueShowsTheWelcomePanel)
{
    writeSetupFiles();
    // No copy is put in Backup either, so there is nothing to restore the file from.
    QFile::remove(path("/Phone.txt"));
    ASSERT_TRUE(OrvaneMasterModule::Main());
    prog->frmSplash().cmdContinue_Click(0);
    EXPECT_TRUE(prog->frmSplash().fraWelcome().isVisible());
    EXPECT_FALSE(prog->frmStartup().isVisible());
}

TEST_F(Startup, EitherLogoOpensTheSetupWindow)
{
    for (const int logo : {0, 1}) {
        SCOPED_TRACE(logo);
        ASSERT_TRUE(OrvaneMasterModule::Main());
        prog->frmSplash().Image1_Click(logo);
        EXPECT_TRUE(prog->frmSetup().isVisible());
        EXPECT_FALSE(prog->frmSplash().isLoaded());
        // The next round starts a new run on the same folder.
        prog.reset();
        RunOptions options;
        // The folder is kept, so the second logo is tried on the data folders that the first round
        // left behind.
        options.programFolder = dir.path();
        options.host = &host;
        prog = std::make_unique<Program>(options);
    }
}

TEST_F(Startup, TheCloseBoxUnloadsEveryWindowThenBacksUpAndEnds)
{
    writeSetupFiles();
    ASSERT_TRUE(OrvaneMasterModule::Main());
    prog->frmSplash().window()->close();
    EXPECT_TRUE(prog->ended());
    EXPECT_EQ(prog->exitCode(), 0);
    EXPECT_TRUE(prog->forms().loadedForms().empty());
    EXPECT_EQ(readBytes("/Backup/MyBusinessData.txt"), readBytes("/MyBusinessData.txt"));
    EXPECT_EQ(readBytes("/Backup/OrvaneInvoicerSettings.txt"),
              readBytes("/OrvaneInvoicerSettings.txt"));
    EXPECT_FALSE(exists("/Backup/Phone.txt")) << "not in the backup set";

    // Reached again (another close box during the exit), the exit does nothing more.
    QFile::remove(path("/Backup/MyBusinessData.txt"));
    // With the backup copy removed, a second backup would show by bringing it back.
    OrvaneMasterModule::ExitProgram();
    EXPECT_FALSE(exists("/Backup/MyBusinessData.txt"));
}

// The accounts' folder holds an entry for every customer: it is cleared of saves cut short
// once the start panel is up, the other data folders before anything is loaded.
TEST_F(Startup, ACutShortSaveInTheAccountsFolderGoesOnceTheStartPanelIsUp)
{
    makeFolder("/AuxFiles");
    const QString inAccounts = QStringLiteral("/AuxFiles/.Notes.txt.saving-Ab12Cd");
    const QString inProgram = QStringLiteral("/.CustomerData.txt.saving-Ab12Cd");
    writeBytes(inAccounts, "half");
    writeBytes(inProgram, "half");
    // A finished file with the same base name lies beside the leftover, to show that the clearing
    // takes only the cut-short save.
    writeBytes("/AuxFiles/Notes.txt", "kept");

    ASSERT_TRUE(OrvaneMasterModule::Main());
    EXPECT_FALSE(exists(inProgram));
    // No events have been processed since Main returned, so the leftover must still be there.
    EXPECT_TRUE(exists(inAccounts)) << "the start panel comes first";

    // Waiting runs the event loop, which is what lets the clearing happen; it ends as soon as the
    // file is gone, or fails after three seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !exists(inAccounts); }, 3000));
    EXPECT_EQ(readBytes("/AuxFiles/Notes.txt"), "kept");
}
