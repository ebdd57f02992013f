/*
 * Exercises the main menu against a temporary data folder: which routines it offers, which window
 * each one opens, and when the menu gives way to that window. The options follow from files in the
 * folder and its Backup, and are worked out at each showing, so a test writes its files first and
 * then calls showMenu. A routine starts through the Goto button, a double click or Enter. Help and
 * the order forms lead to web pages instead, which host records rather than opens, and the last
 * tests cover the letters and captions of the menu bar.
 */
#include "catalogue/frmServices.h"
#include "customers/frmCustomerSelection.h"
#include "customers/frmNewCustomer.h"
#include "invoice/frmIncomplete.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "printing/frmBlanks.h"
#include "reports/frmInvoiceReport.h"
#include "reports/frmReprint.h"
#include "reports/frmSalesReport.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "shell/WebLinks.h"
#include "shell/frmStartup.h"
#include "support/ProgramFixture.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QMenuBar>
#include <QTest>
#include <QUrl>

using namespace orvane;

namespace {

// A window with something on it.
class BuiltWindow : public ProgramWindow {
public:
    BuiltWindow(FormRegistry& r, Host& h) : ProgramWindow(QStringLiteral("frmBuilt"), r, h) {}
    // Makes the window unload itself while it is being activated, so that showing it ends with
    // nothing on the screen.
    bool leaveAtOnce = false;

protected:
    // The label is a child of client and goes with it, which leaves dropControls nothing to do.
    void createControls(QWidget* client) override { new QLabel(QStringLiteral("work"), client); }
    void dropControls() override {}
    void Form_Activate() override
    {
        if (leaveAtOnce)
            Unload();
    }
};

class MainMenu : public test::ProgramFixture {
protected:
    frmStartup& menu() { return prog->frmStartup(); }
    // Every showing of the menu works its options out afresh.
    void showMenu()
    {
        // Hiding first makes the next call a real showing even if the menu is already up.
        menu().Hide();
        menu().Show();
    }
    // Which options are enabled, as a string of 0 and 1 from option 0 to 6.
    QString enabled()
    {
        // Option 0 stands leftmost: "1001001" means that options 0, 3 and 6 are enabled.
        QString bits;
        for (int i = 0; i < frmStartup::RoutineCount; ++i)
            bits += menu().optMainMenuSub()(i).isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return bits;
    }
    // Gives the number of the first option that is set, or -1 if none is.
    int selected()
    {
        for (int i = 0; i < frmStartup::RoutineCount; ++i)
            if (menu().optMainMenuSub()(i).Value())
                return i;
        return -1;
    }
    QString manualAddress() const
    {
        // Built from the test's own folder, so the expected address differs from run to run and
        // must not be written out as a constant.
        return QUrl::fromLocalFile(dir.path() + QStringLiteral("/Manual.html")).toString();
    }
};

} // namespace

TEST_F(MainMenu, EmptyFolder_OnlyTheCatalogueOffered_ThenTheFirstItemOpensTheInvoiceRoutines)
{
    showMenu();
    EXPECT_EQ(menu().Caption(), "Orvane Invoicer Main Menu");
    EXPECT_EQ(enabled(), "0001000");
    EXPECT_EQ(selected(), frmStartup::Catalogue);
    EXPECT_TRUE(menu().fraInstructions().Visible());

    // This one file turns on options 0 and 6, moves the selection from the catalogue to the
    // customer invoice and takes the instructions away. The menu was shown before, so the test
    // also proves that the next showing notices the change.
    writeBytes("/OIInventoriedItems.txt", "item");
    showMenu();
    EXPECT_EQ(enabled(), "1001001");
    EXPECT_EQ(selected(), frmStartup::CustomerInvoice);
    EXPECT_FALSE(menu().fraInstructions().Visible());
    EXPECT_TRUE(host.prompts.empty()) << "missing files report nothing";
}

TEST_F(MainMenu, InventoriedItemsOnlyInBackup_AreRestoredAndEnableTheInvoiceRoutines)
{
    writeBytes("/Backup/OIInventoriedItems.txt", "item");
    showMenu();
    // Showing the menu has a side effect here: it copies the missing file from Backup into the
    // data folder.
    EXPECT_TRUE(exists("/OIInventoriedItems.txt"));
    EXPECT_EQ(enabled(), "1001001");
    EXPECT_FALSE(menu().fraInstructions().Visible());
}

