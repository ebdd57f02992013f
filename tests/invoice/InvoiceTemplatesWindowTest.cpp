// Templates and the narrative as the user reaches them: through the invoice window.
#include "invoice/InvoiceTemplates.h"
#include "invoice/InvoiceState.h"
#include "shell/DataContext.h"
#include "invoice/frmInvoice.h"
#include "catalogue/frmServices.h"
#include "reports/frmReprint.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "support/ProgramFixture.h"

#include <QDir>
#include <QFile>

namespace orvane::test {
namespace {

// Starts and ends with a slash because the fixture's file helpers take paths from its own root and
// a file name is appended directly.
const QString kFolder = QStringLiteral("/OrvaneInvoicer/Templates/Invoices/");
const QString kFull = QStringLiteral("The Invoice is full");
const QString kNoNumber = QStringLiteral("You have not entered an Invoice Number");

// A missing fixture is recorded as a failure but does not stop the test, since gtest's fatal
// assertions cannot be used in a function that returns a value. The caller then compares against
// empty bytes.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(ORVANE_FIXTURES_DIR "/templates/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return file.readAll();
}

// Drives the invoice window by its own buttons against files in the fixture's folder. Each answer
// to a dialog is queued on host before the click that raises it, and scriptDone() later proves
// that every queued dialog really came up.
class TemplatesWindow : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The load test expects the invoice number 20250001, which begins with this year, so the
        // two must change together.
        host.clock = QDateTime(QDate(2025, 3, 5), QTime(10, 0));
        for (const char* file : {"/Services.txt", "/OIInventoriedItems.txt", "/CustomItems.txt"})
            writeBytes(QString::fromLatin1(file), {});
    }
    frmInvoice& win() { return prog->frmInvoice(); }
    QString cell(int row, int col) { return win().fgInvoice().TextMatrix(row, col); }

    // A new invoice (number 20250001) for a customer, on the set-up panel.
    void start()
    {
        // Customer and account are set before Show, and the load test later finds Acme still in
        // the header.
        win().Customer = QStringLiteral("Acme");
        win().AcctNo = QStringLiteral("1001");
        win().Show();
    }
    // Only the lines are exchanged. The rest of the document is read from the window and put back,
    // so the number and customer that start() produced stay as they are.
    void startWith(const std::vector<InvoiceLine>& lines)
    {
        start();
        InvoiceDocument d = win().document();
        d.Lines = lines;
        win().setDocument(d);
    }
    void saveAs(const QString& name)
    {
        // The name is queued first because the click asks for it before it returns.
        host.expectInput(name);
        // Saving leaves this button disabled until Continue, and click() on a disabled Qt button
        // does nothing, so it is enabled by hand to allow several saves in one test.
        win().cmdTemplate()(2).setEnabled(true);
        win().cmdTemplate()(2).click();
    }
    // A folder that does not exist also gives an empty list, so "no files" holds even when the
    // refused save never created the folder.
    QStringList templateFiles() const { return QDir(path(kFolder)).entryList(QDir::Files); }
    void writeNarrative(const QString& text)
    {
        // Opens the narrative panel by its menu, fills the box and presses button 0, which saves
        // the text under the number in the invoice number box.
        win().mnuNarrative_Click();
        win().txtNarrative().setText(text);
        win().cmdNarrative()(0).click();
    }
};

std::vector<InvoiceLine> serviceItemAndLabour()
{
    return {{"", "Install", "03/01/2025", "$45.00", "$45.00", "False"},
            {"3", "Widget", "03/01/2025", "$12.50", "$37.50", "True"},
            {"2 Hrs", "Labor", "", "$45.00", "$90.00", "False"}};
}

} // namespace

