// The customer window's auxiliary-data panel: six headings shared by all accounts, six
// free-text boxes per account, and the large editor for one box at a time.
#include "customers/frmNewCustomer.h"

#include "customers/AuxData.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileTable.h"
#include "platform/files/SafeName.h"
#include "platform/host/Host.h"
#include "shell/AppIdentity.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/Program.h"
#include "shell/VerifyDataRoutines.h"
#include "shell/DataContext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvane {

using CommonDiskRoutines::FileExists;

namespace {

// Each entry becomes one wrapped label in the side column, in this order. Neighbouring literals
// without a comma between them join into one entry, so a comma put in or lost changes how many
// labels appear.
const char* const kAuxInstructions[] = {
    "Use this screen to store data about each Customer Account.",
    "Enter unique data in each box for each account.",
    "Headings apply to all Accounts",
    "You can create six different Headings (place the cursor over the Heading and Dbl-click "
    "to Clear",
    "Enter New Heading, ",
    "Click Save Headings",
    "when completed",
    "(Double Click Data Box for Larger Data Screen)",
    "If data in all text boxes will be the same in many accounts, click RETAIN to load the same "
    "data to the next account selected",
};

// The index is both the button's place in cmdSaveAux and the case that cmdSaveAux_Click runs. The
// position in a table only sets where the button stands on the screen.
struct ButtonSpec {
    int index;
    const char* caption;
};
// Shown from top to bottom, which is why the indexes are out of order. This table and
// kEditorButtons fill the same control array, so an index may appear only once across the two.
constexpr ButtonSpec kPanelButtons[] = {
    {0, "Save &Headings"},       {1, "Save &Aux Data"},        {3, "Reload Aux Data"},
    {7, "&Show Next Account"},   {8, "Show &Previous Account"}, {2, "Close Screen"},
};
constexpr ButtonSpec kEditorButtons[] = {{4, "Hi&de"}, {5, "Clear"}, {6, "Oops, Reload"}};

// The cast gives null when the editor is not a QPlainTextEdit, and such a box is left as it is.
void scrollsVertically(TextBox& box)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box.editor()))
        plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

} // namespace

// ---- Building the panel -------------------------------------------------------------------

void frmNewCustomer::buildAuxPanel()
{
    auto* layout = new QGridLayout(c().fraAux);
    layout->setColumnStretch(0, 1);

    // The six boxes, two columns of three, each under its heading.
    auto* boxes = new QWidget(c().fraAux);
    auto* boxGrid = new QGridLayout(boxes);
    boxGrid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < AuxData::BoxCount; ++i) {
        auto* heading = new TextBox(boxes);
        c().txtHeading.add(i, heading);
        heading->setText(QStringLiteral("Heading #%1").arg(i + 1));
        heading->setToolTipText(QStringLiteral("Applies to All Accounts"));
        heading->setAccessibleName(QStringLiteral("Heading %1").arg(i + 1));
        auto* clear = new Label(boxes, {}, QStringLiteral("<Clear"));
        c().lblClear.add(i, clear);
        clear->setToolTipText(QStringLiteral("Clears the Aux Data Box"));
        clear->setCursor(Qt::PointingHandCursor);
        auto* data = new TextBox(boxes, {}, true);
        c().txtAux.add(i, data);
        data->setToolTipText(QStringLiteral("Dbl Click to show in Big Window"));
        data->setAccessibleName(QStringLiteral("Data box %1").arg(i + 1));
        scrollsVertically(*data);

        // Boxes run down the left column and then the right, with two grid rows and two grid
        // columns for each. Box 4 gets row (4 % 3) * 2 = 2 and column (4 / 3) * 2 = 2: its heading
        // is at 2,2, its clear label at 2,3, and its data in row 3 across both columns.
        const int row = (i % 3) * 2;
        const int col = (i / 3) * 2;
        boxGrid->addWidget(heading, row, col);
        boxGrid->addWidget(clear, row, col + 1);
        boxGrid->addWidget(data, row + 1, col, 1, 2);
        // Only the data rows take spare height, so headings keep their natural size when the
        // window grows.
        boxGrid->setRowStretch(row + 1, 1);
    }
    layout->addWidget(boxes, 0, 0);

    // The large editor lies over the boxes while it is open.
    c().fraBig = new Frame(c().fraAux, QStringLiteral("fraBig"));
    // Child widgets are transparent by default. Without its own background the editor would let
    // the boxes under it show through.
    c().fraBig->setAutoFillBackground(true);
    auto* big = new QVBoxLayout(c().fraBig);
    c().lblEditing = new Label(c().fraBig, QStringLiteral("lblEditing"));
    big->addWidget(c().lblEditing);
    c().txtBig = new TextBox(c().fraBig, QStringLiteral("txtBig"), true);
    scrollsVertically(*c().txtBig);
    c().lblEditing->setBuddy(c().txtBig);
    big->addWidget(c().txtBig, 1);
    auto* editorButtons = new QHBoxLayout;
    for (const ButtonSpec& spec : kEditorButtons) {
        // Registers the button under its table index first, then lays out that same control.
        // wireAuxEvents later finds it by that index.
        editorButtons->addWidget(&c().cmdSaveAux.add(
            spec.index, new CommandButton(c().fraBig, {}, QString::fromLatin1(spec.caption))));
    }
    editorButtons->addStretch();
    big->addLayout(editorButtons);
    c().fraBig->setVisible(false);
    // Shares cell 0,0 with the boxes, so both get the same area and the editor covers them
    // exactly. It starts hidden, and txtAux_DblClick shows and raises it.
    layout->addWidget(c().fraBig, 0, 0);

    // The side column: whose data it is, how to use the screen, and the commands. Its
    // width is fixed so that the wrapped instructions get the height they need.
    constexpr int sideWidth = 340;
    auto* sidePanel = new QWidget(c().fraAux);
    sidePanel->setFixedWidth(sideWidth);
    auto* side = new QVBoxLayout(sidePanel);
    side->setContentsMargins(0, 0, 0, 0);
    const auto wrapped = [&](Label* label) {
        label->setWordWrap(true);
        // Measured after word wrap is turned on, because the height at this width depends on how
        // many lines the text breaks into.
        label->setMinimumHeight(label->heightForWidth(sideWidth));
        side->addWidget(label);
    };
    c().lblAccount = new Label(sidePanel, QStringLiteral("lblAccount"));
    QFont bold = c().lblAccount->font();
    bold.setBold(true);
    c().lblAccount->setFont(bold);
    c().lblAccount->setWordWrap(true);
    side->addWidget(c().lblAccount);
    for (const char* text : kAuxInstructions)
        wrapped(new Label(sidePanel, {}, QString::fromLatin1(text)));
    c().ckSaveAux = new CheckBox(sidePanel, QStringLiteral("ckSaveAux"),
                               QStringLiteral("RETAIN Aux Data between Accounts"));
    c().ckSaveAux->setToolTipText(QStringLiteral(
        "The data for one account is not cleared when the next account is loaded"));
    side->addWidget(c().ckSaveAux);
    side->addStretch();
    for (const ButtonSpec& spec : kPanelButtons) {
        side->addWidget(&c().cmdSaveAux.add(
            spec.index, new CommandButton(sidePanel, {}, QString::fromLatin1(spec.caption))));
    }
    layout->addWidget(sidePanel, 0, 1);
}

