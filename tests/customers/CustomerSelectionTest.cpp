/*
 * Drives the window that picks a customer for a new invoice, from proposal files written into a
 * temporary program folder. A test writes its files first, then shows the window, which reads the
 * folder when it loads and fills a grid with one row for each readable proposal. Clicking a row
 * copies that proposal into labels, and the create button hands those values to the invoice
 * window. Messages are scripted on the host before the action that raises them. The window may be
 * hidden and shown again without reading the folder anew, so a test that changes the files must
 * unload it first.
 */
#include "customers/ProposalFiles.h"
#include "customers/frmCustomerSelection.h"
#include "customers/frmNewCustomer.h"
#include "invoice/frmInvoice.h"
#include "platform/files/SafeName.h"
#include "shell/AppIdentity.h"
#include "shell/FlexGridRoutines.h"
#include "shell/frmStartup.h"
#include "support/ProgramFixture.h"

#include <QFile>
#include <random>

namespace orvane::test {
namespace {

// Write-format proposal files in OrvaneProposals, beyond their eleven values what the
// proposal program keeps (this system reads none of it).
class CustomerSelection : public ProgramFixture {
protected:
    // The base class goes first because it sets up the folder that the file helpers write into.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        writeBytes("/OIInventoriedItems.txt", QByteArray(104, ' '));
        makeFolder(ProposalFiles::Folder);
    }

    // The bytes are written as given, so a test can leave values out or store bytes that are no
    // text at all. The name may contain a subfolder, which must already exist.
    void writeProposal(const QString& name, const QByteArray& text) const
    {
        writeBytes(ProposalFiles::Folder + QLatin1Char('/') + name, text);
    }

    frmCustomerSelection& win() { return prog->frmCustomerSelection(); }

    // Opens it as the main menu's "Create a Customer Invoice" does.
    void openFromMenu()
    {
        frmStartup& menu = prog->frmStartup();
        menu.Show();
        menu.optMainMenuSub_DblClick(frmStartup::CustomerInvoice);
    }

    // The handler is called directly and no mouse press selects the row, so the row has to be set
    // beforehand. Row 0 holds the headings, so proposals start at row 1.
    void clickRow(int row)
    {
        win().fgProposals().setRow(row);
        win().fgProposals_Click();
    }
};

TEST_F(CustomerSelection, ThreeProposalsSortedWithoutRegardToCase_AndCreateHandsTheCustomerToTheInvoice)
{
    // The eleven values run from proposal number, amount, date and account to customer, address
    // parts and telephone. The comma in the customer name stands inside quotes and must not split
    // the value, and the line after the first is not shown anywhere.
    writeProposal("beta.txt", "\"P-200\",1250,\"3/1/2026\",\"SJ01\",\"Smith, Jones & Co\",\"1 Elm St\","
                              "\"Suite 4\",\"Dayton\",\"OH\",\"45402\",\"555-0101\"\r\n\"body line\"\r\n");
    writeProposal("Alpha.TXT", "\"P-100\",99.5,\"2/1/2026\",\"A7\",\"Alpha Ltd\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    writeProposal("charlie.txt", "\"P-300\",\"n/a\",\"4/1/2026\",\"C9\",\"Charlie\",\"x\",\"y\",\"z\",\"w\",\"v\",\"u\"\r\n");
    // Neither another extension nor a file in a subfolder may add a row, while the upper-case .TXT
    // above must.
    writeProposal("notes.doc", "\"not a proposal\"\r\n");
    makeFolder(ProposalFiles::Folder + QStringLiteral("/Old"));
    writeProposal("Old/old.txt", "\"P-1\",1,\"1/1/2020\",\"O1\",\"Old\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");

    openFromMenu();
    ASSERT_TRUE(win().isVisible());
    EXPECT_EQ(win().Caption(), "Customer Selection");
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_FALSE(prog->frmStartup().isVisible());
    EXPECT_FALSE(win().fraProposals().Visible());
    EXPECT_TRUE(win().cmdStartup()(frmCustomerSelection::FromProposal).isEnabled());
    EXPECT_FALSE(win().cmdCreation()(frmCustomerSelection::CreateInvoice).isEnabled());

    FlexGrid& grid = win().fgProposals();
    // One heading row and three proposals.
    ASSERT_EQ(grid.Rows(), 4);
    const QStringList heads = {"Proposal No", "Created on       ", "Customer Information                        ",
                               "        Amount    "};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid.TextMatrix(0, c), heads[c]);
    // An amount that is a number is shown as currency, so 1250 becomes $1,250.00, while the text
    // n/a is shown unchanged.
    const std::vector<QStringList> rows = {{"P-100", "2/1/2026", "Alpha Ltd", "$99.50"},
                                           {"P-200", "3/1/2026", "Smith, Jones & Co", "$1,250.00"},
                                           {"P-300", "4/1/2026", "Charlie", "n/a"}};
    for (int r = 1; r <= 3; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(grid.TextMatrix(r, c), rows[std::size_t(r - 1)][c]) << r << "," << c;
    }