TEST_F(MainMenu, CompletedInvoiceOnlyInBackup_LeavesReprintOff_OneInPlaceTurnsItOn)
{
    writeBytes("/OIInventoriedItems.txt", "item");
    writeBytes("/Backup/CompletedInvoices/1001.txt", "invoice");
    // The folder exists but is empty, so the option is off for want of invoices and not for want
    // of a folder.
    makeFolder("/CompletedInvoices");
    showMenu();
    EXPECT_FALSE(menu().optMainMenuSub()(frmStartup::CompletedInvoices).isEnabled());
    EXPECT_FALSE(exists("/CompletedInvoices/1001.txt")) << "the listing restores nothing";

    // The capital extension is deliberate: the listing must match .txt without regard to case.
    writeBytes("/CompletedInvoices/1002.TXT", "invoice");
    showMenu();
    EXPECT_TRUE(menu().optMainMenuSub()(frmStartup::CompletedInvoices).isEnabled());
}

TEST_F(MainMenu, SalesJournalAndSoldItems_EnableTheTwoReports_EvenFromBackup)
{
    writeBytes("/OIInventoriedItems.txt", "item");
    writeBytes("/InvoiceSalesJournal.txt", "j");
    showMenu();
    // The journal adds option 4, turning "1001001" into "1001101". The sold items then add option
    // 5, although their file lies only in Backup and is restored on the way.
    EXPECT_EQ(enabled(), "1001101");
    writeBytes("/Backup/SoldItems.txt", "s");
    showMenu();
    EXPECT_EQ(enabled(), "1001111");
    EXPECT_TRUE(exists("/SoldItems.txt"));
}

TEST_F(MainMenu, PartialInvoiceCount_ShownAndEnablesTheRoutine_WithoutLoadingThatWindow)
{
    writeBytes("/OIInventoriedItems.txt", "item");
    struct Case {
        qint16 count;
        bool on;
    };
    // The order takes the option on, off and on again, so a state left over from the previous
    // showing would be caught.
    for (const Case c : {Case{3, true}, Case{0, false}, Case{1, true}}) {
        prog->frmIncomplete().IncompleteCount = c.count;
        showMenu();
        EXPECT_EQ(menu().lblIncomplete().Caption(), QString::number(c.count));
        EXPECT_EQ(menu().optMainMenuSub()(frmStartup::PartialInvoice).isEnabled(), c.on) << c.count;
        EXPECT_FALSE(menu().optMainMenuSub()(frmStartup::PartialInvoice).Value());
    }
    // The count is read from the form object alone; loading the window just to fill the label
    // would show up here.
    EXPECT_FALSE(prog->frmIncomplete().isLoaded());

    // A count of 0 also takes the selection off the routine.
    prog->frmIncomplete().IncompleteCount = 2;
    showMenu();
    // Selects the routine while a count of 2 keeps it enabled. When the count drops to 0, the
    // selection has to move, or Goto would start a disabled routine.
    menu().optMainMenuSub()(frmStartup::PartialInvoice).setValue(true);
    prog->frmIncomplete().IncompleteCount = 0;
    showMenu();
    EXPECT_EQ(selected(), frmStartup::CustomerInvoice);
}

TEST_F(MainMenu, RoutineZero_ProposalsLeadToCustomerSelection_OtherwiseToTheCustomerWindow)
{
    // RoutineWindow just names the window and shows nothing, so it can be asked repeatedly.
    // Neither a missing folder nor one holding only notes.doc counts as proposals; a.TXT does,
    // whatever the case of its extension.
    EXPECT_EQ(menu().RoutineWindow(0), &prog->frmNewCustomer());
    makeFolder("/OrvaneProposals");
    writeBytes("/OrvaneProposals/notes.doc", "x");
    EXPECT_EQ(menu().RoutineWindow(0), &prog->frmNewCustomer());
    writeBytes("/OrvaneProposals/a.TXT", "proposal");
    EXPECT_EQ(menu().RoutineWindow(0), &prog->frmCustomerSelection());

    EXPECT_EQ(menu().RoutineWindow(1), &prog->frmIncomplete());
    EXPECT_EQ(menu().RoutineWindow(2), &prog->frmReprint());
    EXPECT_EQ(menu().RoutineWindow(3), &prog->frmServices());
    EXPECT_EQ(menu().RoutineWindow(4), &prog->frmInvoiceReport());
    EXPECT_EQ(menu().RoutineWindow(5), &prog->frmSalesReport());
    EXPECT_EQ(menu().RoutineWindow(6), &prog->frmBlanks());
}