// Needs the controls to exist, so it can run only after buildAuxPanel has filled the control
// arrays.
void frmNewCustomer::wireAuxEvents()
{
    c().menus.aux->Click = [this] { mnuAux_Click(); };
    for (const auto& [index, button] : c().cmdSaveAux) {
        // A plain copy for the lambda to hold. The loop's own names end with each pass, and
        // structured bindings cannot be captured before C++20.
        const int i = index;
        button->Click = [this, i] { cmdSaveAux_Click(i); };
    }
    for (int i = 0; i < AuxData::BoxCount; ++i) {
        c().txtAux(i).DblClick = [this, i] { txtAux_DblClick(i); };
        c().txtHeading(i).DblClick = [this, i] { txtHeading_DblClick(i); };
        // Empties the box on the screen only. The account's file keeps its text until Save Aux
        // Data is clicked.
        c().lblClear(i).Click = [this, i] { txtAux()(i).setText(QString()); };
    }
}

// ---- Headings -----------------------------------------------------------------------------

void frmNewCustomer::LoadAuxHeadings()
{
    const QString name = AuxData::headingsFileName();
    // With no file yet, the headings stay as they are, which at first means "Heading #1" to
    // "Heading #6".
    if (!FileExists(name))
        return;
    FileTable& files = program().files();
    VerifyDataRoutines::OpenForInput(name);
    // OpenForInput leaves the number of the file it opened in the shared data context, so it is
    // copied here before anything else can open a file.
    const int number = dataContext().FileNumber;
    // A shorter file gives the headings it has; the others keep theirs.
    for (int i = 0; i < AuxData::BoxCount && !files.eof(number); ++i)
        txtHeading()(i).setText(files.lineInput(number));
    files.closeAll();
}

void frmNewCustomer::txtHeading_DblClick(int Index)
{
    txtHeading()(Index).setText(QString());
}

// ---- The account's boxes ------------------------------------------------------------------

void frmNewCustomer::ClearAuxData()
{
    for (int i = 0; i < AuxData::BoxCount; ++i)
        txtAux()(i).setText(QString());
}

// Runs for the Reload button as well. The RETAIN test comes before the clearing, so when it is
// ticked the boxes keep what they hold and no file is read.
void frmNewCustomer::LoadAuxData()
{
    if (ckSaveAux().Value() == 1)
        return;
    // Cleared before the account number is checked, so an account with no usable number shows
    // empty boxes instead of the previous account's data.
    ClearAuxData();
    const QString account = txtCustomer()(0).Text().trimmed();
    // A number that cannot name a folder has no data files to read.
    if (!isSafeFileName(account))
        return;
    for (int i = 0; i < AuxData::BoxCount; ++i) {
        const QString name = AuxData::dataFileName(account, i);
        // The try is inside the loop, so a failure on one box still lets the later boxes load.
        try {
            if (FileExists(name))
                txtAux()(i).setText(AuxData::ReadDataText(name));
        } catch (const RuntimeError&) {
            // An unreadable file leaves its box blank, as a missing one does.
        }
    }
}

