/*
 * Drives the customer window through its controls and click handlers, then checks both what the
 * window shows and which bytes reach the customer file. A typical test writes encoded records
 * first, opens the window on one of them, types or clicks, and compares the result with the bytes
 * written at the start. Messages the window will raise are queued on the host before the action
 * that raises them, in the order they appear, together with the answer to give. The window's
 * record position, record count and pending new account are the state that most tests follow, and
 * record numbers start at 1.
 */
#include "customers/frmNewCustomer.h"
#include "settings/frmSetup.h"

#include "customers/frmDialer.h"
#include "invoice/frmInvoice.h"
#include "platform/files/SafeName.h"
#include "shell/AppIdentity.h"
#include "shell/frmStartup.h"
#include "customers/CustomerFixture.h"
#include "support/ProgramFixture.h"
#include "shell/DataContext.h"
#include "customers/CustomerRecord.h"
#include "settings/SettingsFiles.h"

#include <QAccessible>
#include <QFile>
#include <QTimer>
#include <initializer_list>

namespace orvane::test {
namespace {

// Raised whenever the window finds no records, both on showing it and after the only customer is
// deleted, so a test must queue it before either step.
const QString kEmptyMessage = QStringLiteral("Your Customer File is Empty\r\nCreate your First Customer Now");

// Shortcuts for one window and one customer file. The program, the message host and the file
// helpers are used from the base fixture, so the helpers here only combine them.
class CustomerWindowTest : public ProgramFixture {
protected:
    // Asks the program for the window on each call, so tests can go on reading its state after the
    // window has unloaded itself.
    frmNewCustomer& win() { return prog->frmNewCustomer(); }
    // Indexes used below: 0 account number, 1 business name, 2 street, 4 state, 5 zip, 6
    // telephone, 8 first name, 10 last name.
    TextBox& box(int index) { return win().txtCustomer()(index); }