    win().cmdStartup_Click(frmCustomerSelection::FromProposal);
    EXPECT_TRUE(win().fraProposals().Visible());
    // Row 2 is P-200. The click closes the list and swaps the first instructions for the second.
    clickRow(2);
    EXPECT_FALSE(win().fraProposals().Visible());
    EXPECT_TRUE(win().fraInstructions()(1).Visible());
    EXPECT_FALSE(win().fraInstructions()(0).Visible());
    EXPECT_EQ(win().lblAccount().Caption(), "SJ01");
    EXPECT_EQ(win().lblCustomerInfo()(8).Caption(), "");

    // "Select a Different Customer" keeps the labels but takes the choice back.
    win().cmdCreation_Click(frmCustomerSelection::DifferentCustomer);
    // The labels still show a customer here, so the button's state cannot be derived from whether
    // they are empty.
    EXPECT_FALSE(win().cmdCreation()(frmCustomerSelection::CreateInvoice).isEnabled());
    EXPECT_EQ(win().lblCustomerInfo()(1).Caption(), "Smith, Jones & Co");
    // Both the caption and the text on screen are compared because the name holds an ampersand,
    // which a control may treat as a shortcut mark.
    EXPECT_EQ(win().lblCustomerInfo()(1).text(), "Smith, Jones & Co");   // shown as it stands
    // The row must be picked again, since going back has just disabled the create button.
    clickRow(2);

    win().cmdCreation_Click(frmCustomerSelection::CreateInvoice);
    frmInvoice& invoice = prog->frmInvoice();
    const QStringList handed = {invoice.Customer, invoice.Street, invoice.Address2, invoice.Address3,
                                invoice.State,    invoice.Address4, invoice.Tel,    invoice.AcctNo};
    // The account comes last here although it is the fourth value in the file.
    EXPECT_EQ(handed, (QStringList{"Smith, Jones & Co", "1 Elm St", "Suite 4", "Dayton", "OH", "45402",
                                   "555-0101", "SJ01"}));
    EXPECT_TRUE(invoice.isVisible());
    EXPECT_FALSE(win().isVisible());
    // Hidden but still loaded: the rows already read stay in the grid for the next showing.
    EXPECT_TRUE(win().isLoaded());

