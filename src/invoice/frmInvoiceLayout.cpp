// The invoice window's controls and their places. The working panels share one place
// beside the instruction panels; the invoice grid runs along the bottom in every panel.
#include "invoice/frmInvoice.h"

#include "platform/forms/Twips.h"
#include "platform/printer/QtPrinter.h"
#include "printing/InvoiceForm.h"
#include "printing/PrinterRoutines.h"
#include "settings/frmSetup.h"
#include "shell/Program.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtMath>
#include <QVBoxLayout>

namespace orvane {

namespace {

// The four post buttons made by the post helper in buildEntryPanels share this caption and the tip
// below. The labor panel words its own button differently, so a change here doesn't reach it.
const QString kPostCaption = QStringLiteral("Post &to Invoice");
const QString kPostTip = QStringLiteral("Posts this Information to the Invoice Line");

// Makes a button without a control name. A caller that needs one sets the object name afterwards,
// while buttons kept in a control array are told apart by their index instead.
CommandButton* button(QWidget* parent, const QString& caption, const QString& tip = {})
{
    auto* b = new CommandButton(parent, {}, caption);
    if (!tip.isEmpty())
        b->setToolTipText(tip);
    return b;
}

// The buddy is what lets the letter after the ampersand in the caption move the focus to an input
// box. It has to exist already when it is passed in, so boxes are made before their labels;
// otherwise the caller sets the buddy later, as the amount helper does.
Label* label(QWidget* parent, const QString& caption, QWidget* buddy = nullptr)
{
    auto* l = new Label(parent, {}, caption);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// A label that shows a value (a sold-to line, a charge): framed like a read-only box.
Label* valueLabel(QWidget* parent)
{
    auto* l = new Label(parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(twipsToPixelsX(1035));
    // The fixed height keeps a row of these labels from being stretched when the frame has height
    // to spare, and the minimum width keeps a label visible while it has no text.
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return l;
}

// Makes one of the large framed panels that share grid cells. Several lie over the creation
// surface or over each other, so each paints its own background; without that, the controls
// beneath would show through the gaps.
Frame* panel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* f = new Frame(parent, name, caption);
    f->setAutoFillBackground(true);
    return f;
}

// Makes a text box. The name may be left empty, which is done for boxes that go into a control
// array and are reached by index.
TextBox* box(QWidget* parent, const QString& name = {}, const QString& tip = {})
{
    auto* t = new TextBox(parent, name);
    if (!tip.isEmpty())
        t->setToolTipText(tip);
    return t;
}

// The texts of the instruction panels, one label per line.
struct Instruction {
    // Used twice by buildInstructions: as the frame's index in fraInstructions and to choose which
    // buttons the panel gets.
    int index;
    // An initializer_list only refers to its array and doesn't own it. That works here because the
    // table stands at namespace scope and lasts as long as the program; an entry built inside a
    // function and returned would be left pointing at nothing.
    std::initializer_list<const char*> lines;
};
// Each string becomes one label, and adjacent literals without a comma between them join into one
// string. Panel 1 therefore has four labels, not five: its second line is written as two literals.
// A forgotten comma would silently merge two labels. The texts are read as Latin-1, so characters
// outside that set don't belong here.
const Instruction kInstructions[] = {
    {0, {"Enter To the Attn of:", "Enter a Reference such as a Purchase Order No.",
         "You may enter a different Invoice No or use the Next Generated Number",
         "Click Menu to Exit without Creating an Invoice"}},
    {1, {"OPEN WINDOWS",
         "Toggle between SETUP, CREATION (This Window) and the PRINT SETUP Windows, Toggle "
         "Instruction Windows",
         "ADD TO INVOICE", "Click Continue...... when all items have been added"}},
    {2, {"Select Invoice Terms from the drop down box", "Add (Calculate) Discount Information ",
         "Review the Summary Data for Completeness",
         "Click Print Invoice to Start Printing the Invoice"}},
    {3, {"TEMPLATE CREATION", "USING A TEMPLATE",
         "Once a Template is Loaded, you can add to  or delete from it."}},
    {4, {"Select (or enter) a Shipping Carrier from the Drop down Box",
         "Click the Calendar to Select the Date Shipped"}},
    {5, {"Press a Radio Button to select the Discount Type you wish to apply to this Invoice."}},
    {6, {"Click the Down Arrow to display Inventoried Items in alphabetical order, or start "
         "typing an Item, when displayed, click the arrow to accept."}},
    {7, {"Enter a Description", "Enter a Price/Unit", "Enter Units Sold"}},
    {8, {"Enter the Hours performed for each Labor Category.",
         "When all hours are correct, click Tabulate."}},
    {9, {"Click the Down Arrow to display Services in alphabetical order, or start typing a "
         "Service, when displayed, click the arrow to accept."}},
    {10, {"Limit the Narrative to 8 lines, else it will not fit on the invoice."}},
    {11, {"Click the Down Arrow to display Custom Items in alphabetical order, or start typing "
          "an Item, when displayed, click the arrow to accept."}},
};

} // namespace

// Builds the window in two stages. The startup controls, menus and first event wiring are done at
// once; the panels and grid are made by the function handed to buildWhenNeeded. The startup
// controls have to come first, because the panel builders put them into their layouts and would
// otherwise use pointers that haven't been set.
void frmInvoice::createControls(QWidget* client)
{
    setCaption(QStringLiteral("Invoice Creation"));

    auto* outer = new QVBoxLayout(client);
    auto* top = new QGridLayout;
    // The upper area gets stretch 0 and the invoice grid gets 1 further down, so extra window
    // height goes to the grid.
    outer->addLayout(top, 0);
    // Column 0 holds the creation surface, column 1 the entry panels and column 2 the
    // instructions. Only column 1 stretches, so the panel being worked in takes the extra width.
    top->setColumnStretch(1, 1);
    buildStartupControls(client);
    buildMenus();
    // At this point only the startup controls and the menus have been made. Wiring for controls
    // that belong to the panels goes in wireLaterParts, which runs after they are built.
    wireEvents();
    client->window()->resize(1366, 740);

    // The layouts are captured as plain pointers. They belong to the client widget, so they remain
    // valid as long as it does.
    buildWhenNeeded([this, client, outer, top] {
        // The creation surface lies beneath; the set-up and print-ready panels cover it,
        // the entry, memo and narrative panels stand beside it.
        c().creation = buildCreationSurface(client);
        // Top alignment keeps the surface at its own height instead of spreading it over the
        // height of the tallest panel in the row.
        top->addWidget(c().creation, 0, 0, Qt::AlignTop);
        // The order of these calls also sets the stacking: Qt places a newer sibling above an
        // older one. The entry panels thus lie above the creation surface, and the set-up panel,
        // built later, lies above both.
        buildEntryPanels(client, top);
        buildMemoAndNarrative(client, top);
        // Spanning columns 0 and 1 lets this panel hide the creation surface and the entry panels
        // together. It is not hidden by its builder, unlike the print-ready panel, so it is the
        // one on top when the window is first built.
        top->addWidget(buildSetupPanel(client), 0, 0, 1, 2);
        top->addWidget(buildPrintReadyPanel(client), 0, 0, 1, 2);
        top->addWidget(buildInstructions(client), 0, 2);
        // This sets the fgInvoice pointer that the next line adds to the layout, so the two can't
        // be swapped.
        buildGrid(client);
        outer->addWidget(c().fgInvoice, 1);
        // Comes last, when the panels, the instruction frames and the grid all exist and can be
        // connected.
        wireLaterParts();
    });
}

// Made as the window loads, each takes its place in its panel when the panel is built.
void frmInvoice::buildStartupControls(QWidget* parent)
{
    // The client widget is only the first parent of these controls. Adding one to a panel's layout
    // later moves it under that panel, which then shows, hides and deletes it along with the rest.
    Controls& c = controls<Controls>();
    c.cboDiscount = new ComboBox(parent, QStringLiteral("cboDiscount"), ComboBox::DropdownCombo);
    c.cboDays = new ComboBox(parent, QStringLiteral("cboDays"), ComboBox::DropdownCombo);
    c.cboPrepaid = new ComboBox(parent, QStringLiteral("cboPrepaid"), ComboBox::DropdownCombo);
    c.cboShipping = new ComboBox(parent, QStringLiteral("cboShipping"), ComboBox::DropdownCombo);

    c.flstInvoiceTemplates = new FileListBox(parent, QStringLiteral("flstInvoiceTemplates"));
    // Only files matching this pattern are listed, so a template saved with another extension
    // would not appear.
    c.flstInvoiceTemplates->setPattern(QStringLiteral("*.txt"));
    c.flstInvoiceTemplates->setToolTipText(QStringLiteral(
        "Displays previously created Templates that can be selected for this invoice"));
    c.flstInvoiceTemplates->setAccessibleName(QStringLiteral("Invoice templates"));

    c.ckAddMemo = new CheckBox(parent, QStringLiteral("ckAddMemo"), QStringLiteral("Add Memo to Current Invoice"));
    c.ckAddMemo->setToolTipText(QStringLiteral("MUST be Set in order to PRINT on the Current Invoice"));
    c.txtMemo = new TextBox(parent, QStringLiteral("txtMemo"), true);
    c.txtMemo->setToolTipText(QStringLiteral("Contains default memo or enter specific memo for this invoice"));
    c.txtMemo->setAccessibleName(QStringLiteral("Memo"));
    c.lblMemo = new Label(parent, QStringLiteral("lblMemo"), QStringLiteral("A MEMO IS LOADED"));
    // The label states that a memo is loaded, which isn't so when it is made, so it starts hidden.
    c.lblMemo->setVisible(false);
}

// Builds three columns side by side: number, reference and options on the left, the customer in
// the middle, the templates on the right. A command row runs beneath them. The caller places the
// returned panel in the window.
QWidget* frmInvoice::buildSetupPanel(QWidget* parent)
{
    Controls& c = controls<Controls>();
    c.fraSetup = panel(parent, QStringLiteral("fraSetup"), QStringLiteral("Invoice Setup"));
    auto* grid = new QGridLayout(c.fraSetup);

    // Number, reference and attention line
    auto* form = new QFormLayout;
    c.txtInvoiceNo = box(c.fraSetup, QStringLiteral("txtInvoiceNo"),
                         QStringLiteral("Displays the next Invoice Number"));
    // The box starts with words, not a number. Code reading it before a number has been filled in
    // can't expect digits.
    c.txtInvoiceNo->setText(QStringLiteral(" Inv No"));
    // Room for the ten digits of the largest number, so the year is never cut off.
    c.txtInvoiceNo->setMinimumWidth(c.txtInvoiceNo->fontMetrics().horizontalAdvance(QStringLiteral("0000000000"))
                                    + 12);
    c.lblInvoiceNo = label(c.fraSetup, QStringLiteral("&Next Invoice No ->"), c.txtInvoiceNo);
    c.lblInvoiceNo->setObjectName(QStringLiteral("lblInvoiceNo"));
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(c.txtInvoiceNo);
    // The cmdInvoice array is spread over several panels: 0 to 2 are here, 4 to 6 and 9 on the
    // print-ready panel, 11 in the shipping frame, and 3, 7, 8 and 10 among the instructions. All
    // of 0 to 11 are taken, so a new button needs 12 or higher.
    numberRow->addWidget(&c.cmdInvoice.add(
        2, button(c.fraSetup, QStringLiteral("Reload Next Invoice No"),
                  QStringLiteral("Reloads the next Computer Generated Number"))));
    form->addRow(c.lblInvoiceNo, numberRow);
    c.txtReference = box(c.fraSetup, QStringLiteral("txtReference"),
                         QStringLiteral("Enter a Reference Here"));
    form->addRow(label(c.fraSetup, QStringLiteral("&Reference"), c.txtReference), c.txtReference);
    // The attention line is entry 6 of txtShipto, although it stands on the set-up panel. Entries
    // 0 to 5 are the address boxes in the shipping frame, so a loop meant for the address alone
    // must stop at 5.
    auto* attention = &c.txtShipto.add(6, box(c.fraSetup, {}, QStringLiteral("Enter Attn Line here")));
    form->addRow(label(c.fraSetup, QStringLiteral("Att&ention"), attention), attention);
    auto* left = new QVBoxLayout;
    left->addLayout(form);

    // Options
    auto* options = new QVBoxLayout;
    // Creates a check box, stores it in the given field and appends it to the options column. The
    // field is passed as a reference to the pointer, so the Controls member itself is set. The
    // order of the calls is the order on screen.
    auto check = [&](CheckBox*& slot, const char* name, const char* caption, const char* tip) {
        slot = new CheckBox(c.fraSetup, QString::fromLatin1(name), QString::fromLatin1(caption));
        // An empty string, not a null pointer, stands for no tip: the first character is read
        // without a null check.
        if (*tip)
            slot->setToolTipText(QString::fromLatin1(tip));
        options->addWidget(slot);
    };
    // Qt's default tab order follows the order of creation, and this box was made with the window,
    // ahead of everything in the panel. The call therefore stands at the point in the build where
    // the box belongs, after the attention line and before the tax options. The other startup
    // controls that take input are treated the same way.
    takeTabPlace(c.ckAddMemo);
    options->addWidget(c.ckAddMemo);
    check(c.ckExempt, "ckExempt", "Account is Tax E&xempt",
          "Check if no taxes to be applied to this invoice");
    check(c.ck2ndTax, "ck2ndTax", "Apply &2nd Tax Rate", "Add 2nd Tax to Items that are taxable");
    check(c.ckApplyVolumeDiscount, "ckApplyVolumeDiscount", "Apply Item &Volume Pricing",
          "If quantity is => discount quantity, then Discount Price is used");
    check(c.ckPackingList, "ckPackingList", "Print a Pac&king List", "");
    check(c.ckPrepaid, "ckPrepaid", "Invoice is Pre-Pa&id", "");
    left->addLayout(options);
    left->addStretch(1);
    // The nested layouts had no parent until now. Joining the panel's grid is what moves their
    // widgets under fraSetup, including the memo check box that was made on the client widget.
    grid->addLayout(left, 0, 0, 2, 1);

    // Sold-to block
    auto* soldTo = new Frame(c.fraSetup, {}, QStringLiteral("Sold To"));
    auto* soldForm = new QGridLayout(soldTo);
    c.lblAcctNo = valueLabel(soldTo);
    c.lblAcctNo->setObjectName(QStringLiteral("lblAcctNo"));
    c.lblAcctNo->setToolTipText(QStringLiteral("Customer Acct No"));
    soldForm->addWidget(label(soldTo, QStringLiteral("Account")), 0, 0);
    soldForm->addWidget(c.lblAcctNo, 0, 1, 1, 3);
    // Entries 6 to 11 of lblCustomer are this panel's copy of the customer lines; 0 to 5 are the
    // same lines on the creation surface. Row 0 holds the account, so entry 6 goes to row 6 - 5 =
    // 1 and entry 9 to row 4, while 10 and 11 share row 5. Text put in one set doesn't appear in
    // the other by itself.
    for (int i = 6; i <= 9; ++i)
        soldForm->addWidget(&c.lblCustomer.add(i, valueLabel(soldTo)), i - 5, 0, 1, 4);
    soldForm->addWidget(&c.lblCustomer.add(10, valueLabel(soldTo)), 5, 0);
    soldForm->addWidget(&c.lblCustomer.add(11, valueLabel(soldTo)), 5, 1, 1, 3);
    // Row 6 is empty and takes the spare height, which keeps the customer lines together at the
    // top.
    soldForm->setRowStretch(6, 1);
    grid->addWidget(soldTo, 0, 1, 2, 1);

    // Templates
    c.fraTemplates = new Frame(c.fraSetup, QStringLiteral("fraTemplates"),
                               QStringLiteral("Invoice Templates"));
    auto* templates = new QVBoxLayout(c.fraTemplates);
    takeTabPlace(c.flstInvoiceTemplates);
    templates->addWidget(c.flstInvoiceTemplates);
    auto* templateButtons = new QHBoxLayout;
    // Entries 0 and 1 of cmdTemplate act on the list above. Entry 2 is on the creation surface,
    // and 3 and 4 are in the instruction panels.
    templateButtons->addWidget(&c.cmdTemplate.add(
        0, button(c.fraTemplates, QStringLiteral("&Load"),
                  QStringLiteral("Loads the Selected Template to the Invoice"))));
    templateButtons->addWidget(&c.cmdTemplate.add(
        1, button(c.fraTemplates, QStringLiteral("&Delete"),
                  QStringLiteral("Deletes the Selected Template from the file"))));
    templates->addLayout(templateButtons);
    grid->addWidget(c.fraTemplates, 0, 2, 2, 1);

    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(&c.cmdInvoice.add(
        0, button(c.fraSetup, QStringLiteral("&Continue............."),
                  QStringLiteral("Starts the Invoice Creation process for this Customer"))));
    commands->addWidget(&c.cmdInvoice.add(
        1, button(c.fraSetup, QStringLiteral("&Menu"), QStringLiteral("Return to Menu"))));
    grid->addLayout(commands, 2, 0, 1, 3);
    // The factors 3, 2 and 2 share the width in sevenths: of 700 pixels the left column gets about
    // 300 and the others about 200 each, as long as no control needs more.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 2);
    // The three blocks span rows 0 and 1, so they grow with row 1 while the command row keeps its
    // own height at the bottom.
    grid->setRowStretch(1, 1);
    return c.fraSetup;
}

// Builds the base layer of the working area: customer, line tools and commands. It isn't hidden
// here; the set-up and print-ready panels simply cover it. It is a plain widget without a frame of
// its own.
QWidget* frmInvoice::buildCreationSurface(QWidget* parent)
{
    Controls& c = controls<Controls>();
    auto* surface = new QWidget(parent);
    surface->setObjectName(QStringLiteral("creation"));
    auto* grid = new QGridLayout(surface);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* soldTo = new Frame(surface, {}, QStringLiteral("Sold To"));
    auto* soldGrid = new QGridLayout(soldTo);
    c.lblAcct = valueLabel(soldTo);
    c.lblAcct->setObjectName(QStringLiteral("lblAcct"));
    soldTo->setMinimumWidth(twipsToPixelsX(3000));
    soldGrid->addWidget(c.lblAcct, 0, 0, 1, 2);
    // These are entries 0 to 5, the counterparts of 6 to 11 on the set-up panel. Entry 0 goes to
    // row 1 because the account takes row 0, and 4 and 5 share row 5.
    for (int i = 0; i <= 3; ++i)
        soldGrid->addWidget(&c.lblCustomer.add(i, valueLabel(soldTo)), i + 1, 0, 1, 2);
    soldGrid->addWidget(&c.lblCustomer.add(4, valueLabel(soldTo)), 5, 0);
    soldGrid->addWidget(&c.lblCustomer.add(5, valueLabel(soldTo)), 5, 1);
    grid->addWidget(soldTo, 0, 0);

    auto* lines = new Frame(surface, {}, QStringLiteral("Invoice Lines"));
    auto* linesGrid = new QGridLayout(lines);
    c.DTPicker1 = new DatePicker(lines);
    c.DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    c.DTPicker1->setToolTip(QStringLiteral("select service date here"));
    c.DTPicker1->setAccessibleName(QStringLiteral("Service date"));
    // With the picker as buddy, Alt+D goes to the date. The hint also gives the order of work: a
    // line is chosen in the grid first, then its date.
    auto* dateHint = label(lines, QStringLiteral("Click on a Line Item then Select Service &Date"),
                           c.DTPicker1);
    dateHint->setWordWrap(true);
    linesGrid->addWidget(dateHint, 0, 0, 1, 2);
    linesGrid->addWidget(c.DTPicker1, 1, 0);
    c.cmdResetDate = button(lines, QStringLiteral("Reset Date"),
                            QStringLiteral("Removes the Service date from the Selected Item"));
    c.cmdResetDate->setObjectName(QStringLiteral("cmdResetDate"));
    linesGrid->addWidget(c.cmdResetDate, 1, 1);
    c.UpDown1 = new UpDown(lines);
    c.UpDown1->setObjectName(QStringLiteral("UpDown1"));
    c.UpDown1->setToolTip(QStringLiteral("Move Items up or down in grid"));
    c.UpDown1->setAccessibleName(QStringLiteral("Move line"));
    auto* moveHint = label(lines, QStringLiteral("Select an Item in the Grid, then Click to move Up or Down"));
    moveHint->setWordWrap(true);
    linesGrid->addWidget(c.UpDown1, 2, 0, Qt::AlignLeft);
    linesGrid->addWidget(moveHint, 2, 1);
    c.cmdRedo = button(lines, QStringLiteral("&ReDo"), QStringLiteral("Clears all lines of this Invoice"));
    c.cmdRedo->setObjectName(QStringLiteral("cmdRedo"));
    linesGrid->addWidget(c.cmdRedo, 3, 0, 1, 2);
    grid->addWidget(lines, 0, 1);

    // This surface and an entry panel show side by side, so their shortcut letters must differ.
    // The surface uses D, R, N, L, P and M, the visible menus O and A; the entry panels keep clear
    // of all these. Check both sides before giving a control a new letter.
    auto* commands = new QHBoxLayout;
    c.cmdPrint = button(surface, QStringLiteral("Co&ntinue..........."));
    c.cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    c.cmdSave = button(surface, QStringLiteral("Complete &Later - Print Draft"));
    c.cmdSave->setObjectName(QStringLiteral("cmdSave"));
    auto* saveTemplate = &c.cmdTemplate.add(
        2, button(surface, QStringLiteral("Save as Tem&plate"),
                  QStringLiteral("Saves the Current Items and Quantities as a reusable Template")));
    c.cmdExit = button(surface, QStringLiteral("Return to &Menu"),
                       QStringLiteral("Returns to the Menu without printing this Invoice"));
    c.cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QWidget* w : {static_cast<QWidget*>(c.cmdPrint), static_cast<QWidget*>(c.cmdSave),
                       static_cast<QWidget*>(saveTemplate), static_cast<QWidget*>(c.cmdExit)})
        commands->addWidget(w);
    grid->addLayout(commands, 1, 0, 1, 2);
    return surface;
}

// Builds the five entry panels, which all occupy the same cell beside the creation surface and
// start hidden. As they overlap there, only one can usefully be shown at a time.
void frmInvoice::buildEntryPanels(QWidget* parent, QGridLayout* into)
{
    Controls& c = controls<Controls>();
    // Both tip tables are indexed by the list number passed to the lists helper, so that number
    // must be 0, 1 or 2. A new kind of list needs an entry in each table.
    static const char* const descriptionTips[] = {"List of Previously Created services", "", ""};
    static const char* const priceTips[] = {
        "price that will be posted to the invoice for this service", "Displays the per unit price", ""};
    // Adds a description list and a price list under the same index k: 0 for services, 1 for
    // inventoried items, 2 for custom items. The shared index is what ties a price list to its
    // descriptions.
    auto lists = [&](QWidget* frame, int k, QFormLayout* form) {
        auto* description = &c.cboDescription.add(k, new ComboBox(frame, {}, ComboBox::DropdownCombo));
        description->setToolTipText(QString::fromLatin1(descriptionTips[k]));
        auto* price = &c.cboPrice.add(k, new ComboBox(frame, {}, ComboBox::DropdownCombo));
        price->setToolTipText(QString::fromLatin1(priceTips[k]));
        description->setMinimumWidth(twipsToPixelsX(4500));
        form->addRow(label(frame, k == 0 ? QStringLiteral("&Service") : QStringLiteral("D&escription"),
                           description),
                     description);
        form->addRow(label(frame, QStringLiteral("Pri&ce"), price), price);
    };
    // The post index is not the list index. Services and inventoried items use 0 and 1 for both,
    // but custom items have lists 2 and post button 3, because post button 2 belongs to the manual
    // panel, which has no lists.
    auto post = [&](QWidget* frame, int index) {
        return &c.cmdPost.add(index, button(frame, kPostCaption, kPostTip));
    };
    auto place = [&](Frame* frame) {
        // Hidden before it joins the layout, because Qt shows a widget added to a visible window's
        // layout unless it has been hidden explicitly.
        frame->setVisible(false);
        into->addWidget(frame, 0, 1);
    };

    c.fraServices = panel(parent, QStringLiteral("fraServices"), QStringLiteral("Add Services"));
    auto* services = new QFormLayout(c.fraServices);
    lists(c.fraServices, 0, services);
    services->addRow(QString(), post(c.fraServices, 0));
    place(c.fraServices);

    c.fraItems = panel(parent, QStringLiteral("fraItems"), QStringLiteral("Inventoried Items"));
    auto* items = new QGridLayout(c.fraItems);
    c.lstCategories = new ListBox(c.fraItems, QStringLiteral("lstCategories"));
    items->addWidget(label(c.fraItems, QStringLiteral("Cate&gory"), c.lstCategories), 0, 0);
    // The category list spans rows 1 to 3, so it stands as tall as the form, the discount notice
    // and the buttons beside it.
    items->addWidget(c.lstCategories, 1, 0, 3, 1);
    c.lstCategories->setMaximumWidth(twipsToPixelsX(2600));
    auto* itemForm = new QFormLayout;
    lists(c.fraItems, 1, itemForm);
    c.txtUnits = box(c.fraItems, QStringLiteral("txtUnits"), QStringLiteral("enter units sold"));
    itemForm->addRow(label(c.fraItems, QStringLiteral("&Units"), c.txtUnits), c.txtUnits);
    items->addLayout(itemForm, 1, 1);
    c.Label4.add(42, new Label(c.fraItems, {}, QStringLiteral("A discount Price will be Applied")));
    // The entry can be reached by its index only after the add above. The notice starts hidden, as
    // no item has been chosen yet. The index is a key, not a position: this is the only Label4
    // entry made here.
    c.Label4(42).setVisible(false);
    items->addWidget(&c.Label4(42), 2, 1);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->addWidget(post(c.fraItems, 1));
    c.cmdItemscomplete = button(c.fraItems, QStringLiteral("Item &Selection Complete"));
    c.cmdItemscomplete->setObjectName(QStringLiteral("cmdItemscomplete"));
    itemButtons->addWidget(c.cmdItemscomplete);
    items->addLayout(itemButtons, 3, 1);
    items->setColumnStretch(1, 1);
    place(c.fraItems);

    c.fraCItems = panel(parent, QStringLiteral("fraCItems"), QStringLiteral("Custom Items"));
    auto* custom = new QFormLayout(c.fraCItems);
    lists(c.fraCItems, 2, custom);
    // Only this description list is set to sort itself. An entry's position in it therefore
    // follows from its text, not from when it was added.
    c.cboDescription(2).setSorted(true);
    c.txtCUnits = box(c.fraCItems, QStringLiteral("txtCUnits"), QStringLiteral("enter units sold"));
    custom->addRow(label(c.fraCItems, QStringLiteral("&Units"), c.txtCUnits), c.txtCUnits);
    custom->addRow(QString(), post(c.fraCItems, 3));
    place(c.fraCItems);

    c.fraManual = panel(parent, QStringLiteral("fraManual"), QStringLiteral("Manually Add an Item"));
    auto* manual = new QFormLayout(c.fraManual);
    static const char* const manualCaptions[] = {"D&escription", "Pr&ice/Unit", "&Units Sold"};
    // Entries 0, 1 and 2 of txtManual are description, unit price and units. The caption table
    // uses the same numbers, so reordering it without changing the code that reads the boxes would
    // swap their meaning.
    for (int i = 0; i < 3; ++i) {
        auto* t = &c.txtManual.add(i, box(c.fraManual));
        if (i == 0)
            t->setToolTipText(QStringLiteral("manual item entry"));
        manual->addRow(label(c.fraManual, QString::fromLatin1(manualCaptions[i]), t), t);
    }
    c.ckManualTax = new CheckBox(c.fraManual, QStringLiteral("ckManualTax"),
                                 QStringLiteral("Tick if Item should be Ta&xed"));
    c.ckManualTax->setToolTipText(QStringLiteral("tick to calculate tax(es) for this item"));
    manual->addRow(QString(), c.ckManualTax);
    manual->addRow(QString(), post(c.fraManual, 2));
    place(c.fraManual);

    c.fraLabor = panel(parent, QStringLiteral("fraLabor"), QStringLiteral("Labor"));
    auto* labor = new QGridLayout(c.fraLabor);
    // Row i joins heading i, hours i and charge i. The headings are made without text, so a row
    // has no visible name until its heading is filled in.
    for (int i = 0; i < 3; ++i) {
        auto* hours = &c.txtHours.add(i, box(c.fraLabor, {}, QStringLiteral("enter hours here")));
        hours->setMaximumWidth(twipsToPixelsX(1200));
        auto* heading = &c.lblLaborHeading.add(i, label(c.fraLabor, {}, hours));
        labor->addWidget(heading, i, 0);
        labor->addWidget(hours, i, 1);
        labor->addWidget(&c.lblLaborCharge.add(i, valueLabel(c.fraLabor)), i, 2);
    }
    // The total uses index 3 in the heading and charge arrays but has no hours box. Loops over
    // txtHours must stop at 2, while charges run to 3.
    labor->addWidget(&c.lblLaborHeading.add(3, label(c.fraLabor, QStringLiteral("Total Labor"))), 3, 0, 1, 2,
                     Qt::AlignRight);
    labor->addWidget(&c.lblLaborCharge.add(3, valueLabel(c.fraLabor)), 3, 2);
    auto* laborButtons = new QHBoxLayout;
    laborButtons->addWidget(&c.cmdLabor.add(0, button(c.fraLabor, QStringLiteral("&Tabulate"))));
    laborButtons->addWidget(&c.cmdLabor.add(1, button(c.fraLabor, QStringLiteral("Post to &Invoice"))));
    laborButtons->addWidget(&c.cmdLabor.add(2, button(c.fraLabor, QStringLiteral("Cl&ear/Redo"))));
    // Posting starts disabled, since no charges have been worked out from the hours yet.
    c.cmdLabor(1).setEnabled(false);
    labor->addLayout(laborButtons, 4, 0, 1, 3);
    labor->setColumnStretch(0, 1);
    place(c.fraLabor);
}

// Builds two panels that cover different areas: the memo stands in column 1 beside the creation
// surface, while the narrative spans both columns and covers it. Both start hidden.
void frmInvoice::buildMemoAndNarrative(QWidget* parent, QGridLayout* into)
{
    Controls& c = controls<Controls>();
    c.fraMemo = panel(parent, QStringLiteral("fraMemo"), QStringLiteral("Adding a Memo to the Invoices"));
    auto* memo = new QGridLayout(c.fraMemo);
    takeTabPlace(c.txtMemo);
    memo->addWidget(c.txtMemo, 0, 0, 4, 1);
    memo->addWidget(c.lblMemo, 0, 1);
    const struct {
        // The indexes run 0, 1, 2, 4, with no button 3. They are identities rather than positions,
        // so code mustn't walk this array by counting.
        int index;
        const char* caption;
        const char* tip;
    } memoButtons[] = {
        {0, "Clear Memo Bo&x", "Deletes the contents of the memo box"},
        {1, "Reload Memo from &File", "Reloads your default memo"},
        {2, "&Save Contents as Memo File", "Save the contents of the box as your default memo"},
        {4, "&Hide", ""},
    };
    auto* buttons = new QVBoxLayout;
    for (const auto& b : memoButtons)
        buttons->addWidget(&c.cmdInvoiceMemo.add(
            b.index, button(c.fraMemo, QString::fromLatin1(b.caption), QString::fromLatin1(b.tip))));
    memo->addLayout(buttons, 1, 1);
    // The memo box fills rows 0 to 3, so the three hints take rows 4, 5 and 6 across both columns.
    int row = 4;
    for (const char* text : {"Check the Box on the Setup Screen",
                             "Tip: Memo should be Generic such as a Holiday Greeting or other general info.",
                             "You can use a Previously Created Memo or enter a new one."}) {
        auto* l = new Label(c.fraMemo, {}, QString::fromLatin1(text));
        l->setWordWrap(true);
        memo->addWidget(l, row++, 0, 1, 2);
    }
    memo->setColumnStretch(0, 1);
    c.fraMemo->setVisible(false);
    into->addWidget(c.fraMemo, 0, 1);

    c.fraNarrative = panel(parent, QStringLiteral("fraNarrative"), QStringLiteral("Add a Narrative to the Invoice"));
    auto* narrative = new QGridLayout(c.fraNarrative);
    c.txtNarrative = new TextBox(c.fraNarrative, QStringLiteral("txtNarrative"), true);
    c.txtNarrative->setAccessibleName(QStringLiteral("Narrative"));
    // The box takes a printed line's width (fitNarrativeToPrintedLine), so the buttons go
    // below it, and the panel covers the creation surface as it comes to the front.
    narrative->addWidget(c.txtNarrative, 0, 0, 1, 2, Qt::AlignLeft);
    static const char* const narrativeCaptions[] = {
        "Save this Narrative for this Invoice and Return to Invoice Creation",
        "Clear Narrative Box Template", "Reload Narrative Template",
        "Save Contents as NarrativeTemplate", "Clear Narrative, Return to Invoice Creation"};
    // Row and column of each button, by its index. The caption order stays fixed while the places
    // differ: button 4 stands at row 2, column 0, next to button 1, and button 0 fills the whole
    // of row 1.
    const int places[5][2] = {{1, 0}, {2, 1}, {3, 1}, {4, 1}, {2, 0}};
    for (int i = 0; i < 5; ++i) {
        auto* b = &c.cmdNarrative.add(i, button(c.fraNarrative, QString::fromLatin1(narrativeCaptions[i])));
        narrative->addWidget(b, places[i][0], places[i][1], 1, i == 0 ? 2 : 1);
    }
    c.fraNarrative->setVisible(false);
    into->addWidget(c.fraNarrative, 0, 0, 1, 2);
}

// Gives the narrative box the family, size and line width used in printing, so that text wraps on
// screen much as it will on paper. The family comes from a label on the set-up form. The narrative
// panel has to be built first, and a later change of that font needs another call.
void frmInvoice::fitNarrativeToPrintedLine()
{
    // The cast gives null for any other kind of editor, and the result is used without a check.
    // The narrative box must therefore remain one whose editor is a QPlainTextEdit.
    auto* edit = qobject_cast<QPlainTextEdit*>(txtNarrative().editor());
    QFont font(printingFamily(program().frmSetup().lblFont().Caption()));
    font.setPointSize(OIPrint::NarrativePointSize);
    edit->setFont(font);
    // The text of a line gets the printed line's width: the box adds its document margins,
    // the caret, its frame and a scroll bar that always stands, so the width never jumps.
    const int line = twipsToPixelsX(int(PrinterRoutines::WrapLimit(OIPrint::NarrativeLineWidth)));
    // Wrapping follows the widget's width, which is why the fixed width set below decides where
    // the lines break. With wrapping on, a horizontal scroll bar has no use.
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The document margin is a fraction-capable value and stands on both sides, so it is rounded
    // up before doubling; rounding down could make the text narrower than the printed line. With
    // Qt's usual margin of 4 and a caret of 1 this gives 2 * 4 + 1 = 9 pixels.
    const int allowance = 2 * qCeil(edit->document()->documentMargin()) + edit->cursorWidth();
    // The frame counts twice, left and right. The scroll bar's size hint is used because its
    // actual width isn't settled until the box has been laid out.
    txtNarrative().setFixedWidth(line + allowance + 2 * edit->frameWidth()
                                 + edit->verticalScrollBar()->sizeHint().width());
}

// Builds the last step before printing in four columns: summary, discounts and terms, charge and
// prepaid controls, and shipping. The optional frames inside it start hidden, as does the panel.
QWidget* frmInvoice::buildPrintReadyPanel(QWidget* parent)
{
    Controls& c = controls<Controls>();
    c.fraPrintReady = panel(parent, QStringLiteral("fraPrintReady"),
                            QStringLiteral("Discounts / Payments / Summary and Print Setup"));
    auto* grid = new QGridLayout(c.fraPrintReady);

    // Summary
    c.fraTotals = new Frame(c.fraPrintReady, QStringLiteral("fraTotals"), QStringLiteral("Summary"));
    auto* totals = new QFormLayout(c.fraTotals);
    // Adds one summary row. The caption arrives ready made, so a caller can first store it in a
    // control array; its buddy is set here because the box doesn't exist until then. Rows follow
    // the order of the calls.
    auto amount = [&](TextBox*& slot, const char* name, Label* caption) {
        slot = box(c.fraTotals, QString::fromLatin1(name));
        slot->setAlignment(Qt::AlignRight);
        caption->setBuddy(slot);
        totals->addRow(caption, slot);
    };
    amount(c.txtTotal, "txtTotal", label(c.fraTotals, QStringLiteral("Sub-Total")));
    // The two tax captions are kept in Label1 so that they can be reached later. Their indexes run
    // against the screen order: 2 is the first tax and 0 the second.
    amount(c.txtTax, "txtTax", &c.Label1.add(2, label(c.fraTotals, QStringLiteral("Tax"))));
    amount(c.txtTax2, "txtTax2", &c.Label1.add(0, label(c.fraTotals, QStringLiteral("2nd Tax "))));
    // Shipping and the additional charge are the two amounts left open to typing, and the only
    // ones in this summary with a shortcut letter.
    amount(c.txtShip, "txtShip", label(c.fraTotals, QStringLiteral("S&hipping")));
    amount(c.txtMisc, "txtMisc", label(c.fraTotals, QStringLiteral("Addl Char&ge")));
    amount(c.txtDiscount, "txtDiscount", label(c.fraTotals, QStringLiteral("Discount")));
    c.txtDiscount->setToolTipText(QStringLiteral("Calculated Discount shows here (not applied discount)"));
    amount(c.txtGrandTotal, "txtGrandTotal", label(c.fraTotals, QStringLiteral("TOTAL")));
    // "&Finalize Invoice" fills these, and what they show is printed and stored with the
    // amounts it posts: they take no typing. A flat discount is typed in its own box.
    for (TextBox* computed : {c.txtTotal, c.txtTax, c.txtTax2, c.txtDiscount, c.txtGrandTotal})
        computed->setLocked(true);
    auto* finalize = &c.cmdInvoice.add(9, button(c.fraTotals, QStringLiteral("&Finalize Invoice"),
                                                 QStringLiteral("Click to Total All Charges and Post")));
    c.cmdInvoiceContinue = button(c.fraTotals, QStringLiteral("&Print Invoice"));
    c.cmdInvoiceContinue->setObjectName(QStringLiteral("cmdInvoiceContinue"));
    auto* totalButtons = new QHBoxLayout;
    totalButtons->addWidget(finalize);
    totalButtons->addWidget(c.cmdInvoiceContinue);
    totals->addRow(totalButtons);
    grid->addWidget(c.fraTotals, 0, 0, 3, 1);

    // Discounts and terms
    auto* discounts = new QVBoxLayout;
    static const char* const optionCaptions[] = {"No Discount", "Flat Rate Discount", "Calculate Discount"};
    for (int i = 0; i < 3; ++i)
        discounts->addWidget(&c.optDiscount.add(
            i, new OptionButton(c.fraPrintReady, {}, QString::fromLatin1(optionCaptions[i]))));
    // Starting with no discount agrees with both discount frames below being hidden. A different
    // starting choice would need its frame shown as well.
    c.optDiscount(0).setValue(true);
    c.fraFlat = new Frame(c.fraPrintReady, QStringLiteral("fraFlat"), QStringLiteral("Flat Rate Discount"));
    auto* flat = new QHBoxLayout(c.fraFlat);
    c.txtFlatDiscount = box(c.fraFlat, QStringLiteral("txtFlatDiscount"));
    c.txtFlatDiscount->setAccessibleName(QStringLiteral("Flat discount"));
    c.cmdAddDiscount = button(c.fraFlat, QStringLiteral("Deduct Discount"));
    c.cmdAddDiscount->setObjectName(QStringLiteral("cmdAddDiscount"));
    flat->addWidget(c.txtFlatDiscount);
    flat->addWidget(c.cmdAddDiscount);
    // The flat and calculated frames belong to options 1 and 2. Each stands in the column even
    // while hidden, but a hidden frame takes no room, so the terms move up.
    c.fraFlat->setVisible(false);
    discounts->addWidget(c.fraFlat);
    c.fraDiscount = new Frame(c.fraPrintReady, QStringLiteral("fraDiscount"), QStringLiteral("Discount Calculations"));
    auto* offered = new QFormLayout(c.fraDiscount);
    c.ckDiscount = new CheckBox(c.fraDiscount, QStringLiteral("ckDiscount"), QStringLiteral("Apply to This Invoice"));
    offered->addRow(c.ckDiscount);
    // This list and the days list were made with the window. They take their place in the tab
    // order here and move under fraDiscount when added, so hiding that frame hides them too.
    takeTabPlace(c.cboDiscount);
    offered->addRow(label(c.fraDiscount, QStringLiteral("Discount %"), c.cboDiscount), c.cboDiscount);
    takeTabPlace(c.cboDays);
    offered->addRow(label(c.fraDiscount, QStringLiteral("Days"), c.cboDays), c.cboDays);
    c.fraDiscount->setVisible(false);
    discounts->addWidget(c.fraDiscount);
    c.cboTerms = new ComboBox(c.fraPrintReady, QStringLiteral("cboTerms"), ComboBox::DropdownCombo);
    discounts->addWidget(label(c.fraPrintReady, QStringLiteral("T&erms"), c.cboTerms));
    discounts->addWidget(c.cboTerms);
    // Entry 0 of cmdReadyPrint saves terms; entry 1 is in the shipping frame and saves the
    // carrier.
    discounts->addWidget(&c.cmdReadyPrint.add(0, button(c.fraPrintReady, QStringLiteral("Save as Invoice Default Terms"))));
    discounts->addStretch(1);
    grid->addLayout(discounts, 0, 1, 3, 1);

    // Charges, shipping and prepaid
    auto* side = new QVBoxLayout;
    side->addWidget(&c.cmdInvoice.add(4, button(c.fraPrintReady, QStringLiteral("Reset Additional Charge"),
                                                QStringLiteral("Sets the Additional charge to 0"))));
    side->addWidget(&c.cmdInvoice.add(5, button(c.fraPrintReady, QStringLiteral("Reset Shipping Charge"),
                                                QStringLiteral("Sets the Shipping Charge to 0"))));
    side->addWidget(&c.cmdInvoice.add(6, button(c.fraPrintReady, QStringLiteral("Toggle Shipping &Window"),
                                                QStringLiteral("view or hide the shipping window"))));
    c.cmdCancelPrint = button(c.fraPrintReady, QStringLiteral("Clear Totals/Addons - Redo"));
    c.cmdCancelPrint->setObjectName(QStringLiteral("cmdCancelPrint"));
    side->addWidget(c.cmdCancelPrint);
    side->addWidget(&c.Label2.add(6, label(c.fraPrintReady, QStringLiteral("^ Perfed Edge^"))));
    // Label2 gets two entries in this panel, 6 and 88, and both start hidden. Like the other
    // sparse arrays it is reached by key, so a loop from 0 wouldn't suit it.
    c.Label2(6).setVisible(false);

    c.fraPrePaid = new Frame(c.fraPrintReady, QStringLiteral("fraPrePaid"), QStringLiteral("Invoice Pre-paid"));
    auto* prepaid = new QFormLayout(c.fraPrePaid);
    c.txtPrepaid = box(c.fraPrePaid, QStringLiteral("txtPrepaid"));
    prepaid->addRow(label(c.fraPrePaid, QStringLiteral("Amount"), c.txtPrepaid), c.txtPrepaid);
    takeTabPlace(c.cboPrepaid);
    prepaid->addRow(label(c.fraPrePaid, QStringLiteral("Paid by"), c.cboPrepaid), c.cboPrepaid);
    prepaid->addRow(&c.Label2.add(88, label(c.fraPrePaid, QStringLiteral("Enter the Check # or Credit Card #"))));
    c.Label2(88).setVisible(false);
    auto* prepaidButtons = new QHBoxLayout;
    prepaidButtons->addWidget(&c.cmdPrepaid.add(0, button(c.fraPrePaid, QStringLiteral("Accept/Continue"))));
    prepaidButtons->addWidget(&c.cmdPrepaid.add(1, button(c.fraPrePaid, QStringLiteral("Cancel"))));
    prepaid->addRow(prepaidButtons);
    c.fraPrePaid->setVisible(false);
    side->addWidget(c.fraPrePaid);
    side->addStretch(1);
    grid->addLayout(side, 0, 2, 3, 1);

    grid->addWidget(buildShippingFrame(c.fraPrintReady), 0, 3, 3, 1);
    // Column 2 gets no factor, so the charge and prepaid controls keep to the width they need
    // while the other three columns share the rest as 2, 2 and 3.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    c.fraPrintReady->setVisible(false);
    return c.fraPrintReady;
}

// Builds the address, carrier and date fields as a frame of the print-ready panel. It starts
// hidden. The address boxes are txtShipto 0 to 5, and the carrier list is the one made with the
// window.
QWidget* frmInvoice::buildShippingFrame(QWidget* parent)
{
    Controls& c = controls<Controls>();
    c.fraShipping = new Frame(parent, QStringLiteral("fraShipping"), QStringLiteral("Shipping"));
    auto* grid = new QGridLayout(c.fraShipping);
    static const char* const captions[] = {"Ship to", "Street", "Apt", "City"};
    // The row, the caption and the txtShipto index are the same number here, 0 for the name to 3
    // for the city. State and postal code follow as 4 and 5 and share row 4.
    for (int i = 0; i < 4; ++i) {
        auto* t = &c.txtShipto.add(i, box(c.fraShipping));
        grid->addWidget(label(c.fraShipping, QString::fromLatin1(captions[i]), t), i, 0);
        grid->addWidget(t, i, 1, 1, 3);
    }
    auto* state = &c.txtShipto.add(4, box(c.fraShipping));
    // The shared caption has the postal box as its buddy, so the state box would have no name for
    // a screen reader without this.
    state->setAccessibleName(QStringLiteral("Ship to state"));
    auto* postal = &c.txtShipto.add(5, box(c.fraShipping));
    grid->addWidget(label(c.fraShipping, QStringLiteral("State / Zip"), postal), 4, 0);
    grid->addWidget(state, 4, 1);
    grid->addWidget(postal, 4, 2, 1, 2);
    auto* copy = new QHBoxLayout;
    copy->addWidget(&c.cmdShipToAddress.add(0, button(c.fraShipping, QStringLiteral("Same as Sold to"),
                                                      QStringLiteral("Sets the Ship to = the sold to info"))));
    copy->addWidget(&c.cmdShipToAddress.add(1, button(c.fraShipping, QStringLiteral("Clear Ship To"),
                                                      QStringLiteral("reset ship to data above"))));
    grid->addLayout(copy, 5, 0, 1, 4);
    c.ckShipto = new CheckBox(c.fraShipping, QStringLiteral("ckShipto"), QStringLiteral("Print Ship to Info on Invoice"));
    grid->addWidget(c.ckShipto, 6, 0, 1, 4);
    takeTabPlace(c.cboShipping);
    grid->addWidget(label(c.fraShipping, QStringLiteral("Carrier"), c.cboShipping), 7, 0);
    grid->addWidget(c.cboShipping, 7, 1, 1, 3);
    c.DTShip = new DatePicker(c.fraShipping);
    c.DTShip->setObjectName(QStringLiteral("DTShip"));
    c.DTShip->setAccessibleName(QStringLiteral("Ship date"));
    grid->addWidget(label(c.fraShipping, QStringLiteral("Shipped"), c.DTShip), 8, 0);
    grid->addWidget(c.DTShip, 8, 1, 1, 3);
    auto* bottom = new QVBoxLayout;
    bottom->addWidget(&c.cmdReadyPrint.add(1, button(c.fraShipping, QStringLiteral("Save as Shipping Default Carrier"))));
    bottom->addWidget(&c.cmdInvoice.add(11, button(c.fraShipping, QStringLiteral("Close Shipping Window "),
                                                   QStringLiteral("Hide the shipping window"))));
    grid->addLayout(bottom, 9, 0, 1, 4);
    // The address boxes and the postal box reach into column 2 and widen with it. The state box
    // lies only in column 1 and stays narrow.
    grid->setColumnStretch(2, 1);
    c.fraShipping->setVisible(false);
    return c.fraShipping;
}

// Makes one frame for each table entry and lays them all in a single cell, so showing another
// panel never moves anything around it. Every frame starts hidden; which one appears is decided
// elsewhere.
QWidget* frmInvoice::buildInstructions(QWidget* parent)
{
    Controls& c = controls<Controls>();
    auto* holder = new QWidget(parent);
    holder->setFixedWidth(twipsToPixelsX(3900));
    // The tallest panel's height, so that the grid stays in place whichever panel shows.
    holder->setMinimumHeight(twipsToPixelsY(5200));
    auto* stack = new QGridLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    // Buttons inside the instruction panels, by panel.
    auto add = [&](int panelIndex, QWidget* frame, QVBoxLayout* into) {
        // Takes the array by reference so that the button is stored in the window's own controls,
        // and puts it below the lines already added.
        auto put = [&](ControlArray<CommandButton>& array, int index, const char* caption) {
            into->addWidget(&array.add(index, button(frame, QString::fromLatin1(caption))));
        };
        // By their captions the buttons link the panels: 1 and 3 lead to each other, 2 leads to
        // the discount and shipping help, and 4 and 5 lead back to printing. Panels not listed
        // have text only.
        switch (panelIndex) {
        case 1: put(c.cmdTemplate, 3, "Show Template Instructions"); break;
        case 2:
            put(c.cmdInvoice, 3, "Show Discount Instructions");
            put(c.cmdInvoice, 8, "Show Shipping Instructions");
            break;
        case 3: put(c.cmdTemplate, 4, "Show Creation Instructions"); break;
        case 4: put(c.cmdInvoice, 7, "Show Printing Instructions"); break;
        case 5: put(c.cmdInvoice, 10, "Show Printing Instructions"); break;
        default: break;
        }
    };
    for (const Instruction& instruction : kInstructions) {
        auto* frame = &c.fraInstructions.add(
            instruction.index, panel(holder, {}, QStringLiteral("Instructions")));
        auto* lines = new QVBoxLayout(frame);
        for (const char* line : instruction.lines) {
            auto* l = new Label(frame, {}, QString::fromLatin1(line));
            l->setWordWrap(true);
            lines->addWidget(l);
        }
        // Called after the text and before the stretch, so the buttons sit directly under the last
        // line and the empty space falls below them.
        add(instruction.index, frame, lines);
        lines->addStretch(1);
        frame->setVisible(false);
        stack->addWidget(frame, 0, 0);
    }
    // Buttons 3 and 7 are made inside the loop, with panels 2 and 4, so they can be reached only
    // after it has finished.
    c.cmdInvoice(3).setToolTipText({});
    c.cmdInvoice(7).setToolTipText(QStringLiteral("Hides the Shipping Help and shows the Print Setup Help"));
    return holder;
}

// Makes the table of invoice lines. The caller adds it to the window's outer layout, below the
// panels.
void frmInvoice::buildGrid(QWidget* parent)
{
    Controls& c = controls<Controls>();
    c.fgInvoice = new FlexGrid(parent);
    c.fgInvoice->setObjectName(QStringLiteral("fgInvoice"));
    c.fgInvoice->setAccessibleName(QStringLiteral("Invoice lines"));
    // One fixed heading row plus 100 rows for lines. Row 0 is the heading, so the first invoice
    // line is row 1 and the last is row 100.
    c.fgInvoice->setRows(101);
    c.fgInvoice->setFixedRows(1);
    // No column is fixed, so the quantity in column 0 is an ordinary cell like the rest.
    c.fgInvoice->setFixedCols(0);
    // Bars separate the six columns, and the sign before each heading sets its alignment: ^
    // centre, < left, > right. The heading's length sets the column's width, hence the padding: 16
    // characters of Item Description and 41 spaces make a column about 57 characters wide.
    c.fgInvoice->setFormatString(QStringLiteral("^ Quantity  |<Item Description") + QString(41, QLatin1Char(' '))
                                 + QStringLiteral("|^Service Date |>Unit Price      |>Extension       |Apply Tax"));
    // The alignments come after the format string, since that is what creates the columns they
    // refer to. They cover columns 0 to 4; column 5, the tax mark, is left as the format string
    // made it.
    c.fgInvoice->setColAlignment(0, flexAlignCenterCenter);
    c.fgInvoice->setColAlignment(1, flexAlignLeftCenter);
    c.fgInvoice->setColAlignment(2, flexAlignCenterCenter);
    c.fgInvoice->setColAlignment(3, flexAlignRightCenter);
    c.fgInvoice->setColAlignment(4, flexAlignRightCenter);
    c.fgInvoice->setMinimumHeight(twipsToPixelsY(3200));
}

// Builds the menu bar. A submenu takes its parent menu as an argument, so each parent is made
// before its entries, and entries are made in the order they should appear.
void frmInvoice::buildMenus()
{
    Controls& c = controls<Controls>();
    QMenuBar* bar = menuBar();
    c.mmuWindow = new Menu(bar, QStringLiteral("mmuWindow"), QStringLiteral("&Open Windows"));
    c.mnuSetup = new Menu(*c.mmuWindow, QStringLiteral("mnuSetup"), QStringLiteral("Show &Setup"));
    c.mnuCreate = new Menu(*c.mmuWindow, QStringLiteral("mnuCreate"), QStringLiteral("Show Invoice &Creation"));
    c.mnuPrint = new Menu(*c.mmuWindow, QStringLiteral("mnuPrint"), QStringLiteral("Show &Print Setup"));
    c.mnuToggle = new Menu(bar, QStringLiteral("mnuToggle"), QStringLiteral("&Add to Invoice"));
    c.mnuItems = new Menu(*c.mnuToggle, QStringLiteral("mnuItems"), QStringLiteral("&Inventoried Items"));
    c.mnuServices = new Menu(*c.mnuToggle, QStringLiteral("mnuServices"), QStringLiteral("&Services"));
    c.mnuCItems = new Menu(*c.mnuToggle, QStringLiteral("mnuCItems"), QStringLiteral("&Custom Items"));
    c.mnuLabor = new Menu(*c.mnuToggle, QStringLiteral("mnuLabor"), QStringLiteral("&Labor"));
    c.mnuManual = new Menu(*c.mnuToggle, QStringLiteral("mnuManual"), QStringLiteral("&Manual Item"));
    // The shortcut is E because Manual Item in the same menu already uses M. The letters in this
    // menu are all different.
    c.mnuMemo = new Menu(*c.mnuToggle, QStringLiteral("mnuMemo"), QStringLiteral("M&emo"));
    c.mnuNarrative = new Menu(*c.mnuToggle, QStringLiteral("mnuNarrative"), QStringLiteral("&Narrative"));
    c.mnuClose = new Menu(*c.mnuToggle, QStringLiteral("mnuClose"), QStringLiteral("Close &All Sub-Windows"));
    c.mnupopup = new Menu(bar, QStringLiteral("mnupopup"), QStringLiteral("Popup"));
    c.mnuDeleteItem = new Menu(*c.mnupopup, QStringLiteral("mnuDeleteItem"), QStringLiteral("Delete Item"));
    // The popup hangs on the bar like the other menus but is hidden there, so its delete entry
    // doesn't show among the window's regular menus.
    c.mnupopup->setVisible(false);
}

} // namespace orvane
