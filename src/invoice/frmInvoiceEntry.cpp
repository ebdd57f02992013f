// Line entry: the services, inventoried-item, custom-item and manual panels with their
// pick lists, the volume price, the category filter and the labour lines.
#include "invoice/frmInvoice.h"

#include "catalogue/frmServices.h"
#include "invoice/InvoiceRules.h"
#include "platform/host/Host.h"
#include "platform/values/DateValue.h"
#include "platform/values/NumberText.h"
#include "platform/values/TypedNumber.h"
#include "settings/frmSetup.h"
#include "catalogue/CatalogueRecords.h"
#include "shell/DataContext.h"
#include "shell/AppIdentity.h"
#include "shell/KeyFilters.h"
#include "shell/Program.h"

#include <QPointer>

namespace orvane {

namespace {

// The first four values are the indexes of the post buttons, and 0 and 1 also number pick lists
// directly, so renumbering them would break listOf. LabourLine comes from cmdLabor_Click and
// serves only to choose a tax setting.
enum PostKind { ServiceLine = 0, ItemLine = 1, ManualLine = 2, CustomLine = 3, LabourLine = 4 };
constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;
// This is a key code, to be compared in KeyDown handlers only. As a KeyPress character, 46 is the
// full stop.
constexpr int kKeyDelete = 46;

// Price boxes are compared with this text to tell an untouched price from a typed one, so resets
// have to write the same formatted zero.
QString currencyZero() { return formatCurrency(Currency()); }

// The pick list of a post button: 0 services, 1 items, 2 custom items (button 3).
int listOf(int postIndex) { return postIndex == CustomLine ? 2 : postIndex; }

// A units text read as a number in the user's locale; nothing when it is none.
std::optional<double> unitsOf(const QString& text)
{
    const auto amount = parseAmount(text);
    // The optional keeps text that is no number apart from a real 0, which a plain double could
    // not do.
    return amount ? std::optional<double>(amount->toDouble()) : std::nullopt;
}

} // namespace

// ---- The room for one more line -----------------------------------------------------------

bool frmInvoice::lineCanBeAdded()
{
    // The test is silent while there is room. On a full invoice the user is told, and the post
    // buttons are brought back in line with LineCount, since one of them could still be pressed.
    if (InvoiceRules::canAddLine(LineCount))
        return true;
    host().beep();
    host().message(QStringLiteral("The Invoice is full"), programTitle());
    refreshLineRoom();
    return false;
}

// Derives the state of the post buttons from LineCount, so it has to run after the count changes.
// Clearing the grid or deleting a line calls it too, which is how the buttons come back once a
// line is free.
void frmInvoice::refreshLineRoom()
{
    const bool room = InvoiceRules::canAddLine(LineCount);
    for (const auto& [index, post] : cmdPost())
        post->setEnabled(room);
    // The labour post is enabled by "Tabulate" only; a full invoice takes it away.
    if (!room)
        cmdLabor()(1).setEnabled(false);
}

// ---- Posting a line -----------------------------------------------------------------------

void frmInvoice::cmdPost_Click(int Index)
{
    if (!lineCanBeAdded())
        return;
    cmdPrint().setEnabled(true);
    InvoiceLine line;
    Currency price;
    if (Index == ManualLine) {
        TextBox& priceBox = txtManual()(1);
        TextBox& unitsBox = txtManual()(2);
        // An empty box and the formatted zero left by ResetEntryPanel both count as no price
        // entered, and nothing is written to the grid.
        if (priceBox.Text().isEmpty() || priceBox.Text() == currencyZero()) {
            host().beep();
            priceBox.SetFocus();
            return;
        }
        if (unitsBox.Text().isEmpty())
            unitsBox.setText(QStringLiteral("1"));
        if (txtManual()(0).Text().isEmpty()) {
            txtManual()(0).SetFocus();
            return;
        }
        // Text that is not an amount is replaced by 0 and the post is given up, so the user has to
        // enter the price again.
        const auto amount = parseTypedAmount(priceBox.Text());
        if (!amount) {
            priceBox.setText(QStringLiteral("0"));
            priceBox.SetFocus();
            return;
        }
        // Unreadable units fall back to one. After this, leadingNumber works on text that isNumber
        // accepted or on "1".
        if (!isNumber(unitsBox.Text()))
            unitsBox.setText(QStringLiteral("1"));
        price = *amount;
        line.Description = txtManual()(0).Text();
        // The quantity is stored as typed while the extension is worked from its number: 3 at 4.50
        // shows 3 and 13.50.
        line.Quantity = unitsBox.Text();
        line.Extension = formatCurrency(
            InvoiceRules::lineExtension(leadingNumber(unitsBox.Text()), price));
    } else {
        // The description and price lists of one panel share this number; custom items, button 3,
        // use list 2.
        const int k = listOf(Index);
        ComboBox& priceBox = cboPrice()(k);
        // A price typed with its grouping out of place ("6,49") is refused, not read as 649.
        const auto amount = parseTypedAmount(priceBox.Text());
        if (!amount) {
            host().beep();
            priceBox.SetFocus();
            return;
        }
        price = *amount;
        line.Description = cboDescription()(k).Text();
        if (line.Description.isEmpty()) {
            host().beep();
            cboDescription()(k).SetFocus();
            return;
        }
        if (Index == ItemLine || Index == CustomLine) {
            TextBox& unitsBox = Index == ItemLine ? txtUnits() : txtCUnits();
            // Hidden before the units are checked, so the mark from an earlier line does not stay
            // on when this one gets no volume price.
            if (Index == ItemLine)
                Label4()(42).setVisible(false);
            const auto units = unitsOf(unitsBox.Text());
            if (!units) {
                host().beep();
                unitsBox.SetFocus();
                return;
            }
            if (ckApplyVolumeDiscount().Value() == 1) {
                CatalogueTables& p = dataContext().catalogue();
                // The volume price is looked up by the chosen entry of the price list, not by the
                // text in the box. That is why the selection must survive when only the edit text
                // is reformatted.
                const auto volume = Index == ItemLine
                    ? InvoiceRules::volumePrice(priceBox.ListIndex(), *units, p.ItemVolumePrice, p.ItemVolumeUnits)
                    : InvoiceRules::volumePrice(priceBox.ListIndex(), *units, p.CustomVolumePrice, p.CustomVolumeUnits);
                // An empty result leaves the typed price in force. Otherwise the volume price
                // replaces it before the extension and unit price are formatted: with 10 units, a
                // list price of 5.00 and a volume price of 4.00, the line shows 4.00 and 40.00.
                if (volume) {
                    price = *volume;
                    if (Index == ItemLine)
                        Label4()(42).setVisible(true);
                }
            }
            line.Quantity = unitsBox.Text();
            line.Extension = formatCurrency(InvoiceRules::lineExtension(*units, price));
        } else {
            // A service is charged once, so its extension is the price itself and no quantity is
            // set. The grid's click handler takes a filled quantity as the sign of an item, so it
            // does not toggle the tax flag of such a line.
            line.Extension = formatCurrency(price);
            line.ServiceDate = shortDateText(DTPicker1().Value());
        }
    }
    line.UnitPrice = formatCurrency(price);
    // Row 0 is not an invoice line; lines occupy rows 1 to LineCount. With two lines posted, the
    // next goes to row 3.
    const int row = LineCount + 1;
    writeLine(row, line);
    // Has to come before LineCount is raised, because SetLineTaxFlag finds the new row as
    // LineCount + 1. After the increment it would mark the row below.
    SetLineTaxFlag(Index);
    ++LineCount;
    // Tells the user at once when this line took the last place, rather than at the next attempt.
    if (!InvoiceRules::canAddLine(LineCount)) {
        host().beep();
        host().message(QStringLiteral("The Invoice is full"), programTitle());
    }
    refreshLineRoom();
    ResetEntryPanel(Index);
    // The reset left nothing chosen, so the first entry is picked again, ready for the next line.
    // Manual entry has no pick list.
    if (Index != ManualLine) {
        ComboBox& descriptions = cboDescription()(listOf(Index));
        if (descriptions.Visible() && descriptions.ListCount() > 0)
            descriptions.setListIndex(0);
    }
}

// Empties the panel that has just posted, so its values are not carried into the next line. Kinds
// without an entry panel here, such as labour, are ignored.
void frmInvoice::ResetEntryPanel(int index)
{
    if (index == ManualLine) {
        txtManual()(0).setText({});
        txtManual()(1).setText(currencyZero());
        txtManual()(2).setText({});
        return;
    }
    if (index != ServiceLine && index != ItemLine && index != CustomLine)
        return;
    txtUnits().setText({});
    txtCUnits().setText({});
    const int k = listOf(index);
    // Choosing -1 deselects. cboDescription_Click returns at once for a negative index, so this
    // cannot select a price again.
    cboDescription()(k).setListIndex(-1);
    cboPrice()(k).setListIndex(-1);
    cboDescription()(k).SetFocus();
}

// Writes the tax cell of the row being added, found as LineCount + 1, so the caller must not have
// raised LineCount yet. Manual lines follow the check box on this form, the other kinds the setup
// form.
void frmInvoice::SetLineTaxFlag(int kind)
{
    frmSetup& setup = program().frmSetup();
    CheckBox* decides = nullptr;
    switch (kind) {
    case ServiceLine: decides = &setup.ckServices(); break;
    case ItemLine: decides = &setup.ckSalesItems(); break;
    case ManualLine: decides = &ckManualTax(); break;
    case CustomLine: decides = &setup.ckCustom(); break;
    case LabourLine: decides = &setup.ckLabor(); break;
    default: return;
    }
    // The cell holds the words True or False, which fgInvoice_Click compares and swaps when the
    // user clicks the column.
    fgInvoice().setTextMatrix(LineCount + 1, 5,
                              decides->Value() == 1 ? QStringLiteral("True") : QStringLiteral("False"));
}

// ---- The pick lists -----------------------------------------------------------------------

void frmInvoice::cboDescription_Click(int Index)
{
    ComboBox& descriptions = cboDescription()(Index);
    const int chosen = descriptions.ListIndex();
    if (chosen < 0)
        return;
    ComboBox& prices = cboPrice()(Index);
    // Services and items keep descriptions and prices in the same order, so the position is
    // shared. A custom item carries the position of its price in its item data instead.
    const int position = Index == 2 ? descriptions.ItemData(chosen) : chosen;
    if (position < prices.ListCount())
        prices.setListIndex(position);
    if (Index == 1)
        txtUnits().SetFocus();
    else if (Index == 2)
        txtCUnits().SetFocus();
}

// Completes the description as the user types. A partial match is filled in with the added part
// selected; a full match is chosen from the list, which brings in its price.
void frmInvoice::cboDescription_Change(int Index)
{
    // Price and units belonged to the former description, so they go as soon as the text changes.
    cboPrice()(Index).setText({});
    txtUnits().setText({});
    txtCUnits().setText({});
    // The flag holds for one change only: it is taken back here, so the next typed character
    // completes again.
    if (SkipAutoComplete) {
        SkipAutoComplete = false;
        return;
    }
    ComboBox& list = cboDescription()(Index);
    const QString typed = list.Text();
    if (typed.isEmpty())
        return;
    const int found = list.FindPrefix(typed);
    if (found < 0)
        return;
    const QString entry = list.List(found);
    if (entry.size() == typed.size()) {
        // Chosen after this change is done, as a posted select message would be.
        // The completion may have chosen it silently already; choosing runs the click
        // handling either way.
        QPointer<ComboBox> guard(&list);
        QMetaObject::invokeMethod(
            &list,
            [this, guard, found, Index] {
                // The call runs later from the event queue, when the list may have been refilled
                // with fewer entries, so the position is checked again.
                if (!guard || found >= guard->ListCount())
                    return;
                if (guard->ListIndex() == found)
                    cboDescription_Click(Index);
                else
                    guard->setListIndex(found);
            },
            Qt::QueuedConnection);
        return;
    }
    // Typing "Fil" against "Filter" leaves a rest of 3: the box shows "Filter" with the last three
    // letters selected, so the next key replaces them. The typed part keeps the user's own
    // letters.
    const int rest = int(entry.size() - typed.size());
    // Setting the text can raise this handler again, and the flag stops that inner change from
    // completing. It is cleared afterwards as well, in case no change was raised.
    SkipAutoComplete = true;
    list.setText(typed + entry.right(rest));
    SkipAutoComplete = false;
    list.setSelStart(int(typed.size()));
    list.setSelLength(rest);
}

// Without the flag, deleting the selected rest would be undone at once, since the shortened text
// still matches the same entry.
void frmInvoice::cboDescription_KeyDown(int Index, int& KeyCode, int Shift)
{
    (void)Index;
    (void)Shift;
    if (KeyCode == kKeyDelete || KeyCode == kKeyBackspace)
        SkipAutoComplete = true;
}

void frmInvoice::lstCategories_Click()
{
    const int chosen = lstCategories().ListIndex();
    if (chosen < 0)
        return;
    // The first entry stands for no filter, so the full item list is loaded again.
    if (chosen == 0) {
        program().frmServices().LoadAdditionalItems();
        return;
    }
    const QString category = lstCategories().List(chosen);
    ComboBox& descriptions = cboDescription()(1);
    ComboBox& prices = cboPrice()(1);
    descriptions.Clear();
    prices.Clear();
    txtUnits().setText({});
    FlexGrid& items = program().frmServices().fgItems();
    CatalogueTables& p = dataContext().catalogue();
    QStringList names, priceTexts;
    QList<int> data;
    for (int row = 1; row < items.Rows(); ++row) {
        if (items.TextMatrix(row, 1) != category)
            continue;
        // Volume tables count from 1 while list positions count from 0. The third matching row
        // sits at list index 2 and uses slot 3, whatever its row in the catalogue grid. The slots
        // are rewritten here so that they follow the filtered list.
        const std::size_t n = std::size_t(names.size() + 1);
        names << items.TextMatrix(row, 0);
        data << int(n);
        priceTexts << items.TextMatrix(row, 3);
        // The tables grow when the catalogue grid holds more rows than the file that sized them.
        if (n >= p.ItemVolumePrice.size())
            p.ItemVolumePrice.resize(n + 1);
        if (n >= p.ItemVolumeUnits.size())
            p.ItemVolumeUnits.resize(n + 1);
        // A volume price that cannot be read becomes zero, and unreadable volume units become 0
        // through toInt.
        p.ItemVolumePrice[n] = parseAmount(items.TextMatrix(row, 5)).value_or(Currency());
        p.ItemVolumeUnits[n] = items.TextMatrix(row, 6).trimmed().toInt();
    }
    // Both lists are filled in the same row order, because cboDescription_Click pairs them by
    // position.
    descriptions.AddItems(names, data);
    prices.AddItems(priceTexts);
    descriptions.SetFocus();
}

// ---- The units and manual boxes -----------------------------------------------------------

void frmInvoice::txtUnits_KeyDown(int& KeyCode, int Shift)
{
    (void)KeyCode;
    (void)Shift;
    // A lone 0 is removed before the key arrives, so typing 5 gives 5 and not 05.
    if (txtUnits().Text() == QLatin1String("0"))
        txtUnits().setText({});
}

void frmInvoice::txtUnits_KeyPress(int& KeyAscii)
{
    KeyAscii = KeyFilters::NumericKeyFilter(KeyAscii, txtUnits());
}

void frmInvoice::txtUnits_LostFocus()
{
    TextBox& box = txtUnits();
    // An empty box may be left. Other text that is no number is replaced by 0, which the next key
    // press clears.
    if (!box.Text().isEmpty() && !isNumber(box.Text())) {
        box.setText(QStringLiteral("0"));
        host().beep();
        returnFocusLater(&box);
    }
}

// The custom-item units box follows the rules of the item units box.
void frmInvoice::txtCUnits_KeyPress(int& KeyAscii)
{
    KeyAscii = KeyFilters::NumericKeyFilter(KeyAscii, txtCUnits());
}

void frmInvoice::txtCUnits_LostFocus()
{
    TextBox& box = txtCUnits();
    if (!box.Text().isEmpty() && !isNumber(box.Text())) {
        box.setText(QStringLiteral("0"));
        host().beep();
        returnFocusLater(&box);
    }
}

void frmInvoice::txtManual_KeyDown(int Index, int& KeyCode, int Shift)
{
    (void)KeyCode;
    (void)Shift;
    if (Index == 1 && txtManual()(1).Text() == currencyZero())
        txtManual()(1).setText({});
}

void frmInvoice::txtManual_KeyPress(int Index, int& KeyAscii)
{
    // Enter is swallowed by setting the character to zero. Only the price and units boxes are
    // filtered; the description takes any other character.
    if (KeyAscii == kKeyEnter) {
        KeyAscii = 0;
        return;
    }
    if (Index == 1 || Index == 2)
        KeyAscii = KeyFilters::NumericKeyFilter(KeyAscii, txtManual()(Index));
}

// ---- Labour -------------------------------------------------------------------------------

void frmInvoice::SetupLaborCategories()
{
    frmServices& catalogue = program().frmServices();
    // Enabled first and taken away at the end when the rates of the named categories add up to
    // zero, since there would be nothing to charge.
    mnuLabor().setEnabled(true);
    Currency sum;
    for (int i = 0; i < 3; ++i) {
        const QString heading = catalogue.txtLabor()(i).Text();
        const bool shown = !heading.isEmpty();
        if (shown) {
            const QString rate = catalogue.txtLaborRate()(i).Text();
            lblLaborHeading()(i).setCaption(heading + QStringLiteral(" at ") + rate
                                            + QStringLiteral(" per Hour"));
            // A rate that is not money counts as none.
            LaborRate[std::size_t(i)] = parseAmount(rate).value_or(Currency());
            sum += LaborRate[std::size_t(i)];
        }
        lblLaborHeading()(i).setVisible(shown);
        txtHours()(i).setVisible(shown);
        lblLaborCharge()(i).setVisible(shown);
    }
    if (sum.isZero())
        mnuLabor().setEnabled(false);
}

void frmInvoice::ClearLabor()
{
    // Caption 3 holds the total of the three categories.
    lblLaborCharge()(3).setCaption(currencyZero());
    for (int i = 0; i < 3; ++i) {
        if (!lblLaborHeading()(i).Visible())
            continue;
        txtHours()(i).setText(QStringLiteral("0"));
        lblLaborCharge()(i).setCaption(currencyZero());
        LaborCharge[std::size_t(i)] = Currency();
    }
}

void frmInvoice::txtHours_KeyDown(int Index, int& KeyCode, int Shift)
{
    (void)KeyCode;
    (void)Shift;
    if (txtHours()(Index).Text() == QLatin1String("0"))
        txtHours()(Index).setText({});
}

void frmInvoice::txtHours_KeyPress(int Index, int& KeyAscii)
{
    KeyAscii = KeyFilters::NumericKeyFilter(KeyAscii, txtHours()(Index));
}

void frmInvoice::txtHours_LostFocus(int Index)
{
    TextBox& box = txtHours()(Index);
    // A reference into LaborCharge, so the branches below update the stored amount that tabulating
    // and posting rely on.
    Currency& charge = LaborCharge[std::size_t(Index)];
    if (box.Text().isEmpty()) {
        // No hours, no charge: an emptied box never posts a line with an old charge.
        charge = Currency();
    } else if (isNumber(box.Text())) {
        charge = InvoiceRules::labourCharge(leadingNumber(box.Text()), LaborRate[std::size_t(Index)]);
    } else {
        box.setText(QStringLiteral("0"));
        host().beep();
        returnFocusLater(&box);
        charge = Currency();
    }
    lblLaborCharge()(Index).setCaption(formatCurrency(charge));
}

void frmInvoice::cmdLabor_Click(int Index)
{
    switch (Index) {
    case 0:
        // Only adds the charges already worked out as the hours boxes lost focus; the hours are
        // not read again here.
        lblLaborCharge()(3).setCaption(
            formatCurrency(LaborCharge[0] + LaborCharge[1] + LaborCharge[2]));
        if (InvoiceRules::canAddLine(LineCount)) {
            cmdLabor()(1).setEnabled(true);
            cmdLabor()(1).SetFocus();
        }
        break;
    case 1: {
        if (!lineCanBeAdded())
            return;
        frmServices& catalogue = program().frmServices();
        // Room is tested before each category, as one press can post up to three lines. With
        // charges in the first and third categories only, two lines are added.
        for (int i = 0; i < 3 && InvoiceRules::canAddLine(LineCount); ++i) {
            if (LaborCharge[std::size_t(i)].isZero())
                continue;
            InvoiceLine line;
            // The grid handlers recognise a labour line by "Hrs" in its quantity and refuse to
            // edit it, so this suffix must stay the same in both places.
            line.Quantity = txtHours()(i).Text() + QStringLiteral(" Hrs");
            line.Description = catalogue.txtLabor()(i).Text();
            line.UnitPrice = catalogue.txtLaborRate()(i).Text();
            line.Extension = lblLaborCharge()(i).Caption();
            writeLine(LineCount + 1, line);
            SetLineTaxFlag(LabourLine);
            ++LineCount;
            cmdPrint().setEnabled(true);
            if (!InvoiceRules::canAddLine(LineCount)) {
                host().beep();
                host().message(QStringLiteral("The Invoice is full"), programTitle());
            }
        }
        refreshLineRoom();
        // The posted charges need a new tabulation before they can be posted again.
        cmdLabor()(1).setEnabled(false);
        if (mnuServices().Enabled())
            mnuServices_Click();
        break;
    }
    case 2: ClearLabor(); break;
    default: break;
    }
}

} // namespace orvane