    // The next showing starts again with no customer chosen, from the proposals as read.
    writeProposal("delta.txt", "\"P-400\",1,\"5/1/2026\",\"D1\",\"Delta\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    invoice.Hide();
    win().Show();
    EXPECT_EQ(win().lblCustomerInfo()(1).Caption(), "");
    EXPECT_FALSE(win().cmdCreation()(frmCustomerSelection::CreateInvoice).isEnabled());
    // Still three proposals: delta.txt was written after the folder had been read, and showing a
    // loaded window does not read it again.
    EXPECT_EQ(grid.Rows(), 4);
}

// The file writes its amounts as Write does, "." the decimal point whatever the locale;
// the grid shows them in the user's locale.
TEST_F(CustomerSelection, AmountsReadAsTheFileWritesThem_ShownInTheLocale)
{
    writeProposal("a.txt", "\"P-1\",99.5,\"2/1/2026\",\"A1\",\"A\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    writeProposal("b.txt", "\"P-2\",1250.5,\"2/1/2026\",\"B1\",\"B\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    writeProposal("c.txt", "\"P-3\",-7,\"2/1/2026\",\"C1\",\"C\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    // This amount is quoted text in the German style, and byte 0x80 is the euro sign in
    // Windows-1252. It has a plain blank before the sign where the grid shows a no-break space, so
    // the expected text is not a mere copy of the file's.
    writeProposal("d.txt", "\"P-4\",\"1.250,50 \x80\",\"2/1/2026\",\"D1\",\"D\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    const QLocale before;
    // The default locale belongs to the whole process. It is put back as soon as the texts are
    // collected, or later tests that expect dollar amounts would see German ones.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    win().Show();
    QStringList shown;
    for (int r = 1; r < win().fgProposals().Rows(); ++r)
        shown << win().fgProposals().TextMatrix(r, frmCustomerSelection::AmountColumn);
    QLocale::setDefault(before);
    const QString nbsp(QChar(0xA0));
    EXPECT_EQ(shown, (QStringList{"99,50" + nbsp + "\u20ac", "1.250,50" + nbsp + "\u20ac",
                                  "-7,00" + nbsp + "\u20ac", "1.250,50" + nbsp + "\u20ac"}));
}

TEST_F(CustomerSelection, AShortProposalReadsItsMissingValuesAsEmpty_AndAnUnreadableOneIsLeftOut)
{
    // Only six of the eleven values are present, up to the street. The other five must read as
    // empty and not make the file unreadable.
    writeProposal("short.txt", "\"P-9\",10,\"6/1/2026\",\"S1\",\"Short Co\",\"2 Oak Rd\"\r\n");
    const std::optional<ProposalFiles::Proposal> read = ProposalFiles::ReadProposal("short.txt");
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)[ProposalFiles::Proposal::Street], "2 Oak Rd");
    EXPECT_EQ((*read)[ProposalFiles::Proposal::Telephone], "");
    // A file that does not exist gives an empty optional, which differs from a proposal whose
    // values are empty.
    EXPECT_FALSE(ProposalFiles::ReadProposal("gone.txt"));

    win().Show();
    ASSERT_EQ(win().fgProposals().Rows(), 2);
    EXPECT_EQ(win().fgProposals().TextMatrix(1, frmCustomerSelection::CustomerColumn), "Short Co");
    clickRow(1);
    EXPECT_EQ(win().lblCustomerInfo()(2).Caption(), "2 Oak Rd");
    EXPECT_EQ(win().lblCustomerInfo()(7).Caption(), "");
}

TEST_F(CustomerSelection, AProposalWithoutAUsableAccountNumberIsRefusedAtTheHandOff_SayingWhatToDo)
{
    // The proposal program may leave the account empty; such an invoice could never be posted.
    int n = 0;
    // An empty account, one of blanks only, one that climbs out of its folder and one with a
    // colon.
    for (const char* account : {"", "  ", "../A1", "A:1"}) {
        ++n;
        writeProposal(QStringLiteral("p%1.txt").arg(n),
                      QByteArray("\"P-") + QByteArray::number(n) + "\",1,\"1/1/2026\",\"" + account
                          + "\",\"Customer\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    }
    win().Show();
    // All four are listed, below the heading row: the account is checked only when the invoice is
    // created.
    ASSERT_EQ(win().fgProposals().Rows(), 5);
    for (int row = 1; row < win().fgProposals().Rows(); ++row) {
        clickRow(row);
        const QString account = win().lblAccount().Caption();
        // Set up before the click, because the message is raised and answered while the click is
        // still being handled.
        host.expectAnyMessage([&](const MessageRequest& r) {
            EXPECT_EQ(r.title, programTitle());
            EXPECT_EQ(r.icon, MsgIcon::Exclamation);
            EXPECT_TRUE(r.prompt.startsWith(unsafeFileNameMessage(QStringLiteral("account number"))));
            EXPECT_TRUE(r.prompt.endsWith(QStringLiteral(
                "Click \"Select a Different Customer\", then select the customer from your Customer List "
                "(add the customer there with an account number if it is new).")))
                << r.prompt.toStdString();
            return MsgAnswer::OK;
        });
        win().cmdCreation_Click(frmCustomerSelection::CreateInvoice);
        EXPECT_TRUE(host.scriptDone()) << account.toStdString();
        EXPECT_FALSE(prog->frmInvoice().isVisible()) << account.toStdString();
        EXPECT_TRUE(win().isVisible());
        // The way out that the message names has to be open.
        EXPECT_TRUE(win().cmdCreation()(frmCustomerSelection::DifferentCustomer).isEnabled());
    }
}

TEST_F(CustomerSelection, EmptyAndRandomByteFilesAreNamedUnreadable_AsThePartialAndCompletedListsDo)
{
    writeProposal("good.txt", "\"P-5\",5,\"6/1/2026\",\"G1\",\"Good Co\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    writeProposal("empty.txt", {});
    writeProposal("blank.txt", "  \r\n\r\n");
    // A fixed seed gives the same 512 bytes on every run, as the C++ standard defines this
    // generator's output exactly.
    std::mt19937 random(24);
    QByteArray noise;
    for (int i = 0; i < 512; ++i)
        noise.append(char(random() & 0xff));
    writeProposal("noise.txt", noise);
    // One message names all three files, sorted by name and not in the order they were written.
    host.expectMessage("These proposals cannot be read and are left out of the list:\r\n"
                       "blank.txt\r\nempty.txt\r\nnoise.txt",
                       programTitle());
    win().Show();
    EXPECT_TRUE(host.scriptDone());
    ASSERT_EQ(win().fgProposals().Rows(), 2);
    EXPECT_EQ(win().fgProposals().TextMatrix(1, frmCustomerSelection::CustomerColumn), "Good Co");

    // With nothing readable the window says so as well.
    win().Unload();
    // The window has just been unloaded, so the next Show loads it again and notices that the good
    // file is gone.
    QFile::remove(path(ProposalFiles::Folder + "/good.txt"));
    host.expectMessage("These proposals cannot be read and are left out of the list:\r\n"
                       "blank.txt\r\nempty.txt\r\nnoise.txt",
                       programTitle());
    // Two messages now come from a single Show: the unreadable files, then the empty list.
    host.expectMessage("No Proposals Exist", programTitle());
    win().Show();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_FALSE(win().cmdStartup()(frmCustomerSelection::FromProposal).isEnabled());
}

TEST_F(CustomerSelection, NoProposals_SaysSo_AndOffersOnlyTheCustomerList)
{
    host.expectMessage("No Proposals Exist", programTitle());
    win().Show();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_FALSE(win().cmdStartup()(frmCustomerSelection::FromProposal).isEnabled());
    // Without proposals the customer list remains as a way to a customer.
    EXPECT_TRUE(win().cmdStartup()(frmCustomerSelection::FromCustomerList).isEnabled());
    win().cmdCreation_Click(frmCustomerSelection::ReturnToMenu);
    EXPECT_FALSE(win().isVisible());
    EXPECT_TRUE(prog->frmStartup().isVisible());
}

TEST_F(CustomerSelection, GoingOnToTheCustomerList_LeavesThatWindowItsWheel)
{
    writeProposal("a.txt", "\"P-1\",1,\"1/1/2026\",\"A1\",\"A\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    win().Show();
    host.expectAnyMessage([](const MessageRequest&) { return MsgAnswer::OK; });   // the empty customer file
    win().cmdStartup_Click(frmCustomerSelection::FromCustomerList);
    frmNewCustomer& customers = prog->frmNewCustomer();
    EXPECT_TRUE(customers.isVisible());
    // Going to the customer list unloads this window, whereas creating an invoice only hides it.
    EXPECT_FALSE(win().isLoaded());
    // The wheel helper holds one grid and one form for the whole program. This window is unloaded
    // as the customer window opens, and its clean-up must not wipe out what the customer window
    // has registered.
    EXPECT_EQ(prog->gridWheel().WheelGrid, &customers.fgCustomersFound());
    EXPECT_EQ(prog->gridWheel().HookedForm, &customers);
}

} // namespace
} // namespace orvane::test
