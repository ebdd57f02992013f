// The customer window's lookup: the name list with type-ahead, the search and the results
// grid, the full customer list.
#include "customers/frmNewCustomer.h"

#include "platform/forms/FormRegistry.h"
#include "shell/AppIdentity.h"
#include "customers/CustomerFixture.h"
#include "support/ProgramFixture.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace orvane::test {
namespace {

// Fixture for the lookup tests: short names for the window's controls, a file of four customers
// and the steps of a search. The window reads the file when it is shown, so the records are
// written first.
class CustomerLookupTest : public ProgramFixture {
protected:
    frmNewCustomer& win() { return prog->frmNewCustomer(); }
    TextBox& box(int index) { return win().txtCustomer()(index); }
    ComboBox& names() { return win().cboAccounts(); }
    FlexGrid& grid() { return win().fgCustomersFound(); }

    void writeCustomers(const std::vector<CustomerRecord>& records)
    {
        writeBytes(kFile, customerFile(records));
    }
    // Record 1 Bob Jones, 2 Acme, 3 Al Jones (no initial), 4 Zeta Supply.
    void writeFour()
    {
        // The file order differs from the alphabetical one, so a list position cannot pass for a
        // record number. The phones of records 1, 2 and 4 contain 555, at the start or in the
        // middle; only record 3 has 444.
        writeCustomers({person(QStringLiteral("J1"), QStringLiteral("Mr."), QStringLiteral("Bob"), QStringLiteral("M"),
                               QStringLiteral("Jones"), QStringLiteral("555-0101")),
                        business(QStringLiteral("AC"), QStringLiteral("Acme"), QStringLiteral("312-555-9")),
                        person(QStringLiteral("J2"), QStringLiteral("Mr."), QStringLiteral("Al"), QString(),
                               QStringLiteral("Jones"), QStringLiteral("444-1234")),
                        business(QStringLiteral("ZS"), QStringLiteral("Zeta Supply"),
                                 QStringLiteral("5550-000"))});
        win().Show();
    }
    // Runs a search as a user would. Opening the panel with button 0 first saves the account
    // shown, so a search needs an account that can be saved. The options used here are 0 for the
    // business name, 6 for the telephone and 7 for the last name.
    void search(int option, const QString& criteria)
    {
        win().Command1_Click(0);
        win().optSearch()(option).setValue(true);
        win().txtSearchfor().setText(criteria);
        win().cmdStartSearch_Click();
    }
    // Reads the name, the telephone and the record number of a grid row. Row 0 is the heading, so
    // matches start at row 1.
    QStringList gridRow(int row)
    {
        return {grid().TextMatrix(row, 0), grid().TextMatrix(row, 1), grid().TextMatrix(row, 2)};
    }
};

// ---- The name list ------------------------------------------------------------------------

TEST_F(CustomerLookupTest, NameListIsSortedAndCarriesTheRecordNumbers)
{
    writeFour();
    ASSERT_EQ(names().ListCount(), 4);
    const struct {
        const char* text;
        int record;
    } expected[] = {{"Acme", 2}, {"Jones, Al  ", 3}, {"Jones, Bob M", 1}, {"Zeta Supply", 4}};
    // Sorting moves the names away from their file order, and ItemData is what still leads from an
    // entry to its record: Acme is first in the list but record 2 in the file.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(names().List(i), QString::fromLatin1(expected[i].text));
        EXPECT_EQ(names().ItemData(i), expected[i].record);
    }
    EXPECT_EQ(win().cboCity().ListCount(), 1) << "one city, listed once";
}

TEST_F(CustomerLookupTest, TypeAheadCompletesIgnoringCase_BackspaceTakesAwayWithoutCompleting)
{
    writeFour();
    // Button 1 lays the name list over the name boxes, which are hidden until a customer is shown
    // again.
    win().Command1_Click(1);
    ASSERT_TRUE(names().Visible());
    EXPECT_FALSE(box(8).Visible()) << "the list lies over the name boxes";
    EXPECT_FALSE(win().cboTitle().Visible());
    EXPECT_EQ(names().Text(), "");

    QTest::keyClicks(&names(), QStringLiteral("a"));
    // The letter stays as typed and the rest comes from the entry Acme, hence the small a.
    EXPECT_EQ(names().Text(), "acme");
    QTest::keyClicks(&names(), QStringLiteral("c"));
    EXPECT_EQ(names().Text(), "acme") << "the typed part stays as typed";
    // The completed part, two characters from position 2, is selected, so the next key typed
    // replaces it.
    EXPECT_EQ(names().SelStart(), 2);
    EXPECT_EQ(names().SelLength(), 2);

    // The first Backspace removes only the selected completion and the second a typed letter. If
    // the text were completed again after either, it could never be made shorter.
    QTest::keyClick(&names(), Qt::Key_Backspace);
    EXPECT_EQ(names().Text(), "ac");
    QTest::keyClick(&names(), Qt::Key_Backspace);
    EXPECT_EQ(names().Text(), "a");
    QTest::keyClicks(&names(), QStringLiteral("x"));
    EXPECT_EQ(names().Text(), "ax") << "nothing begins with it";
}