// ---- The panel ----------------------------------------------------------------------------

void frmNewCustomer::mnuAux_Click()
{
    setAuxPanelVisible(!fraAux().Visible());
    if (fraAux().Visible())
        ShowAuxAccountName();
}

// Shows or hides the panel and switches the frames beneath it the opposite way, so the keyboard
// cannot tab into controls that the panel covers. Any code that closes the panel must come through
// here, or those frames stay disabled.
void frmNewCustomer::setAuxPanelVisible(bool shown)
{
    fraAux().setVisible(shown);
    if (shown)
        fraAux().raise();
    for (Frame* covered : {c().fraCustomer, c().fraSearch, c().fraCustomersFound})
        covered->setEnabled(!shown);
    // Comes last, since a hidden control cannot take the focus.
    if (shown)
        txtAux()(0).SetFocus();
}

void frmNewCustomer::ShowAuxAccountName()
{
    // Any caption other than "Individual" takes the name from box 1 alone.
    if (lbLType().Caption() == QStringLiteral("Individual")) {
        lblAccount().setCaption(cboTitle().Text() + QLatin1Char(' ') + txtCustomer()(8).Text()
                                + QLatin1Char(' ') + txtCustomer()(10).Text());
    } else {
        lblAccount().setCaption(txtCustomer()(1).Text());
    }
}

void frmNewCustomer::cmdSaveAux_Click(int Index)
{
    FileTable& files = program().files();
    switch (Index) {
    case 0:
        try {
            // One heading goes out per line in box order, which is the order LoadAuxHeadings
            // reads. The line's position is all that ties a heading to its box, so an empty
            // heading must still be printed.
            CommonDiskRoutines::ReplaceDataFile(AuxData::headingsFileName(), [&](int number) {
                for (int i = 0; i < AuxData::BoxCount; ++i)
                    files.print(number, txtHeading()(i).Text());
            });
        } catch (const RuntimeError& error) {
            host().message(QStringLiteral("The headings could not be saved:\r\n")
                               + error.description(),
                           programTitle(), MsgButtons::OK, MsgIcon::Exclamation);
        }
        break;
    case 1: {
        const QString account = txtCustomer()(0).Text().trimmed();
        // The number names the account's folders: the same check as the customer's save.
        if (!isSafeFileName(account)) {
            host().message(unsafeFileNameMessage(QStringLiteral("account number")),
                           programTitle(), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        try {
            // The folders must exist before the files are written into them. If a write throws,
            // the loop ends there: a failure at box 3 leaves boxes 0 to 2 saved and boxes 3 to 5
            // not attempted.
            AuxData::MakeAccountFolders(account);
            for (int i = 0; i < AuxData::BoxCount; ++i)
                AuxData::WriteDataText(AuxData::dataFileName(account, i), txtAux()(i).Text());
        } catch (const RuntimeError& error) {
            host().message(QStringLiteral("The data could not be saved:\r\n") + error.description(),
                           programTitle(), MsgButtons::OK, MsgIcon::Exclamation);
        }
        break;
    }
    case 2: setAuxPanelVisible(false); break;
    case 3: LoadAuxData(); break;
    case 4:
        // Hiding the editor is what hands its text back to the box it came from. Nothing goes to
        // disk until case 1 runs.
        txtAux()(AuxEditIndex).setText(txtBig().Text());
        fraBig().setVisible(false);
        break;
    // The box underneath still holds its text, so case 6 can bring it back until the editor is
    // hidden.
    case 5: txtBig().setText(QString()); break;
    // Reloads from the box, not from the file, so edits made in the box before the editor was
    // opened survive.
    case 6: txtBig().setText(txtAux()(AuxEditIndex).Text()); break;
    // The navigation call takes its own numbers: 7 is passed as 2 for the next account, and 8 as 1
    // for the previous one.
    case 7:
    case 8:
        // As the navigation buttons "1>" and "<1": the account is saved, then the next or
        // previous one is shown with its data.
        cmdNav_Click(Index == 7 ? 2 : 1);
        // The window is tested again after the navigation, before its controls are touched. The
        // name must be refreshed because another account may now be showing.
        if (isLoaded() && fraAux().Visible())
            ShowAuxAccountName();
        break;
    default: break;
    }
}

void frmNewCustomer::txtAux_DblClick(int Index)
{
    txtBig().setText(txtAux()(Index).Text());
    fraBig().setVisible(true);
    fraBig().raise();
    lblEditing().setCaption(QStringLiteral("Editing Data Box # ") + QString::number(Index + 1));
    txtBig().SetFocus();
    // Remembers which box the editor is working on, for the Hide and Reload buttons. The caption
    // counts from 1, so index 2 is shown as box 3.
    AuxEditIndex = qint16(Index);
}

} // namespace orvane