TEST_F(TemplatesWindow, NoTemplates_HidesTheFrame_ASavedOneShowsInTheList)
{
    startWith(serviceItemAndLabour());
    // isVisibleTo asks whether the frame itself is hidden, whatever the state of the window around
    // it.
    EXPECT_FALSE(win().fraTemplates().isVisibleTo(win().window()));

    saveAs(QStringLiteral("Plumbing"));
    // Three lines go in and two records come out: Widget and Labor are saved, the Install line
    // without a quantity is not.
    EXPECT_EQ(readBytes(kFolder + "Plumbing.txt"), fixture("widget_and_labour.rec"));
    EXPECT_TRUE(win().fraTemplates().Visible());
    EXPECT_EQ(win().flstInvoiceTemplates().FileName(), QStringLiteral("Plumbing.txt"));
    EXPECT_TRUE(win().cmdTemplate()(0).isEnabled()) << "the first template is selected";
    EXPECT_FALSE(win().cmdTemplate()(2).isEnabled()) << "until Continue enables it again";

    // The replace question: No leaves the template as it was; Yes replaces it whole.
    InvoiceDocument d = win().document();
    // Drops the labour line and keeps Install and Widget. As Install is not saved, the replacement
    // file must be a single record.
    d.Lines.resize(2);
    win().setDocument(d);
    host.expectMessage(QStringLiteral("A Template Named Plumbing already Exists.\r\n"
                                      "Press Yes to Replace the Existing Template"),
                       QStringLiteral("Template Exists"), MsgButtons::YesNo, MsgAnswer::No);
    saveAs(QStringLiteral("Plumbing"));
    EXPECT_EQ(readBytes(kFolder + "Plumbing.txt"), fixture("widget_and_labour.rec"));
    // The wording was checked by the first question, so this one only needs its Yes.
    host.expectAnyMessage([](const MessageRequest&) { return MsgAnswer::Yes; });
    saveAs(QStringLiteral("Plumbing"));
    // Exactly one record long: a save that appended, or that wrote over the start of the old file,
    // would leave more bytes than this.
    EXPECT_EQ(readBytes(kFolder + "Plumbing.txt"), fixture("widget_and_labour.rec").left(TemplateLine::Length));
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(TemplatesWindow, NamesThatCannotNameOneFileOfTheFolder_AreRefusedAndWriteNothing)
{
    startWith(serviceItemAndLabour());
    // Each name holds a separator or a wildcard, or steps out of the folder. The refusal must come
    // before a path is built from it.
    for (const char* name : {"../x", "a/b", "*", "..", "a\\b"}) {
        host.expectMessage(InvoiceTemplates::RefusedNameMessage(), programTitle());
        saveAs(QString::fromLatin1(name));
    }
    saveAs(QString());   // an empty answer ends the command without a word
    // A cancelled input box, as opposed to the empty answer above. The button is still enabled
    // from the earlier calls, since none of them saved anything.
    host.expectInput(std::nullopt);
    win().cmdTemplate()(2).click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_TRUE(templateFiles().isEmpty());
    EXPECT_FALSE(exists(QStringLiteral("/x.txt")));
    // Where "../x" would have landed, one level above the Invoices folder.
    EXPECT_FALSE(exists(QStringLiteral("/OrvaneInvoicer/Templates/x.txt")));
}

TEST_F(TemplatesWindow, ADescriptionTheRecordWouldCut_IsWarnedAbout_NoSavesNothing)
{
    // One character over the width is the shortest description that loses something.
    const QString longName(TemplateLine::DescriptionWidth + 1, QLatin1Char('W'));
    startWith({{"1", longName, "", "$1.00", "$1.00", "True"}});
    // The message takes the cut descriptions first and the cut prices second; here only the first
    // list has an entry.
    host.expectMessage(InvoiceTemplates::CutFieldsMessage({{longName}, {}}), programTitle(),
                       MsgButtons::YesNo, MsgAnswer::No);
    saveAs(QStringLiteral("Long"));
    EXPECT_TRUE(host.scriptDone());
    EXPECT_TRUE(templateFiles().isEmpty());
}

TEST_F(TemplatesWindow, APriceTheFieldWouldCut_IsWarnedAbout_YesSavesIt)
{
    // Stored without the dollar sign and commas this price is -1234567.89, 11 characters for a
    // field of 10, so its last digit would be lost.
    startWith({{"1", "Credit", "", "-$1,234,567.89", "-$1,234,567.89", "True"}});
    const QString warning = InvoiceTemplates::CutFieldsMessage({{}, {"-$1,234,567.89"}});
    // Asked twice with the same text: No must leave the folder empty, and Yes must then save
    // despite the cut.
    host.expectMessage(warning, programTitle(), MsgButtons::YesNo, MsgAnswer::No);
    saveAs(QStringLiteral("Credit"));
    EXPECT_TRUE(templateFiles().isEmpty());
    host.expectMessage(warning, programTitle(), MsgButtons::YesNo, MsgAnswer::Yes);
    saveAs(QStringLiteral("Credit"));
    EXPECT_TRUE(host.scriptDone());
    // The price field starts at byte 55, counted from 0, and is 10 bytes wide. The final 9 of the
    // cents is what was cut off.
    EXPECT_EQ(readBytes(kFolder + "Credit.txt").mid(55, 10), QByteArray("-1234567.8"));
}

TEST_F(TemplatesWindow, ATemplateThatCannotBeLoaded_SaysWhy_AndLeavesTheInvoiceOnScreen)
{
    // The file is in place before the window is shown, so that the template list already has it
    // selected when button 0 is clicked.
    makeFolder(kFolder);
    // The record has the usual shape; its quantity of 9E99 is what Load objects to.
    writeBytes(kFolder + "Huge.txt", TemplateLine{"9E99", "Bolt", "12.50", "True"}.encode());
    startWith(serviceItemAndLabour());
    // The expected text comes from Load itself, so this pins that the window passes the reason on,
    // not how the reason is worded.
    host.expectMessage(InvoiceTemplates::Load(QStringLiteral("Huge.txt")).problem, programTitle());
    win().cmdTemplate()(0).click();
    EXPECT_TRUE(host.scriptDone());
    // A failed load must not have cleared or partly filled the grid: the three lines are intact,
    // and Widget is still in row 2 below the headings and Install.
    EXPECT_EQ(win().LineCount, 3);
    EXPECT_EQ(cell(2, 1), QStringLiteral("Widget"));
    EXPECT_TRUE(win().fraSetup().Visible()) << "still on the set-up panel";
}

TEST_F(TemplatesWindow, LoadFillsTheLinesKeepsTheHeader_AndOpensTheCreationPanel)
{
    makeFolder(kFolder);
    writeBytes(kFolder + "Plumbing.txt", fixture("widget_and_labour.rec"));
    start();
    ASSERT_TRUE(win().fraTemplates().Visible());
    // Fatal on purpose: a click on a disabled button does nothing, and every check below would
    // then fail for a misleading reason.
    ASSERT_TRUE(win().cmdTemplate()(0).isEnabled());
    win().cmdTemplate()(0).click();

    EXPECT_EQ(win().LineCount, 2);
    const QStringList widget{cell(1, 0), cell(1, 1), cell(1, 2), cell(1, 3), cell(1, 4), cell(1, 5)};
    // A template holds quantity, description, price and tax flag only. The date therefore comes
    // back empty, the price without its dollar sign, and the extension is worked out anew as 3
    // times 12.50.
    EXPECT_EQ(widget, (QStringList{"3", "Widget", "", "12.50", "$37.50", "True"}));
    EXPECT_EQ(cell(2, 0), QStringLiteral("2 Hrs"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("Labor"));
    // The number in front of "2 Hrs" is what counts: 2 times 45.00.
    EXPECT_EQ(cell(2, 4), QStringLiteral("$90.00"));
    // The row after the last loaded line stays blank.
    EXPECT_EQ(cell(3, 1), QString());
    EXPECT_EQ(win().lblCustomer()(6).Caption(), QStringLiteral("Acme"));
    EXPECT_EQ(win().txtInvoiceNo().Text(), QStringLiteral("20250001"));
    EXPECT_FALSE(win().fraSetup().Visible()) << "the creation panel is open";
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(TemplatesWindow, ATemplateOfMoreThanAHundredLines_LoadsAHundred_AndNoPathAddsAnother)
{
    makeFolder(kFolder);
    QByteArray records;
    // One record more than the hundred lines an invoice can take.
    for (int i = 0; i < 101; ++i)
        records += fixture("widget_and_labour.rec").left(TemplateLine::Length);
    writeBytes(kFolder + "Big.txt", records);
    frmServices& catalogue = prog->frmServices();
    catalogue.txtLabor()(0).setText(QStringLiteral("Repair"));
    catalogue.txtLaborRate()(0).setText(QStringLiteral("$40.00"));
    start();
    // The user is told that the invoice is full, yet the first hundred lines are loaded.
    host.expectMessage(InvoiceTemplates::FullMessage(), programTitle());
    win().cmdTemplate()(0).click();
    ASSERT_TRUE(host.scriptDone());
    EXPECT_EQ(win().LineCount, 100);
    EXPECT_EQ(cell(100, 1), QStringLiteral("Widget"));
    for (const auto& [i, post] : win().cmdPost())
        EXPECT_FALSE(post->isEnabled()) << "post button " << i;

    // From here each of the three entry areas gets complete input, so that only the full invoice
    // can stop a posting.
    win().cboDescription()(0).AddItems({QStringLiteral("Tune-up")});
    win().cboPrice()(0).AddItems({QStringLiteral("$45.00")});
    win().cboDescription()(0).setListIndex(0);
    win().txtManual()(0).setText(QStringLiteral("Hinge"));
    win().txtManual()(1).setText(QStringLiteral("2"));
    win().txtHours()(0).setText(QStringLiteral("1"));
    // Setting the text moves no focus, so the handler that normally runs on leaving the box is
    // called directly.
    win().txtHours_LostFocus(0);
    win().cmdLabor_Click(0);
    EXPECT_FALSE(win().cmdLabor()(1).isEnabled());
    // One refusal for each way to add a line: the chosen description, the typed item and the
    // labour.
    for (int i = 0; i < 3; ++i)
        host.expectMessage(kFull, programTitle());
    // The handlers are called directly because the buttons are disabled and a click would not
    // reach them. This shows that the handlers check the limit themselves.
    win().cmdPost_Click(0);
    win().cmdPost_Click(2);
    win().cmdLabor_Click(1);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(win().LineCount, 100);
    // The heading row and one hundred lines, with no row added by the refused postings.
    EXPECT_EQ(win().fgInvoice().Rows(), 101);
}

TEST_F(TemplatesWindow, DeleteAsksFirst_AnEmptiedListDisablesLoadAndDelete)
{
    makeFolder(kFolder);
    writeBytes(kFolder + "Plumbing.txt", fixture("widget_and_labour.rec"));
    start();
    const QString question = QStringLiteral("This will Delete Template\r\nPlumbing.txt");
    // Cancel comes first and must keep the file; the same question answered OK then removes it.
    host.expectMessage(question, QStringLiteral("Template Deletion"), MsgButtons::OKCancel, MsgAnswer::Cancel);
    win().cmdTemplate()(1).click();
    EXPECT_TRUE(exists(kFolder + "Plumbing.txt"));
    host.expectMessage(question, QStringLiteral("Template Deletion"), MsgButtons::OKCancel, MsgAnswer::OK);
    win().cmdTemplate()(1).click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_FALSE(exists(kFolder + "Plumbing.txt"));
    // With the last template gone there is nothing selected to load or delete.
    EXPECT_FALSE(win().cmdTemplate()(0).isEnabled());
    EXPECT_FALSE(win().cmdTemplate()(1).isEnabled());
}

// ---- The narrative ------------------------------------------------------------------------

TEST_F(TemplatesWindow, TheNarrativeOfAnInvoiceIsTheBoxFollowedByCrLf_WithoutANumberNothing)
{
    start();
    // Typed over the offered number: the narrative's file is named after what the box holds at the
    // time of saving.
    win().txtInvoiceNo().setText(QStringLiteral("20240007"));
    writeNarrative(QStringLiteral("a\r\nb"));
    EXPECT_EQ(readBytes(QStringLiteral("/OrvaneInvoicer/Narratives/20240007.txt")), "a\r\nb\r\n");
    EXPECT_FALSE(win().fraNarrative().Visible());

    win().txtInvoiceNo().setText({});
    host.expectMessage(kNoNumber, programTitle());
    writeNarrative(QStringLiteral("c"));
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(QDir(path(QStringLiteral("/OrvaneInvoicer/Narratives"))).entryList(QDir::Files),
              QStringList{"20240007.txt"});
    EXPECT_EQ(readBytes(QStringLiteral("/OrvaneInvoicer/Narratives/20240007.txt")), "a\r\nb\r\n");

    // "Clear Narrative, Return to Invoice Creation" leaves a saved narrative in place.
    win().txtInvoiceNo().setText(QStringLiteral("20240007"));
    win().mnuNarrative_Click();
    win().txtNarrative().setText(QStringLiteral("other"));
    win().cmdNarrative()(4).click();
    EXPECT_EQ(win().txtNarrative().Text(), QString());
    EXPECT_FALSE(win().fraNarrative().Visible());
    EXPECT_EQ(readBytes(QStringLiteral("/OrvaneInvoicer/Narratives/20240007.txt")), "a\r\nb\r\n");
}

TEST_F(TemplatesWindow, TheDefaultNarrativeIsSaved_AndTheMenuReloadsIt)
{
    start();
    win().mnuNarrative_Click();
    EXPECT_EQ(win().txtNarrative().Text(), QString()) << "no default narrative yet";
    win().txtNarrative().setText(QStringLiteral("Work done:\r\nall of it"));
    // Button 3 writes the default narrative, which is a single file at the root and belongs to no
    // invoice.
    win().cmdNarrative()(3).click();
    EXPECT_EQ(readBytes(QStringLiteral("/Narrative.txt")), "Work done:\r\nall of it\r\n");
    // The box is emptied first, so the text seen after button 2 can only have come from the file.
    win().cmdNarrative()(1).click();
    EXPECT_EQ(win().txtNarrative().Text(), QString());
    win().cmdNarrative()(2).click();
    // The CrLf added on saving is read back as part of the text, so the box now ends with a line
    // break that was not typed.
    EXPECT_EQ(win().txtNarrative().Text(), QStringLiteral("Work done:\r\nall of it\r\n"));
    win().cmdNarrative()(4).click();
    win().mnuNarrative_Click();
    EXPECT_EQ(win().txtNarrative().Text(), QStringLiteral("Work done:\r\nall of it\r\n"));
}

TEST_F(TemplatesWindow, TheDefaultMemoReachesTheCompletedInvoicesWindow)
{
    // Written before the window opens, because opening it is what carries the memo to the
    // completed invoices window.
    writeBytes(QStringLiteral("/InvoiceMemo.txt"), "Happy holidays\r\n");
    start();
    EXPECT_EQ(prog->frmReprint().txtMemo().Text(), QStringLiteral("Happy holidays\r\n"));
    win().mnuMemo_Click();
    QFile::remove(path(QStringLiteral("/InvoiceMemo.txt")));
    // With the file gone, this must empty the memo in the other window and not leave the old text
    // there.
    win().cmdInvoiceMemo()(1).click();
    EXPECT_EQ(prog->frmReprint().txtMemo().Text(), QString());
}

} // namespace orvane::test