TEST_F(MainMenu, GotoWithTheCatalogueSelected_OpensTheCatalogueAndHidesTheMenu)
{
    showMenu();
    // In an empty folder the catalogue is already selected, so the click needs no choice before
    // it.
    menu().cmdGoto().click();
    EXPECT_TRUE(prog->frmServices().isVisible());
    EXPECT_FALSE(menu().isVisible());
}

TEST_F(MainMenu, DoubleClickOnAnOption_OpensItsRoutine)
{
    showMenu();
    OptionButton& option = menu().optMainMenuSub()(frmStartup::Catalogue);
    const QPointF at(5, 5);
    // Qt reports a double click as press, release and then an event of its own type in place of
    // the second press. No second release is sent, so the option must act on the double click
    // itself.
    QMouseEvent press(QEvent::MouseButtonPress, at, option.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, option.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, option.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&option, &press);
    QApplication::sendEvent(&option, &release);
    QApplication::sendEvent(&option, &twice);
    EXPECT_TRUE(prog->frmServices().isVisible());
    EXPECT_FALSE(menu().isVisible());
}

TEST_F(MainMenu, DoubleClickOnADisabledOption_DoesNothing)
{
    showMenu();
    // The handler is called directly because Qt delivers no mouse input to a disabled widget. It
    // therefore has to check the option's state on its own.
    menu().optMainMenuSub_DblClick(frmStartup::BlankInvoices);
    EXPECT_FALSE(prog->frmBlanks().isVisible());
    EXPECT_TRUE(menu().isVisible());
    EXPECT_TRUE(host.prompts.empty());
}

TEST_F(MainMenu, InvoiceReport_OpensTheInvoiceReportInPlaceOfTheMenu)
{
    writeBytes("/OIInventoriedItems.txt", "item");
    // The journal is empty: its presence is enough to enable the report, and opening the report
    // must raise no message.
    writeBytes("/InvoiceSalesJournal.txt", "");
    showMenu();
    menu().optMainMenuSub()(frmStartup::InvoiceReport).setValue(true);
    menu().cmdGoto().click();
    EXPECT_TRUE(prog->frmInvoiceReport().isVisible());
    EXPECT_FALSE(menu().isVisible());
    EXPECT_TRUE(host.prompts.empty());
}

TEST_F(MainMenu, TheMenuHidesOnlyWhenTheWorkWindowIsOnTheScreen)
{
    showMenu();
    BuiltWindow built(prog->forms(), host);
    built.leaveAtOnce = true;
    // The window unloads during its own activation. The result must come from what is visible
    // afterwards; hiding the menu regardless would leave the user with no window at all.
    EXPECT_FALSE(menu().ShowWorkWindow(built));
    EXPECT_TRUE(menu().isVisible());

    built.leaveAtOnce = false;
    EXPECT_TRUE(menu().ShowWorkWindow(built));
    EXPECT_TRUE(built.isVisible());
    EXPECT_FALSE(menu().isVisible());
    // built is a local object that ends with this test, so it is unloaded while it still exists,
    // before the fixture takes the program down.
    built.Unload();
}

TEST_F(MainMenu, CreateModify_OpensTheSetupWindowOnItsBusinessPage)
{
    showMenu();
    // Leaves the setup window on another page first, so that the 0 below proves the menu sets the
    // page and does not merely find it there.
    prog->frmSetup().tabInfo().setTab(3);
    menu().mnuCreate().action()->trigger();
    EXPECT_TRUE(prog->frmSetup().isVisible());
    EXPECT_EQ(prog->frmSetup().tabInfo().Tab(), 0);
    EXPECT_FALSE(menu().isVisible());
}