TEST_F(CustomerLookupTest, LeavingTheListWithANameInAnyCaseShowsThatCustomer_WithoutSaving)
{
    writeFour();
    // Record 1 is changed on the screen only. The file is read at the end to show that looking
    // customers up did not store the change.
    box(2).setText(QStringLiteral("changed, not saved"));
    win().Command1_Click(1);
    // The text differs from the entry in case and in the blanks around it, and still has to find
    // Bob's record 1.
    names().setText(QStringLiteral("  JONES, bob m "));
    win().cboAccounts_LostFocus();
    EXPECT_FALSE(names().Visible());
    EXPECT_EQ(win().CurrentRecord, 1);
    EXPECT_EQ(box(8).Text(), "Bob");
    EXPECT_TRUE(box(8).Visible()) << "the individual layout is back";

    // Record 4 is shown first so that an unwanted jump to another record would be noticed.
    win().CurrentRecord = 4;
    win().ShowCustomer();
    win().Command1_Click(1);
    names().setText(QStringLiteral("nobody"));
    win().cboAccounts_LostFocus();
    EXPECT_TRUE(names().Visible()) << "no entry equals it: nothing happens";
    EXPECT_EQ(win().CurrentRecord, 4);

    // Choosing an entry loads its customer at once, without waiting for the list to lose focus:
    // entry 0 carries record 2.
    names().setListIndex(0);   // the user picks Acme
    EXPECT_EQ(win().CurrentRecord, 2);
    EXPECT_EQ(box(1).Text(), "Acme");
    EXPECT_FALSE(names().Visible());
    // The first record in the file still has its old address.
    EXPECT_EQ(CustomerRecord::decode(readBytes(kFile).left(CustomerRecord::Length)).Address1.trimmed(),
              "1 Main Street");
    EXPECT_TRUE(host.scriptDone());
}

// ---- The search ---------------------------------------------------------------------------