    // Returns the bytes it wrote, so a test can keep them as the "before" image and show that a
    // refused or cancelled action left the file as it was.
    QByteArray writeCustomers(const std::vector<CustomerRecord>& records)
    {
        const QByteArray all = customerFile(records);
        writeBytes(kFile, all);
        return all;
    }
    // Numbered businesses "A1", "A2", ... named "Customer n".
    void writeNumbered(int count)
    {
        std::vector<CustomerRecord> records;
        // Record n carries account "An", so the account box alone tells which record the window
        // landed on.
        for (int n = 1; n <= count; ++n)
            records.push_back(business(QStringLiteral("A%1").arg(n), QStringLiteral("Customer %1").arg(n)));
        writeCustomers(records);
    }
    void showAt(qint32 record)
    {
        // Show comes first, then the record is chosen and drawn. With an empty file Show raises
        // the empty-file message, so callers write at least one record beforehand.
        win().Show();
        win().CurrentRecord = record;
        win().ShowCustomer();
    }
    // Queues the Yes answer and must run before mnuDelete_Click. A test that declines the deletion
    // queues its own message instead.
    void expectDelete() { host.expectMessage(QStringLiteral("Delete this Customer"), programTitle(), MsgAnswer::Yes); }
    void expectEmpty() { host.expectMessage(kEmptyMessage, QStringLiteral("Create Customers")); }
    // Decodes the record from the file on each call, so it shows what was saved and not what the
    // boxes hold. Text fields come back padded to their width, which is why callers trim them.
    CustomerRecord stored(int record)
    {
        return recordOf(readBytes(kFile), record);
    }
};

// ---- The empty file ---------------------------------------------------------------------

TEST_F(CustomerWindowTest, EmptyFile_DefaultsFromTheBusiness_FirstSaveIsGolden_AddNewReservesTwo)
{
    // The company details have to be in place before Show, because that is when an empty file
    // takes its defaults from them.
    prog->data().company().CompanyAddress3 = QStringLiteral("Springfield");
    prog->data().company().CompanyAddress4 = QStringLiteral("IL");
    prog->data().company().CompanyZip = QStringLiteral("62701");
    prog->data().company().CompanyPhone = QStringLiteral("555-123-4567");
    expectEmpty();
    win().Show();

    // With no records the count is 0 while the position is already 1, the number the first save
    // will fill.
    EXPECT_EQ(win().RecordCount, 0);
    EXPECT_EQ(win().CurrentRecord, 1);
    EXPECT_EQ(win().cboCity().Text(), "Springfield");
    EXPECT_EQ(win().cboStates().Text(), "IL");
    EXPECT_EQ(box(4).Text(), "IL");
    EXPECT_EQ(box(5).Text(), "62701");
    // The default is the first seven characters of the business telephone plus a dash:
    // "555-123-4567" gives "555-123" and then "555-123-".
    EXPECT_EQ(box(6).Text(), "555-123-");
    EXPECT_EQ(win().lbLType().Caption(), "Individual");
    EXPECT_FALSE(win().mnuDelete().Enabled());

    box(0).setText(QStringLiteral("1001"));
    win().cboTitle().setText(QStringLiteral("Mr."));
    box(8).setText(QStringLiteral("John"));
    box(10).setText(QStringLiteral("Smith"));
    box(2).setText(QStringLiteral("12 Elm Street"));
    box(6).setText(QStringLiteral("555-123-4567"));
    win().SaveCustomer();

    ASSERT_TRUE(win().SaveOk);
    // Comparing the whole record with a stored sample catches a change in field order, width or
    // padding that a field-by-field check through the same encoder would miss.
    QFile golden(QStringLiteral(ORVANE_FIXTURES_DIR "/customers/first_individual.rec"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray bytes = readBytes(kFile);
    EXPECT_EQ(bytes, golden.readAll());
    // The type text fills bytes 314 to 323, so the four zero bytes checked next start at 314 + 10
    // = 324.
    EXPECT_EQ(bytes.mid(314, 10), "Individual");
    EXPECT_EQ(bytes.mid(324, 4), QByteArray(4, '\0'));
    EXPECT_EQ(win().RecordCount, 1);
    EXPECT_TRUE(win().mnuDelete().Enabled());

    // Adding only reserves a number in the window: position and count both go to 2, while the file
    // keeps its single record until a save.
    win().mnuAdd_Click();
    EXPECT_EQ(win().CurrentRecord, 2);
    EXPECT_EQ(win().RecordCount, 2);
    EXPECT_TRUE(win().newAccountPending());
    EXPECT_EQ(readBytes(kFile).size(), CustomerRecord::Length) << "nothing is written yet";
    EXPECT_EQ(win().fraCustomer().Caption(), "Account Information for Customer No 2");
    EXPECT_EQ(box(0).Text(), "");
    EXPECT_EQ(box(4).Text(), "IL") << "the state box follows the state list it kept";
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(CustomerWindowTest, EmptyFile_TheTelephonePrefixAloneIsNoAccountNumber)
{
    // Seven characters of this number reach just past the area code, "(555) 1", and the dash makes
    // "(555) 1-". That default must count as no telephone at all, or it would be stored as the
    // account number.
    prog->data().company().CompanyPhone = QStringLiteral("(555) 123-4567");
    expectEmpty();
    win().Show();
    ASSERT_EQ(box(6).Text(), "(555) 1-");
    win().cboTitle().setText(QStringLiteral("Mr."));
    box(8).setText(QStringLiteral("John"));
    box(10).setText(QStringLiteral("Smith"));

    // An empty account number falls back on the telephone. With only the prefix there, the save
    // reports the missing number and then offers to leave; No keeps the window open with nothing
    // written.
    host.expectMessage(QStringLiteral("The Telephone Number cannot be blank"),
                       QStringLiteral("No number"));
    host.expectMessage(QStringLiteral("Would you like to exit\r\nwithout creating a Customer?"),
                       QStringLiteral("No Customer"), MsgButtons::YesNo, MsgAnswer::No);
    win().SaveCustomer();
    EXPECT_FALSE(win().SaveOk);
    EXPECT_EQ(box(0).Text(), "");
    EXPECT_FALSE(exists(kFile)) << "nothing written";
    EXPECT_TRUE(host.scriptDone());

    // Digits typed after the prefix turn it into a real number, so the same save now announces the
    // fallback and stores the telephone as the account number.
    box(6).setText(QStringLiteral("(555) 1-9876"));
    host.expectMessage(QStringLiteral("Telephone Number will be used as Acct No."),
                       QStringLiteral("Account not Entered"));
    win().SaveCustomer();
    EXPECT_TRUE(win().SaveOk);
    EXPECT_EQ(stored(1).AccountNumber.trimmed(), "(555) 1-9876");
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(CustomerWindowTest, EmptyFile_WithoutABusinessTelephoneLeavesTheTelephoneBlank)
{
    expectEmpty();
    win().Show();
    EXPECT_EQ(box(6).Text(), "") << "a lone \"-\" would pass as an account number";
}

// ---- Navigation ---------------------------------------------------------------------------

TEST_F(CustomerWindowTest, NavigationLandsWhereEachButtonSays)
{
    // Records in the file, record shown before the click, button index, and record expected
    // afterwards.
    struct Case {
        int count, from, index, to;
    };
    // Buttons 0 and 3 go to the first and last record. Button 1 steps back and stops at 1; button
    // 2 steps forward and wraps from the last to the first. Buttons 4, 5 and 6 go to a half, one
    // quarter and three quarters, counting in whole quarters: with 10 records a quarter is 2, so
    // they give 5, 2 and 6. With 3 records they leave record 2 showing. Buttons 7 and 8 move ten
    // back or forward and stop at the ends: 12 to 2, 5 to 12.
    const Case cases[] = {
        {10, 1, 0, 1},  {10, 5, 1, 4},   {10, 1, 1, 1},  {10, 10, 2, 1}, {10, 4, 2, 5},
        {10, 3, 3, 10}, {10, 7, 4, 5},   {10, 7, 5, 2},  {10, 7, 6, 6},  {10, 7, 7, 1},
        {10, 9, 8, 10}, {12, 1, 8, 11},  {12, 5, 8, 12}, {12, 12, 7, 2}, {12, 3, 4, 6},
        {12, 3, 5, 3},  {12, 3, 6, 9},   {12, 12, 2, 1}, {12, 6, 3, 12}, {3, 2, 4, 2},
        {3, 2, 5, 2},   {3, 2, 6, 2},    {3, 3, 2, 1},
    };
    int written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " records, from " << c.from << ", cmdNav("
                                        << c.index << ")");
        // The file is rewritten only when the record count changes. The window is unloaded first
        // so that the next Show reads the new file instead of keeping the old count.
        if (c.count != written) {
            win().Unload();
            writeNumbered(c.count);
            written = c.count;
        }
        showAt(c.from);
        win().cmdNav_Click(c.index);
        EXPECT_EQ(win().CurrentRecord, c.to);
        EXPECT_EQ(box(0).Text(), QStringLiteral("A%1").arg(c.to));
        EXPECT_EQ(win().RecordCount, c.count);
    }
}

// Moving away saves the shown record first, so a failed check has to cancel the move as well.
// Three spaces count as a blank name, and the stored name must survive.
TEST_F(CustomerWindowTest, NavigationFromAnAccountThatFailsItsChecksStaysOnIt)
{
    writeNumbered(5);
    showAt(3);
    box(1).setText(QStringLiteral("   "));
    host.expectMessage(QStringLiteral("The Account Name Cannot be Blank"), programTitle());
    win().cmdNav_Click(2);
    EXPECT_FALSE(win().SaveOk);
    EXPECT_EQ(win().CurrentRecord, 3);
    EXPECT_EQ(stored(3).AccountName.trimmed(), "Customer 3");
}

// ---- New accounts ---------------------------------------------------------------------------

TEST_F(CustomerWindowTest, AddNew_CancelGivesTheNumberBack_SavingTheNewAccountEndsThePending)
{
    writeNumbered(12);
    showAt(12);
    win().mnuAdd_Click();
    EXPECT_EQ(win().CurrentRecord, 13);
    // The argument is the index of the cancel button and only happens to equal the reserved record
    // number. Cancelling returns to record 12 and lowers the count again.
    win().cmdCustomer_Click(13);
    EXPECT_EQ(win().CurrentRecord, 12);
    EXPECT_EQ(win().RecordCount, 12);
    EXPECT_EQ(box(0).Text(), "A12");
    EXPECT_FALSE(win().newAccountPending());

    win().mnuAdd_Click();
    box(0).setText(QStringLiteral("N13"));
    box(1).setText(QStringLiteral("New Company"));
    // Stepping back from the pending record 13 saves it before moving, so the file grows to 13
    // records, the count stays at 13 and the window ends on 12.
    win().cmdNav_Click(1);
    EXPECT_EQ(readBytes(kFile).size(), 13 * CustomerRecord::Length);
    EXPECT_EQ(stored(13).AccountName.trimmed(), "New Company");
    EXPECT_EQ(win().RecordCount, 13);
    EXPECT_EQ(win().CurrentRecord, 12);
    EXPECT_FALSE(win().newAccountPending());
}

TEST_F(CustomerWindowTest, ASecondAddNewWhileOneIsPendingTakesTheSameNumber_NoGapInTheFile)
{
    writeNumbered(3);
    showAt(3);
    win().mnuAdd_Click();
    EXPECT_EQ(win().CurrentRecord, 4);
    // Another customer is shown (as the name list does) while the new account is pending.
    win().CurrentRecord = 1;
    win().ShowCustomer();
    // The reservation for record 4 is still open, so it is reused. Taking 5 instead would make the
    // save write past the end of a three-record file and leave a hole at record 4.
    win().mnuAdd_Click();
    EXPECT_EQ(win().CurrentRecord, 4);
    EXPECT_EQ(win().RecordCount, 4);
    box(0).setText(QStringLiteral("A9"));
    box(1).setText(QStringLiteral("Nine"));
    win().SaveCustomer();
    EXPECT_EQ(readBytes(kFile).size(), 4 * CustomerRecord::Length);
    EXPECT_EQ(stored(4).AccountName.trimmed(), "Nine");
}

// Switching a shown person to a business builds the business name from the person's name parts. A
// new account has none, so the parts of "A1", shown just before, must not leak in; the save fails
// on the blank name and the file keeps one record.
TEST_F(CustomerWindowTest, ABusinessNamedAfterThePersonTakesTheNamePartsOfTheAccountShown)
{
    writeCustomers({person("A1", "Mr.", "John", "", "Smith")});
    showAt(1);
    win().mnuAdd_Click();
    win().cmdAcctType_Click();   // to a business, with no name typed
    box(0).setText(QStringLiteral("B2"));
    host.expectMessage(QStringLiteral("The Account Name Cannot be Blank"), programTitle());
    win().SaveCustomer();
    EXPECT_FALSE(win().SaveOk) << "a new account has no name parts to build a name from";
    EXPECT_EQ(readBytes(kFile).size(), CustomerRecord::Length);
}

TEST_F(CustomerWindowTest, AddNewWithAnEmptyAccountBoxReservesNothing)
{
    writeNumbered(2);
    showAt(2);
    // Spaces count as an empty account number, and adding from such a record is ignored without a
    // message: the count stays at 2 and no account is pending.
    box(0).setText(QStringLiteral("  "));
    win().mnuAdd_Click();
    EXPECT_EQ(win().RecordCount, 2);
    EXPECT_FALSE(win().newAccountPending());
}

// ---- Saving -------------------------------------------------------------------------------

TEST_F(CustomerWindowTest, UnsafeAccountNumbersAreRefusedAndNothingIsWritten)
{
    // The account number becomes part of a ledger file name, so path separators, a wildcard and a
    // colon are refused. The empty string takes the other branch below.
    for (const char* account : {"../x", "1/2", "*", "a:b", ""}) {
        SCOPED_TRACE(account);
        // Each pass starts again from the empty-file state. Without removing the file and
        // unloading the window, a record or text left by one pass could decide the next.
        QFile::remove(path(kFile));
        win().Unload();
        expectEmpty();
        win().Show();
        box(0).setText(QString::fromLatin1(account));
        box(8).setText(QStringLiteral("Jo"));
        box(10).setText(QStringLiteral("Doe"));
        if (*account != '\0') {
            box(6).setText(QStringLiteral("555-1234"));
            host.expectMessage(unsafeFileNameMessage(QStringLiteral("account number")), programTitle());
        } else {
            // The telephone is cleared too, because otherwise it would serve as the account number
            // and the save would go through.
            box(6).setText(QString());
            host.expectMessage(QStringLiteral("The Telephone Number cannot be blank"), QStringLiteral("No number"));
            host.expectMessage(QStringLiteral("Would you like to exit\r\nwithout creating a Customer?"),
                               QStringLiteral("No Customer"), MsgAnswer::No);
        }
        win().SaveCustomer();
        EXPECT_FALSE(win().SaveOk);
        EXPECT_FALSE(exists(kFile));
        EXPECT_TRUE(win().isLoaded());
    }
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(CustomerWindowTest, BlankTextsCountAsEmpty)
{
    writeCustomers({person("P1", "Ms", "Ann", "", "Lee"), business("B2", "Acme")});
    showAt(1);
    // An account number of spaces is treated like an empty one, so the telephone takes its place,
    // just as with a new account.
    box(0).setText(QStringLiteral("   "));
    box(6).setText(QStringLiteral(" 555-1234 "));
    host.expectMessage(QStringLiteral("Telephone Number will be used as Acct No."), QStringLiteral("Account not Entered"));
    win().SaveCustomer();
    EXPECT_TRUE(win().SaveOk);
    EXPECT_EQ(stored(1).AccountNumber.trimmed(), "555-1234");

    // For an individual both first and last name are required. This exit question has its own
    // wording and title, different from the one about the telephone.
    box(8).setText(QStringLiteral("  "));
    host.expectMessage(QStringLiteral("Enter Account 1st and Last Name"), programTitle());
    host.expectMessage(QStringLiteral("Would you like to exit\r\nwithout creating a customer Record?"),
                       QStringLiteral("No Customer Record"), MsgAnswer::No);
    win().SaveCustomer();
    EXPECT_FALSE(win().SaveOk);

    // Record 2 is a business, so the save checks the account name in box 1 and does not ask for a
    // first name.
    showAt(2);
    box(1).setText(QStringLiteral(" "));
    box(8).setText(QString());
    host.expectMessage(QStringLiteral("The Account Name Cannot be Blank"), programTitle());
    win().SaveCustomer();
    EXPECT_FALSE(win().SaveOk);
    EXPECT_TRUE(host.scriptDone());
}

// The two exit questions end differently when answered Yes. The one about the name hides the
// window but leaves it loaded and shows the main menu; the one about the telephone unloads it.
TEST_F(CustomerWindowTest, ExitAnswers_NameQuestionHides_TelephoneQuestionUnloads)
{
    writeCustomers({person("P1", "Ms", "Ann", "", "Lee")});
    showAt(1);
    box(10).setText(QString());
    host.expectMessage(QStringLiteral("Enter Account 1st and Last Name"), programTitle());
    host.expectMessage(QStringLiteral("Would you like to exit\r\nwithout creating a customer Record?"),
                       QStringLiteral("No Customer Record"), MsgAnswer::Yes);
    win().cmdNav_Click(3);
    EXPECT_TRUE(win().isLoaded());
    EXPECT_FALSE(win().isVisible());
    EXPECT_TRUE(prog->frmStartup().isVisible());

    win().Show();
    box(0).setText(QString());
    box(6).setText(QString());
    host.expectMessage(QStringLiteral("The Telephone Number cannot be blank"), QStringLiteral("No number"));
    host.expectMessage(QStringLiteral("Would you like to exit\r\nwithout creating a Customer?"),
                       QStringLiteral("No Customer"), MsgAnswer::Yes);
    win().cmdCustomer_Click(1);
    EXPECT_FALSE(win().isLoaded());
    EXPECT_EQ(readBytes(kFile), person("P1", "Ms", "Ann", "", "Lee").encode()) << "nothing written";
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(CustomerWindowTest, BusinessNamedAfterThePersonShown_NotTheLastRecordAnotherLookupRead)
{
    writeCustomers({person("P1", "Mr.", "Firstname", "M", "Lastname"), business("B2", "Other Co")});
    showAt(1);
    win().IsDuplicateAccount(QStringLiteral("nobody"));   // reads every record into CustRec
    ASSERT_EQ(prog->data().customers().CustRec.AccountName.trimmed(), "Other Co");

    // Switching the type only rearranges the window: the business name box appears while the title
    // and first name are hidden. The file still says "Individual" until the save.
    win().cmdAcctType_Click();
    EXPECT_TRUE(win().txtCustomer()(1).Visible());
    EXPECT_FALSE(win().cboTitle().Visible());
    EXPECT_FALSE(box(8).Visible());
    EXPECT_EQ(stored(1).AccountType.trimmed(), "Individual") << "the type is stored by the save";

    win().SaveCustomer();
    ASSERT_TRUE(win().SaveOk);
    // The name is put together from title, first name, middle initial and last name, and the
    // initial "M" gains a full stop on the way.
    EXPECT_EQ(stored(1).AccountName.trimmed(), "Mr. Firstname M. Lastname");
    EXPECT_EQ(stored(1).AccountType.trimmed(), "Business");
}

TEST_F(CustomerWindowTest, SaveWritesBackBothSparesOfTheRecordShown)
{
    CustomerRecord r = business("B1", "Acme");
    // The two records carry different spare values on purpose. The duplicate search leaves record
    // 2 in the shared buffer, so a save that took its spares from there would put 77 in place of 9
    // in record 1.
    r.Spare1 = 5;
    r.Spare2 = 9;
    CustomerRecord other = business("B2", "Other");
    other.Spare2 = 77;
    const QByteArray before = writeCustomers({r, other});
    showAt(1);
    win().IsDuplicateAccount(QStringLiteral("nobody"));
    win().SaveCustomer();
    EXPECT_EQ(readBytes(kFile).left(CustomerRecord::Length), before.left(CustomerRecord::Length));
}

// ---- Checks while typing -------------------------------------------------------------------

TEST_F(CustomerWindowTest, DuplicateAccountNumbers_BlanksAroundCount_CaseDoes)
{
    writeCustomers({business(" 1001 ", "One"), business("abc", "Two"), business("X3", "Three")});
    showAt(3);
    // Stored as " 1001 " but still found, since surrounding blanks are ignored. "ABC" does not
    // match the stored "abc", because case counts.
    EXPECT_TRUE(win().IsDuplicateAccount(QStringLiteral("1001")));
    EXPECT_FALSE(win().IsDuplicateAccount(QStringLiteral("ABC")));
    EXPECT_TRUE(win().IsDuplicateAccount(QStringLiteral("abc")));

    box(0).setText(QStringLiteral("ABC"));
    win().txtCustomer_LostFocus(0);   // no question: the host would fail on one
    box(0).setText(QStringLiteral("1001"));
    host.expectMessage(QStringLiteral("The Account Number is a duplicate\r\nClick Yes to Replace it\r\n"
                                      "Enter a different Number"),
                       QStringLiteral("Duplicate Account Number"), MsgAnswer::Yes);
    // Answering Yes empties the box for another number to be typed; the record that already has
    // the number is not touched.
    win().txtCustomer_LostFocus(0);
    EXPECT_EQ(box(0).Text(), "");

    // The search skips the record on show. Otherwise saving an unchanged customer would report its
    // own number as taken.
    showAt(1);
    EXPECT_FALSE(win().IsDuplicateAccount(QStringLiteral("1001"))) << "its own record is no duplicate";
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(CustomerWindowTest, KeyFilters_QuoteEverywhere_PunctuationInAccountAndTelephone)
{
    writeCustomers({business("B1", "Acme")});
    showAt(1);
    // Sets the text already in the box, sends one key and expects a message naming it. The key
    // code is passed by reference, and setting it to 0 is how the window swallows the key.
    const auto refused = [this](int index, char key, const char* text) {
        box(index).setText(QString::fromLatin1(text));
        host.expectMessage(QStringLiteral("This character, (%1) is invalid for this field").arg(QChar(key)),
                           QStringLiteral("Invalid Key entry"));
        int code = key;
        win().txtCustomer_KeyPress(index, code);
        EXPECT_EQ(code, 0) << index << " " << key;
    };
    refused(2, '"', "12 Elm");
    refused(0, '/', "AB");
    refused(6, '&', "ext");
    // After "AB" the slash was refused, but after the numeric text "1" it passes. The street box,
    // index 2, accepts it as well.
    int code = '/';
    box(0).setText(QStringLiteral("1"));
    win().txtCustomer_KeyPress(0, code);
    EXPECT_EQ(code, '/') << "while the text is a number; the save judges the whole text";
    code = '/';
    win().txtCustomer_KeyPress(2, code);
    EXPECT_EQ(code, '/');
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(CustomerWindowTest, ShortBusinessNameWarns)
{
    writeCustomers({business("B1", "Acme")});
    showAt(1);
    // Blanks are trimmed before counting, so " A " is one character long and falls below the
    // minimum of two.
    box(1).setText(QStringLiteral(" A "));
    host.expectMessage(QStringLiteral("The Name Field Must be at least 2 Characters\r\nThis is okay if "
                                      "Cancelling a New Entry\r\nClick Cancel AddNew Again"),
                       QStringLiteral("No Name Entered"));
    win().txtCustomer_LostFocus(1);
    EXPECT_TRUE(host.scriptDone());
}

// ---- Delete ---------------------------------------------------------------------------------

TEST_F(CustomerWindowTest, DeleteTheMiddleOfThree_KeepsTheOthersByteForByte_AndDropsItsLedger)
{
    // The middle record is the telling case: both neighbours have to be copied, and the one after
    // it moves up a place.
    const CustomerRecord a = business("A", "Alpha"), b = business("B-2", "Bravo"), c = business("C", "Charlie");
    writeCustomers({a, b, c});
    writeBytes(QStringLiteral("/Backup/CustomerData.txt"), QByteArray("old copy"));
    // Three ledgers: the deleted customer's own and its backup, which must go, and one named after
    // the text typed in the box, which must stay.
    writeBytes(QStringLiteral("/OIActiveAccounts/B-2.txt"), QByteArray("ledger"));
    writeBytes(QStringLiteral("/Backup/OIActiveAccounts/B-2.txt"), QByteArray("ledger"));
    writeBytes(QStringLiteral("/OIActiveAccounts/Typed.txt"), QByteArray("another ledger"));
    showAt(2);
    box(0).setText(QStringLiteral("Typed"));   // the stored number names the ledger, not the box

    expectDelete();
    win().mnuDelete_Click();

    EXPECT_EQ(readBytes(kFile), a.encode() + c.encode());
    EXPECT_FALSE(exists(QStringLiteral("/OIActiveAccounts/B-2.txt")));
    EXPECT_FALSE(exists(QStringLiteral("/Backup/OIActiveAccounts/B-2.txt")));
    EXPECT_TRUE(exists(QStringLiteral("/OIActiveAccounts/Typed.txt")));
    EXPECT_FALSE(exists(QStringLiteral("/CUSTOMER.TMP")));
    EXPECT_FALSE(exists(QStringLiteral("/Backup/CustomerData.txt"))) << "dropped after the rename";
    // The position stays at 2, which now holds Charlie, formerly record 3. The account list is
    // rebuilt to match, with two entries.
    EXPECT_EQ(win().CurrentRecord, 2);
    EXPECT_EQ(win().RecordCount, 2);
    EXPECT_EQ(box(0).Text(), "C");
    EXPECT_EQ(win().cboAccounts().ListCount(), 2);

    expectDelete();
    win().mnuDelete_Click();
    EXPECT_EQ(readBytes(kFile), a.encode());
    EXPECT_EQ(box(0).Text(), "A") << "deleting the last record shows the one before";
}

TEST_F(CustomerWindowTest, DeleteKeepsALedgerThatAnotherCustomerShares_AndNeverFollowsAPath)
{
    // "77" and " 77" are the same once trimmed, so both customers use 77.txt and deleting the
    // first must leave it. "../CustomerData" with .txt added would lead out of the ledger folder
    // to a CustomerData.txt above it.
    writeCustomers({business("77", "First"), business(" 77", "Second"), business("../CustomerData", "Odd"),
                    business("Z", "Last")});
    writeBytes(QStringLiteral("/OIActiveAccounts/77.txt"), QByteArray("shared ledger"));
    showAt(1);
    expectDelete();
    win().mnuDelete_Click();
    EXPECT_TRUE(exists(QStringLiteral("/OIActiveAccounts/77.txt")));

    // The first deletion moved the records up, so record 2 is now the one with the path in its
    // account number.
    win().CurrentRecord = 2;
    win().ShowCustomer();
    expectDelete();
    win().mnuDelete_Click();
    EXPECT_EQ(readBytes(kFile), business(" 77", "Second").encode() + business("Z", "Last").encode());
}

TEST_F(CustomerWindowTest, DeletingTheOnlyCustomerLeavesTheEmptyFileState)
{
    writeCustomers({business("B1", "Acme")});
    showAt(1);
    expectDelete();
    // Queued after the delete question because the window raises it second, once it finds the file
    // has no records left.
    expectEmpty();
    win().mnuDelete_Click();
    EXPECT_EQ(win().RecordCount, 0);
    EXPECT_EQ(win().CurrentRecord, 1);
    EXPECT_EQ(box(0).Text(), "");
    EXPECT_FALSE(win().mnuDelete().Enabled());
    EXPECT_EQ(win().cboAccounts().ListCount(), 0);
    EXPECT_EQ(readBytes(kFile).size(), 0);

    // The window comes back to the same state, and the next customer is record 1.
    win().Unload();
    expectEmpty();
    win().Show();
    box(0).setText(QStringLiteral("N1"));
    box(8).setText(QStringLiteral("Jo"));
    box(10).setText(QStringLiteral("Doe"));
    win().SaveCustomer();
    EXPECT_EQ(readBytes(kFile).size(), CustomerRecord::Length);
    EXPECT_EQ(win().RecordCount, 1);
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(CustomerWindowTest, DeletingAPendingNewAccountCopiesOnlyTheRecordsThatExist)
{
    const QByteArray before = writeCustomers({business("B1", "Acme"), business("B2", "Bolt")});
    showAt(2);
    // Record 3 exists only in the window. Deleting it must copy just the two stored records and
    // give the number back, which ends on record 2 with no account pending.
    win().mnuAdd_Click();
    ASSERT_EQ(win().CurrentRecord, 3);
    expectDelete();
    win().mnuDelete_Click();
    EXPECT_EQ(readBytes(kFile), before);
    EXPECT_EQ(win().RecordCount, 2);
    EXPECT_EQ(win().CurrentRecord, 2);
    EXPECT_FALSE(win().newAccountPending());
    EXPECT_EQ(box(0).Text(), "B2");
}

TEST_F(CustomerWindowTest, ADeleteThatCannotWriteItsTemporaryFileKeepsTheFileAndItsCopy)
{
    const QByteArray before = writeCustomers({business("B1", "Acme"), business("B2", "Bolt")});
    writeBytes(QStringLiteral("/Backup/CustomerData.txt"), before);
    writeBytes(QStringLiteral("/OIActiveAccounts/B1.txt"), QByteArray("ledger"));
    // The remaining records go to this temporary file before it replaces the customer file. A
    // folder of the same name makes that first step fail while the original is still complete.
    makeFolder(QStringLiteral("/CUSTOMER.TMP"));   // nothing can be written under that name
    showAt(1);
    expectDelete();
    // Only the start of the message is compared, since the rest describes the error and may vary.
    host.expectAnyMessage([](const MessageRequest& request) {
        EXPECT_TRUE(request.prompt.startsWith(QStringLiteral("The customer could not be deleted:")));
        return MsgAnswer::OK;
    });
    win().mnuDelete_Click();
    // A failed deletion has to stop before any clean-up: the customer file, its backup copy and
    // the customer's ledger are all still there, and the window still shows the same record.
    EXPECT_EQ(readBytes(kFile), before);
    EXPECT_EQ(readBytes(QStringLiteral("/Backup/CustomerData.txt")), before);
    EXPECT_TRUE(exists(QStringLiteral("/OIActiveAccounts/B1.txt")));
    EXPECT_EQ(win().RecordCount, 2);
    EXPECT_EQ(box(0).Text(), "B1");
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(CustomerWindowTest, DeleteAnsweredNoChangesNothing)
{
    const QByteArray before = writeCustomers({business("B1", "Acme"), business("B2", "Bolt")});
    showAt(1);
    host.expectMessage(QStringLiteral("Delete this Customer"), programTitle(), MsgAnswer::No);
    win().mnuDelete_Click();
    EXPECT_EQ(readBytes(kFile), before);
    EXPECT_EQ(win().RecordCount, 2);
}

// ---- Hand-off -------------------------------------------------------------------------------

TEST_F(CustomerWindowTest, SelectHandsTheUSAHeaderToTheInvoiceWindow)
{
    CustomerRecord john = person("1001", "Mr.", "John", "", "Smith");
    john.Address2 = QStringLiteral("Apt 4");
    john.Phone = QStringLiteral("555-123-4567");
    writeCustomers({john});
    showAt(1);
    // Button 1 selects the customer: it saves the record, copies the header to the invoice window
    // and unloads this one.
    win().cmdCustomer_Click(1);

    const frmInvoice& invoice = prog->frmInvoice();
    // The empty middle initial leaves its separating blank behind, hence two spaces between "John"
    // and "Smith".
    EXPECT_EQ(invoice.Customer, "Mr. John  Smith");
    EXPECT_EQ(invoice.Street, "1 Main Street");
    EXPECT_EQ(invoice.Address2, "Apt 4");
    // In the USA layout the city goes to Address3, and the zip code takes the Address4 slot.
    EXPECT_EQ(invoice.Address3, "Springfield");
    EXPECT_EQ(invoice.State, "IL");
    EXPECT_EQ(invoice.Address4, "62701");
    EXPECT_EQ(invoice.Tel, "555-123-4567");
    EXPECT_EQ(invoice.AcctNo, "1001");
    EXPECT_FALSE(win().isLoaded());
    EXPECT_TRUE(prog->frmInvoice().isVisible());
}

TEST_F(CustomerWindowTest, SelectHandsTheInternationalHeader_WithAnEmptyState)
{
    CustomerRecord r = business("F1", "Maison Dupont");
    r.Address3 = QStringLiteral("Lyon");
    r.Address4 = QStringLiteral("69001 FRANCE");
    writeCustomers({r});
    // The caption of the setup window's button decides the layout, so it has to be changed before
    // the customer window is shown.
    prog->frmSetup().cmdAddress().setCaption(QStringLiteral("International Style Address"));
    showAt(1);
    EXPECT_FALSE(win().USAStyle) << "the layout follows the setup window's address style";
    EXPECT_TRUE(win().fraIntAddress().Visible());
    EXPECT_FALSE(win().fraUSAddress().Visible());
    win().cmdCustomer_Click(1);

    const frmInvoice& invoice = prog->frmInvoice();
    EXPECT_EQ(invoice.Customer, "Maison Dupont");
    EXPECT_EQ(invoice.Address3, "Lyon");
    EXPECT_EQ(invoice.Address4, "69001 FRANCE");
    // The invoice gets no state in this layout, yet the customer record keeps its "IL". Blanking
    // the stored field to match the header would lose data.
    EXPECT_EQ(invoice.State, "");
    EXPECT_EQ(stored(1).State, "IL") << "the international layout keeps the stored state";
}

TEST_F(CustomerWindowTest, ASaveInTheInternationalLayoutKeepsTheStoredState_ANewAccountHasNone)
{
    CustomerRecord r = business("C1", "Maple Leaf");
    // Mixed case makes the check stricter: the stored bytes must come back as "On", neither
    // blanked nor turned into capitals.
    r.State = QStringLiteral("On");
    const QByteArray before = writeCustomers({r});
    prog->frmSetup().cmdAddress().setCaption(QStringLiteral("International Style Address"));
    showAt(1);
    win().txtAdd3().setText(QStringLiteral("Toronto"));
    win().SaveCustomer();
    ASSERT_TRUE(win().SaveOk);

    const QByteArray after = readBytes(kFile);
    // Taking offset and width from the record's own layout lets the raw bytes be compared without
    // fixed positions that would break if a field moved.
    const auto state = CustomerRecord::span(&CustomerRecord::State);
    EXPECT_EQ(after.mid(state.offset, state.width), "On");
    EXPECT_EQ(before.mid(state.offset, state.width), "On");
    EXPECT_EQ(stored(1).Address3.trimmed(), "Toronto");

    win().mnuAdd_Click();
    box(0).setText(QStringLiteral("C2"));
    box(1).setText(QStringLiteral("Newco"));
    win().SaveCustomer();
    EXPECT_EQ(stored(2).State, "  ") << "the record shown before lends its state to no other";
}

TEST_F(CustomerWindowTest, APickedStateIsTheOneSavedAndHandedOver_AlsoForANewAccount)
{
    // Entries are separated by commas as well as line ends, so these two lines hold three states.
    writeBytes(QStringLiteral("/StatesList.txt"), QByteArray("\"AL - Alabama\"\r\n\"AK - Alaska\",\"AZ - Arizona\"\r\n"));
    writeCustomers({business("B1", "Acme")});
    showAt(1);
    ASSERT_EQ(win().cboStates().ListCount(), 3) << "a shorter list loads what it has";

    // Index 1 is "AK - Alaska"; the state box takes only the two-letter code in front.
    win().cboStates().setListIndex(1);
    EXPECT_EQ(box(4).Text(), "AK");

    // The picked state carries over to the new account, so it must be saved in record 2 and reach
    // the invoice, although the "AK" was picked while record 1 was shown.
    win().mnuAdd_Click();
    box(0).setText(QStringLiteral("N2"));
    box(1).setText(QStringLiteral("Newco"));
    EXPECT_EQ(box(4).Text(), "AK");
    win().SaveCustomer();
    EXPECT_EQ(stored(2).State, "AK");
    win().cmdCustomer_Click(1);
    EXPECT_EQ(prog->frmInvoice().State, "AK");
    EXPECT_EQ(prog->frmInvoice().AcctNo, "N2");
}

TEST_F(CustomerWindowTest, TheInstalledStateListHoldsFiftyEntries)
{
    // Loads the state list from the data folder rather than a made-up one. Checking the entries at
    // 0 and 49 as well as the count shows that neither end was cut off.
    QFile installed(QStringLiteral(ORVANE_DATA_DIR "/StatesList.txt"));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    writeBytes(QStringLiteral("/StatesList.txt"), installed.readAll());
    expectEmpty();
    win().Show();
    ASSERT_EQ(win().cboStates().ListCount(), 50);
    EXPECT_EQ(win().cboStates().List(0), "AL - Alabama");
    EXPECT_EQ(win().cboStates().List(49), "WY - Wyoming");
}

TEST_F(CustomerWindowTest, MenuGivesUpAPendingAccountAndReturnsToTheMainMenu)
{
    const QByteArray before = writeCustomers({business("B1", "Acme")});
    showAt(1);
    win().mnuAdd_Click();
    // Button 0 goes back to the main menu. It drops the reserved number without saving, so the
    // count returns to 1 and the file does not change.
    win().cmdCustomer_Click(0);
    EXPECT_EQ(readBytes(kFile), before);
    EXPECT_FALSE(win().isLoaded());
    EXPECT_TRUE(prog->frmStartup().isVisible());
    EXPECT_EQ(win().RecordCount, 1);
}

// ---- Dial and close --------------------------------------------------------------------------

TEST_F(CustomerWindowTest, DialAsksBetweenPhoneAndCell_AndUsesTheSavedNumbers)
{
    CustomerRecord r = person("P1", "Ms", "Ann", "", "Lee");
    r.Phone = QStringLiteral("555-0100");
    r.Cell = QStringLiteral("555-0199");
    writeCustomers({r});
    showAt(1);
    // The dialer must take its number from the stored record, so this unsaved text should have no
    // effect.
    box(6).setText(QStringLiteral("555-9999"));   // typed, not saved

    host.expectMessage(QStringLiteral("Click YES to dial Phone,\r\nClick NO to dial Cell"),
                       QStringLiteral("Select Phone or Cell"), MsgAnswer::No);
    // Must be queued before the click. The zero timer fires from the event loop that runs while
    // the dialer is open and hides it, which lets the click return.
    QTimer::singleShot(0, [this] { prog->frmDialer().Hide(); });
    win().Image1_Click(1);
    EXPECT_EQ(prog->frmDialer().lblNumber().Caption(), "555-0199");
    // Here the empty middle initial leaves no extra blank, unlike the name handed to the invoice
    // window.
    EXPECT_EQ(prog->frmDialer().lblName().Caption(), "Ms Ann Lee");
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(CustomerWindowTest, TheAccountTypeIsReadOutByItsNameAndShownText)
{
    writeCustomers({business("B1", "Acme"), person("P1", "Mr.", "John", "", "Smith")});
    showAt(1);
    // The interface is fetched once and asked again after moving to record 2, so the value read
    // out must follow the label's current text.
    QAccessibleInterface* type = QAccessible::queryAccessibleInterface(&win().lbLType());
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->text(QAccessible::Name), "Account Type");
    EXPECT_EQ(type->text(QAccessible::Value), "Business");
    win().cmdNav_Click(2);
    EXPECT_EQ(type->text(QAccessible::Value), "Individual");
}

TEST_F(CustomerWindowTest, TheCloseBoxEndsTheProgram)
{
    writeCustomers({business("B1", "Acme")});
    showAt(1);
    // Closes the top-level window as its close box would. Unlike the menu button, which returns to
    // the main menu, this ends the whole program.
    win().window()->close();
    EXPECT_TRUE(prog->ended());
}

} // namespace
} // namespace orvane::test