TEST_F(MainMenu, ExitAndTheCloseBox_EndTheRun)
{
    showMenu();
    menu().mnuExit().action()->trigger();
    EXPECT_TRUE(prog->ended());
    EXPECT_FALSE(menu().isLoaded());
}

TEST_F(MainMenu, CloseBox_EndsTheRunAndKeepsTheLayout)
{
    showMenu();
    // close() sends the same close event as the box in the title bar, so the form's normal way out
    // runs, including the writing of the layout file.
    menu().window()->close();
    EXPECT_TRUE(prog->ended());
    EXPECT_TRUE(exists("/WindowLayouts.ini"));
}

TEST_F(MainMenu, Help_WritesTheShortcutFileAndOpensTheInstalledManual)
{
    showMenu();
    menu().mnuHelp().Click();
    // The comparison is byte for byte: CRLF line ends and a blank on both sides of the equals sign
    // belong to the expected file.
    EXPECT_EQ(readBytes("/Temp.url"),
              "[InternetShortcut]\r\nURL = " + manualAddress().toUtf8() + "\r\n");
    EXPECT_EQ(host.openedUrls, QStringList{manualAddress()});
    EXPECT_TRUE(manualAddress().startsWith("file:///"));
    EXPECT_TRUE(host.prompts.empty());

    // Overwritten at each use.
    ApplicationRoutines::OpenWebPage(QStringLiteral("https://example.com/a"));
    // The whole content is compared, so appending to the earlier shortcut, or leaving a rest of it
    // behind, would fail.
    EXPECT_EQ(readBytes("/Temp.url"), "[InternetShortcut]\r\nURL = https://example.com/a\r\n");
}