TEST_F(CustomerLookupTest, TelephoneSearchFindsEveryHolder_LoadCustomerShowsTheRow)
{
    writeFour();
    search(6, QStringLiteral("555"));
    // Three matches and the heading row make four rows.
    ASSERT_EQ(grid().Rows(), 4);
    EXPECT_EQ(gridRow(1), (QStringList{"Mr. Bob M. Jones", "555-0101", "1"}));
    EXPECT_EQ(gridRow(2), (QStringList{"Acme", "312-555-9", "2"}));
    EXPECT_EQ(gridRow(3), (QStringList{"Zeta Supply", "5550-000", "4"}));
    EXPECT_TRUE(win().fraCustomersFound().Visible());
    EXPECT_FALSE(win().fraSearch().Visible());

    std::vector<QString> popups;
    // The hook takes the place of the popup menu: it notes the menu's name and triggers its first
    // entry, so the test does not wait for a user.
    prog->forms().popupMenu = [&](Menu& menu, QPoint) {
        popups.push_back(menu.objectName());
        menu.menu()->actions().front()->trigger();
    };
    // Row 3 of the results holds record 4. The customer is found through the record column and not
    // through the row number.
    grid().setRow(3);
    win().fgCustomersFound_MouseUp();
    EXPECT_EQ(popups, std::vector<QString>{"mnupopup"});
    EXPECT_EQ(win().CurrentRecord, 4);
    EXPECT_EQ(box(1).Text(), "Zeta Supply");
    EXPECT_FALSE(win().fraCustomersFound().Visible());
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(CustomerLookupTest, OneMatchShowsItAtOnce_NoneSaysSoAndLeavesNoStaleRows)
{
    writeFour();
    search(6, QStringLiteral("555"));
    ASSERT_EQ(grid().Rows(), 4);

    search(7, QStringLiteral(" jones"));
    EXPECT_EQ(grid().Rows(), 3) << "both Joneses, by last name, criteria trimmed";

    // Only Al Jones has 444 in his number. A single match is loaded directly, and the hidden grid
    // keeps the heading and his row.
    search(6, QStringLiteral("444"));
    EXPECT_EQ(win().CurrentRecord, 3);
    EXPECT_EQ(box(8).Text(), "Al");
    EXPECT_FALSE(win().fraCustomersFound().Visible());
    EXPECT_EQ(grid().Rows(), 2);

    host.expectMessage(QStringLiteral("No Customer Record meets this Criteria"),
                       QStringLiteral("Customer not Found"));
    // Option 0 looks at the business name, which is blank for a person, so Bob is not found by his
    // first name.
    search(0, QStringLiteral("bob"));   // an individual's name box was never filled
    EXPECT_EQ(grid().Rows(), 1) << "the rows of the last search are gone";
    EXPECT_EQ(win().CurrentRecord, 3) << "the customer shown before stays";
    EXPECT_TRUE(win().fraCustomer().Visible());
    EXPECT_FALSE(win().fraSearch().Visible());

    host.expectMessage(QStringLiteral("You must enter some criteria data for the Search"),
                       programTitle());
    // Blanks alone count as no criteria, so the search is refused with a message.
    search(6, QStringLiteral("   "));
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(CustomerLookupTest, LoadCustomerIgnoresARowWhoseRecordIsNotInTheFile)
{
    writeFour();
    search(6, QStringLiteral("555"));
    win().CurrentRecord = 2;
    win().ShowCustomer();
    win().fraCustomersFound().setVisible(true);
    // 99 lies past the four records, 0 and -1 lie before the first, and the last two are not
    // numbers. Each must leave Acme on the screen.
    for (const char* bad : {"99", "0", "-1", "x", ""}) {
        SCOPED_TRACE(bad);
        // The bad value goes into the record column of row 1, the one Load Customer reads.
        grid().setTextMatrix(1, 2, QString::fromLatin1(bad));
        grid().setRow(1);
        win().mnuSelect_Click();
        EXPECT_EQ(win().CurrentRecord, 2);
        EXPECT_EQ(box(1).Text(), "Acme");
    }
    grid().setRow(0);
    win().mnuSelect_Click();
    EXPECT_EQ(win().CurrentRecord, 2) << "the heading row names no record";
}

TEST_F(CustomerLookupTest, SearchSavesTheShownAccountFirst_AndAFailedSaveOpensNoPanel)
{
    writeFour();
    box(2).setText(QStringLiteral("9 New Road"));
    // The changed address is in the file as soon as the search panel opens, before any search has
    // run.
    win().Command1_Click(0);
    EXPECT_TRUE(win().fraSearch().Visible());
    EXPECT_EQ(CustomerRecord::decode(readBytes(kFile).left(CustomerRecord::Length)).Address1.trimmed(),
              "9 New Road");
    win().cmdHideSearch_Click();
    EXPECT_FALSE(win().fraSearch().Visible());

    // Record 1 is a person, so emptying the first name makes the save fail.
    box(8).setText(QString());
    host.expectMessage(QStringLiteral("Enter Account 1st and Last Name"), programTitle());
    // The second message asks whether to leave. The answer No keeps the window open, with the
    // account still to be put right.
    host.expectMessage(QStringLiteral("Would you like to exit\r\nwithout creating a customer Record?"),
                       QStringLiteral("No Customer Record"), MsgButtons::YesNo, MsgAnswer::No);
    // The panel must stay closed: a search could load another customer over the entries that were
    // not saved.
    win().Command1_Click(0);
    EXPECT_FALSE(win().fraSearch().Visible());
    EXPECT_TRUE(host.scriptDone());
}

// ---- The customer list --------------------------------------------------------------------

TEST_F(CustomerLookupTest, CustomerListShowsEveryRecordInFileOrder_AndClosesAgain)
{
    writeFour();
    win().mnuPrint_Click();
    EXPECT_TRUE(win().fraCustomersFound().Visible());
    EXPECT_EQ(win().fraCustomersFound().Caption(), "Complete Customer List");
    EXPECT_EQ(win().mnuPrint().Caption(), "Close Customer List");
    ASSERT_EQ(grid().Rows(), 5);
    // The list follows the file and not the alphabet, so row n holds record n.
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(grid().TextMatrix(row, 2), QString::number(row));

    // The menu entry works as a switch, and its caption names what the next click will do.
    win().mnuPrint_Click();
    EXPECT_FALSE(win().fraCustomersFound().Visible());
    EXPECT_EQ(win().mnuPrint().Caption(), "View Customer List");

    search(6, QStringLiteral("555"));
    EXPECT_EQ(win().fraCustomersFound().Caption(), "Complete Customer List")
        << "the caption stays while the window is loaded";
    win().cmdRetry_Click();
    EXPECT_EQ(win().mnuPrint().Caption(), "View Customer List");

    // Button 2 fills the grid with all customers again, replacing the three matches of the search.
    win().Command1_Click(2);
    EXPECT_TRUE(win().fraCustomersFound().Visible()) << "Locate lists every customer";
    EXPECT_EQ(grid().Rows(), 5);
}

TEST_F(CustomerLookupTest, AfterAOneMatchSearchViewCustomerListOnlyClosesTheResults)
{
    writeFour();
    // The single match is shown at once and its results panel is hidden, yet the menu still treats
    // the results as open.
    search(6, QStringLiteral("444"));
    ASSERT_EQ(win().CurrentRecord, 3);
    EXPECT_TRUE(win().fraCustomer().Visible());

    // This click therefore only ends the results. The grid keeps its two rows, and the customer
    // shown stays.
    win().mnuPrint_Click();
    EXPECT_EQ(grid().Rows(), 2) << "the one match's results are closed, nobody listed";
    EXPECT_EQ(win().mnuPrint().Caption(), "View Customer List");
    EXPECT_EQ(win().CurrentRecord, 3);

    win().mnuPrint_Click();
    EXPECT_EQ(grid().Rows(), 5) << "the next one lists every customer";
    EXPECT_EQ(win().mnuPrint().Caption(), "Close Customer List");

    // The caption follows the list only, not every panel change.
    win().cmdRetry_Click();
    // Leaving the list through this button does not reset the caption, and neither does the search
    // that follows.
    EXPECT_EQ(win().mnuPrint().Caption(), "Close Customer List");
    search(6, QStringLiteral("555"));
    EXPECT_TRUE(win().fraCustomersFound().Visible());
    EXPECT_EQ(win().mnuPrint().Caption(), "Close Customer List");
}

TEST_F(CustomerLookupTest, CustomersSavedForTheFirstTimeJoinTheNameAndCityLists)
{
    writeFour();
    const int before = names().ListCount();
    for (const char* last : {"Brown", "Young"}) {
        win().mnuAdd_Click();
        // The caption of this label decides the kind of account, so it is set before the name
        // boxes for a person are filled.
        win().lbLType().setCaption(QStringLiteral("Individual"));
        box(0).setText(QStringLiteral("N-") + QLatin1String(last));
        box(8).setText(QStringLiteral("Ann"));
        box(10).setText(QString::fromLatin1(last));
        win().cboCity().setText(QStringLiteral("Shelbyville"));
        win().SaveCustomer();
        // A refused save would add nothing to the lists, so the test stops here and not at a
        // confusing count further down.
        ASSERT_TRUE(win().SaveOk);
    }
    win().SaveCustomer();   // a second save of the same account adds nothing
    ASSERT_EQ(names().ListCount(), before + 2);
    // The entry ends in two blanks because the initial is empty, and FindExact needs them.
    const int brown = names().FindExact(QStringLiteral("Brown, Ann  "));
    ASSERT_GE(brown, 0);
    // The file held four records, so Brown is appended as record 5 and Young as record 6.
    EXPECT_EQ(names().ItemData(brown), 5);
    EXPECT_LT(brown, names().FindExact(QStringLiteral("Jones, Al  "))) << "in its sorted place";
    EXPECT_EQ(names().ItemData(names().FindExact(QStringLiteral("Young, Ann  "))), 6);
    int shelbyville = 0;
    // Each comparison adds 1 or 0, which counts the entries. Both customers live in Shelbyville,
    // but the city may be listed once only.
    for (int i = 0; i < win().cboCity().ListCount(); ++i)
        shelbyville += win().cboCity().List(i) == QStringLiteral("Shelbyville");
    EXPECT_EQ(shelbyville, 1);

    win().Command1_Click(1);
    names().setText(QStringLiteral("young, ann"));
    // The new entry can be looked up without loading the window again, in any case and without its
    // closing blanks.
    win().cboAccounts_LostFocus();
    EXPECT_EQ(win().CurrentRecord, 6);
}

TEST_F(CustomerLookupTest, CustomerListWithoutAFileOnlyBeeps)
{
    // The message is scripted before Show, because opening the window without a customer file
    // already raises it.
    host.expectMessage(QStringLiteral("Your Customer File is Empty\r\nCreate your First Customer Now"),
                       QStringLiteral("Create Customers"));
    win().Show();
    win().mnuPrint_Click();
    EXPECT_EQ(host.beeps, 1);
    EXPECT_FALSE(win().fraCustomersFound().Visible());
}

} // namespace
} // namespace orvane::test