TEST_F(MainMenu, OpenWebPage_SaysSoWhenNothingOpensTheAddress)
{
    // Makes host report that the address could not be opened; the user must then be told which one
    // it was.
    host.urlOpenerWorks = false;
    host.expectMessage("No program on this computer would open https://example.com/a",
                       programTitle());
    ApplicationRoutines::OpenWebPage(QStringLiteral("https://example.com/a"));
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(MainMenu, OrderForms_AskWhereTheyHaveAMessage_OpenTheirPageOnlyOnYes)
{
    showMenu();
    struct Case {
        // A reference, because the entry belongs to the menu form and must be triggered in place.
        Menu& entry;
        const char* prompt;
        const char* title;
    };
    // A null prompt marks an entry that opens its page at once; the others ask first.
    const Case cases[] = {
        {menu().mnuDeluxe(), nullptr, nullptr},
        {menu().mnuDepositSlips(), nullptr, nullptr},
        {menu().mnuPPaper(), "Use Plain Paper for Reports (etc)\nClick Yes to connect to a Supplier",
         "Order Paper"},
        {menu().mnuPPPaper(),
         "Perforated Response Paper is used to create\nInvoices with a Remittance Slip\n"
         "Click Yes to connect to a Supplier",
         "Order Paper"},
        {menu().mnuGraytex(),
         "Graytex offers 2 and 3 part carbonless paper\nSuitable for creating a Proposal Form on "
         "which\ninformation can be hand written as well as printed\nConnect to Graytex Now",
         "Order Graytex Forms"},
        {menu().mnuAddress(), "30 to a Page Mailing Labels\nClick Yes to connect to a Supplier",
         "Order Paper"},
        {menu().mnuLabels(), "Click YES to Connect to a Supplier", "Order Labels"},
    };
    QStringList pages;
    for (const Case& c : cases) {
        if (c.prompt) {
            // The first round answers No and must leave the list of opened pages as long as
            // before. The second message is scripted with Yes for the trigger that follows, which
            // the entries without a question share.
            host.expectMessage(c.prompt, c.title, MsgButtons::YesNo, MsgAnswer::No);
            c.entry.action()->trigger();
            EXPECT_EQ(host.openedUrls.size(), pages.size()) << "No opens nothing: " << c.title;
            host.expectMessage(c.prompt, c.title, MsgButtons::YesNo, MsgAnswer::Yes);
        }
        c.entry.action()->trigger();
        // Stops before back() is used on a list that might be empty, and makes sure that one
        // trigger opened exactly one page.
        ASSERT_EQ(host.openedUrls.size(), pages.size() + 1) << c.entry.Caption().toStdString();
        const QString page = host.openedUrls.back();
        EXPECT_TRUE(page.startsWith("https://")) << page.toStdString();
        EXPECT_FALSE(pages.contains(page)) << "each entry has its own page";
        pages << page;
        EXPECT_EQ(readBytes("/Temp.url"), "[InternetShortcut]\r\nURL = " + page.toUtf8() + "\r\n");
    }
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(MainMenu, EnterRunsTheSelectedRoutine_AltAndAFirstLetterOpensItsMenu)
{
    showMenu();
    // Focus and keyboard shortcuts work only in the active window, so it is set here and once more
    // after the menu returns.
    QApplication::setActiveWindow(menu().window());
    OptionButton& catalogue = menu().optMainMenuSub()(3);
    // The key goes to the option and not to the button. Goto must run all the same, as the form's
    // default button.
    catalogue.SetFocus();
    ASSERT_TRUE(catalogue.Value());
    QTest::keyClick(&catalogue, Qt::Key_Return);
    EXPECT_TRUE(prog->frmServices().isVisible()) << "Enter runs the default button, Goto";
    EXPECT_FALSE(menu().isVisible());

    showMenu();
    QApplication::setActiveWindow(menu().window());
    QTest::keyClick(menu().window(), Qt::Key_F, Qt::AltModifier);
    QMenu* files = menu().mnuFiles().menu();
    EXPECT_TRUE(files->isVisible()) << "Alt+F opens Files";
    // An open popup takes the keyboard in Qt, so it is closed before the next shortcut is tried.
    files->close();
    QTest::keyClick(menu().window(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(menu().mnuOrder().menu()->isVisible()) << "Alt+O opens Order Forms";
    menu().mnuOrder().menu()->close();
}

TEST(MenuMnemonics, AFirstLetterGoesToTheFirstTitleThatClaimsIt)
{
    QWidget window;
    QMenuBar bar(&window);
    // Titles claim letters in the order in which they are built, so the order of these lines
    // matters. " Files" skips its leading blank and takes F, leaving Forms without a letter.
    // "&Order Forms" brings its own mark, which claims O before Other can.
    Menu files(&bar, QStringLiteral("mnuFiles"), QStringLiteral(" Files"));
    Menu forms(&bar, QStringLiteral("mnuForms"), QStringLiteral("Forms"));
    Menu order(&bar, QStringLiteral("mnuOrder"), QStringLiteral("&Order Forms"));
    Menu other(&bar, QStringLiteral("mnuOther"), QStringLiteral("Other"));
    EXPECT_EQ(files.action()->text(), QStringLiteral(" &Files"));
    EXPECT_EQ(forms.action()->text(), QStringLiteral("Forms")) << "F is taken";
    EXPECT_EQ(order.action()->text(), QStringLiteral("&Order Forms"));
    EXPECT_EQ(other.action()->text(), QStringLiteral("Other")) << "O is taken";
    EXPECT_EQ(files.Caption(), QStringLiteral(" Files")) << "the caption stays as given";
    // Built under another menu instead of the bar, so it takes no part in sharing out letters,
    // although E is still free.
    Menu exit(files, QStringLiteral("mnuExit"), QStringLiteral("Exit"));
    EXPECT_EQ(exit.action()->text(), QStringLiteral("Exit")) << "entries are left alone";
}

TEST_F(MainMenu, MenuBarCaptions)
{
    showMenu();
    EXPECT_EQ(menu().mnuFiles().Caption(), " Files");
    EXPECT_EQ(menu().mnuOrder().Caption(), "Order Forms");
    EXPECT_EQ(menu().mnuDeluxeForms().Caption(), "Deluxe Business Forms");
    // The entry must hang in the Deluxe submenu itself and not directly in the Order Forms list,
    // so both lists are checked.
    EXPECT_TRUE(menu().mnuDeluxeForms().menu()->actions().contains(menu().mnuDeluxe().action()));
    EXPECT_FALSE(menu().mnuOrder().menu()->actions().contains(menu().mnuDeluxe().action()));
    EXPECT_EQ(menu().mnuHelp().Caption(), "Help");
}
