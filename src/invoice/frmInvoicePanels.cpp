// The invoice window's panels and menus, the memo, the filters of the header boxes, the
// window's close and unload, and the wiring of the controls to their event procedures.
#include "invoice/frmInvoice.h"

#include "platform/host/Host.h"
#include "platform/values/DateValue.h"
#include "platform/values/NumberText.h"
#include "printing/PrintLayoutFiles.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "shell/ApplicationRoutines.h"
#include "shell/FlexGridRoutines.h"
#include "shell/KeyFilters.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"

namespace orvane {

namespace {
}

// ---- Panels -------------------------------------------------------------------------------

void frmInvoice::HideAllPanels()
{
    // Nine frames are hidden here, and each menu handler that opens a panel calls this first and
    // then shows its own frame, so two panels are never left open together. A new panel's frame
    // has to join one of these lists, or it would stay visible behind the next panel opened.
    for (Frame* f : {&fraItems(), &fraCItems(), &fraLabor(), &fraManual(), &fraNarrative()})
        f->setVisible(false);
    // Undoes the raise at the end of mnuNarrative_Click, so the narrative frame does not keep its
    // place in front of its siblings.
    fraNarrative().lower();
    for (Frame* f : {&fraServices(), &fraMemo(), &fraSetup(), &fraPrintReady()})
        f->setVisible(false);
    // Because the surface comes back here, a handler that needs it hidden must call
    // showCreationSurface(false) after HideAllPanels, as mnuSetup_Click and mnuPrint_Click do. In
    // the opposite order the surface would stay visible.
    showCreationSurface(true);
}

// The set-up and print-ready panels cover the creation surface: its buttons and their
// shortcuts are out of reach while either shows.
void frmInvoice::showCreationSurface(bool show)
{
    c().creation->setVisible(show);
}

// Hides every instruction frame before showing the one at index, so at most one is visible.
// HideAllPanels does not touch these frames, so mnuMemo_Click and mnuClose_Click, which do not
// call this method, leave the current instructions as they are.
void frmInvoice::ShowInstructions(int index)
{
    for (const auto& [i, frame] : fraInstructions())
        frame->setVisible(false);
    fraInstructions()(index).setVisible(true);
}

// ---- The menus ----------------------------------------------------------------------------

void frmInvoice::mnuSetup_Click()
{
    HideAllPanels();
    ShowInstructions(0);
    fraPrintReady().setVisible(false);
    fraSetup().setVisible(true);
    showCreationSurface(false);
}

// Opens no panel, which leaves the creation surface uncovered. cmdInvoiceContinue_Click also comes
// here when the invoice has no lines.
void frmInvoice::mnuCreate_Click()
{
    HideAllPanels();
    ShowInstructions(1);
}

void frmInvoice::mnuPrint_Click()
{
    HideAllPanels();
    ShowInstructions(2);
    fraPrintReady().setVisible(true);
    showCreationSurface(false);
    // Totals are worked out each time the panel is opened, so lines added or removed since the
    // last visit are taken into account.
    CalcTotals();
}

// The description and price boxes are shared arrays split by panel: element 0 serves services, 1
// serves items and 2 serves fraCItems. The index used here must match the frame being shown.
void frmInvoice::mnuItems_Click()
{
    HideAllPanels();
    ShowInstructions(6);
    fraItems().setVisible(true);
    // Focus moves only after the frame is visible, because a control inside a hidden frame cannot
    // hold the keyboard focus.
    cboDescription()(1).SetFocus();
    // An index of -1 means no entry is selected, so the panel does not open on the choice made for
    // the previous line.
    cboDescription()(1).setListIndex(-1);
    lstCategories().setListIndex(-1);
    cboPrice()(1).setListIndex(-1);
    txtUnits().setText({});
}

void frmInvoice::mnuServices_Click()
{
    HideAllPanels();
    ShowInstructions(9);
    fraServices().setVisible(true);
    cboDescription()(0).SetFocus();
    cboDescription()(0).setListIndex(-1);
    cboPrice()(0).setListIndex(-1);
}

void frmInvoice::mnuCItems_Click()
{
    HideAllPanels();
    ShowInstructions(11);
    fraCItems().setVisible(true);
    cboDescription()(2).SetFocus();
    cboDescription()(2).setListIndex(-1);
    cboPrice()(2).setListIndex(-1);
    txtCUnits().setText({});
}

void frmInvoice::mnuLabor_Click()
{
    HideAllPanels();
    ShowInstructions(8);
    ClearLabor();
    fraLabor().setVisible(true);
    // Focus goes to the first visible hours box. If box 0 is hidden and box 1 is visible, box 1
    // gets it; if none of the three is visible, focus is not moved.
    for (int i = 0; i < 3; ++i) {
        if (txtHours()(i).Visible()) {
            txtHours()(i).SetFocus();
            break;
        }
    }
}

void frmInvoice::mnuManual_Click()
{
    HideAllPanels();
    ShowInstructions(7);
    fraManual().setVisible(true);
    txtManual()(0).setText({});
    // The middle box starts with a formatted default Currency value instead of being blank like
    // its neighbours.
    txtManual()(1).setText(formatCurrency(Currency()));
    txtManual()(2).setText({});
    txtManual()(0).SetFocus();
}

void frmInvoice::mnuMemo_Click()
{
    HideAllPanels();
    fraMemo().setVisible(true);
    txtMemo().SetFocus();
    // Without the memo option ticked, buttons 1 (reload) and 2 (save) start disabled. A key
    // pressed in the memo box enables save, and a successful save enables reload. When the option
    // is ticked, both buttons keep the state they already had.
    if (ckAddMemo().Value() != 1) {
        cmdInvoiceMemo()(1).setEnabled(false);
        cmdInvoiceMemo()(2).setEnabled(false);
    }
}

void frmInvoice::mnuNarrative_Click()
{
    HideAllPanels();
    // The fitting is done while the frame is still hidden, before the box is shown and given
    // focus.
    fitNarrativeToPrintedLine();
    fraNarrative().setVisible(true);
    ShowInstructions(10);
    txtNarrative().SetFocus();
    // Runs the same code as a press of narrative button 2, each time the panel is opened.
    cmdNarrative_Click(2);
    fraNarrative().raise();
}

void frmInvoice::mnuClose_Click()
{
    HideAllPanels();
}

void frmInvoice::cmdPrint_Click()
{
    runPanelEvent([](PrintReadyPanel& p, InvoiceDocument& doc) { return p.continueToPanel(doc); });
    // The paper choice is read from the set-up window at each press of this button. Opening the
    // panel through mnuPrint_Click alone does not refresh the label or the caption, which then
    // keep their last values.
    const bool perforated = program().frmSetup().optReturn().Value();
    Label2()(6).setVisible(perforated);
    fraPrintReady().setCaption(PrintReadyPanel::paperCaption(perforated));
    // The label set above survives this call, since HideAllPanels changes only frames and the
    // creation surface.
    mnuPrint_Click();
}

// ---- The memo -----------------------------------------------------------------------------

void frmInvoice::cmdInvoiceMemo_Click(int Index)
{
    switch (Index) {
    case 0:
        lblMemo().setVisible(false);
        txtMemo().setText({});
        txtMemo().SetFocus();
        break;
    case 1:
        // The box is emptied before loading, so text typed but not saved with button 2 is
        // discarded.
        txtMemo().setText({});
        LoadInvoiceMemo();
        break;
    case 2:
        // An empty box saves nothing: an empty default memo is never stored.
        if (txtMemo().Text().isEmpty())
            return;
        // The write comes before the label and the buttons change, so if it throws, the window
        // does not show the memo as stored.
        ApplicationRoutines::WriteTextFile(PrintLayoutFiles::Memo, txtMemo().Text());
        lblMemo().setVisible(true);
        ckAddMemo().setEnabled(true);
        cmdInvoiceMemo()(1).setEnabled(true);
        break;
    // Hides only the memo frame; unlike mnuClose_Click it leaves the other panels alone. Index 3
    // has no case and does nothing.
    case 4: fraMemo().setVisible(false); break;
    default: break;
    }
}

void frmInvoice::txtMemo_KeyDown(int& KeyCode, int Shift)
{
    (void)KeyCode;
    (void)Shift;
    // Any key enables save, even one that adds no text, such as an arrow. The empty check in
    // cmdInvoiceMemo_Click covers that case.
    cmdInvoiceMemo()(2).setEnabled(true);
}

// ---- The header boxes ---------------------------------------------------------------------

void frmInvoice::txtReference_LostFocus()
{
    // Only a completely empty box gets the default; a single space counts as text and is kept.
    if (txtReference().Text().isEmpty())
        txtReference().setText(QStringLiteral("Prepared ") + today());
}

// The reference, like the attention and ship-to lines, is stored in Write-format files.
void frmInvoice::txtReference_KeyPress(int& KeyAscii)
{
    KeyAscii = KeyFilters::QuoteKeyFilter(KeyAscii, txtReference());
}

void frmInvoice::txtInvoiceNo_KeyPress(int& KeyAscii)
{
    // The filters are chained: the second receives what the first returned, so a key has to pass
    // both. KeyAscii is a reference, so the final value goes back to the caller.
    KeyAscii = KeyFilters::PunctuationKeyFilter(KeyAscii, txtInvoiceNo());
    KeyAscii = KeyFilters::NumericKeyFilter(KeyAscii, txtInvoiceNo());
}

void frmInvoice::txtInvoiceNo_LostFocus()
{
    TextBox& box = txtInvoiceNo();
    if (!box.Text().isEmpty())
        return;
    // The message is held in a lambda so that it can be handed over with the focus request. It
    // captures only this, not the local box reference, so it stays usable after the handler
    // returns.
    const auto message = [this] {
        host().message(QStringLiteral("Enter an Invoice Number"), programTitle());
    };
    // Focus can be sent back only to a box that is on screen. When the box is hidden, the message
    // is shown at once and focus is left alone.
    if (box.isVisible())
        returnFocusLater(&box, message);
    else
        message();
}

void frmInvoice::txtShipto_KeyPress(int Index, int& KeyAscii)
{
    KeyAscii = KeyFilters::QuoteKeyFilter(KeyAscii, txtShipto()(Index));
}

// ---- Closing ------------------------------------------------------------------------------

void frmInvoice::Form_QueryUnload(int& Cancel, UnloadMode UnloadMode)
{
    (void)Cancel;
    // Only a close from the window's own control menu ends the whole program; other unloads carry
    // on to Form_Unload. The parameter hides the type of the same name, but a name before :: is
    // looked up only as a type or namespace, so the comparison still compiles.
    if (UnloadMode == UnloadMode::FormControlMenu) {
        saveLayout(executableName());
        OrvaneMasterModule::ExitProgram();
    }
}

void frmInvoice::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // The wheel hook is released first, before the rest of the unload work.
    FlexGridRoutines::UnhookGridWheel();
    saveLayout(executableName());
    // The run ends with the invoice on screen, which is lost with it.
    dropUnkeptNarratives();
}

// ---- Wiring -------------------------------------------------------------------------------

// The controls made as the window loads, and the menus.
void frmInvoice::wireEvents()
{
    Controls& c = controls<Controls>();
    c.flstInvoiceTemplates->Click = [this] { flstInvoiceTemplates_Click(); };
    c.cboDiscount->Click = [this] { cboDiscount_Click(); };
    c.cboPrepaid->Click = [this] { cboPrepaid_Click(); };
    c.txtMemo->KeyDown = [this](int& key, int shift) { txtMemo_KeyDown(key, shift); };

    // Each handler in this table takes no arguments and returns nothing, which lets one loop wire
    // them all. A new menu needs only another pair.
    const std::pair<Menu*, void (frmInvoice::*)()> menus[] = {
        {c.mnuSetup, &frmInvoice::mnuSetup_Click},         {c.mnuCreate, &frmInvoice::mnuCreate_Click},
        {c.mnuPrint, &frmInvoice::mnuPrint_Click},         {c.mnuItems, &frmInvoice::mnuItems_Click},
        {c.mnuServices, &frmInvoice::mnuServices_Click},   {c.mnuCItems, &frmInvoice::mnuCItems_Click},
        {c.mnuLabor, &frmInvoice::mnuLabor_Click},         {c.mnuManual, &frmInvoice::mnuManual_Click},
        {c.mnuMemo, &frmInvoice::mnuMemo_Click},           {c.mnuNarrative, &frmInvoice::mnuNarrative_Click},
        {c.mnuClose, &frmInvoice::mnuClose_Click},         {c.mnuDeleteItem, &frmInvoice::mnuDeleteItem_Click},
    };
    // The handler pointer is copied into the closure, because the table is local and is gone by
    // the time a menu is clicked.
    for (const auto& [menu, handler] : menus)
        menu->Click = [this, handler = handler] { (this->*handler)(); };
}

// The controls built when first needed.
void frmInvoice::wireLaterParts()
{
    // The pointers are dereferenced straight away, so the controls must already be built when this
    // runs.
    Controls& c = controls<Controls>();
    // Each closure copies its own index, here and in the loops below, so one handler can serve a
    // whole array: element 2 calls cmdInvoice_Click(2).
    for (const auto& [i, b] : c.cmdInvoice)
        b->Click = [this, i = i] { cmdInvoice_Click(i); };
    for (const auto& [i, b] : c.cmdShipToAddress)
        b->Click = [this, i = i] { cmdShipToAddress_Click(i); };
    for (const auto& [i, b] : c.cmdTemplate)
        b->Click = [this, i = i] { cmdTemplate_Click(i); };
    for (const auto& [i, b] : c.cmdNarrative)
        b->Click = [this, i = i] { cmdNarrative_Click(i); };
    c.cmdInvoiceContinue->Click = [this] { cmdInvoiceContinue_Click(); };
    c.cmdSave->Click = [this] { cmdSave_Click(); };
    wirePrintReadyPanel();
    c.cmdExit->Click = [this] { cmdExit_Click(); };
    c.cmdPrint->Click = [this] { cmdPrint_Click(); };
    c.cmdRedo->Click = [this] { cmdRedo_Click(); };
    c.cmdResetDate->Click = [this] { cmdResetDate_Click(); };
    c.cmdItemscomplete->Click = [this] { cmdItemscomplete_Click(); };
    c.DTPicker1->CloseUp = [this] { DTPicker1_CloseUp(); };
    c.UpDown1->UpClick = [this] { UpDown1_UpClick(); };
    c.UpDown1->DownClick = [this] { UpDown1_DownClick(); };

    c.fgInvoice->Click = [this] { fgInvoice_Click(); };
    // The key is passed by reference through the lambda, so a change made by the handler reaches
    // the control that raised the event.
    c.fgInvoice->KeyPress = [this](int& key) { fgInvoice_KeyPress(key); };
    c.fgInvoice->KeyUp = [this](int& key, int shift) { fgInvoice_KeyUp(key, shift); };
    c.fgInvoice->MouseUp = [this](int button, int shift, double x, double y) {
        fgInvoice_MouseUp(button, shift, x, y);
    };
    // The grid is the only store of the lines: whatever changes it (a post, the labour
    // post, "&ReDo", a template, a resumed invoice, clearing, an edit, a move or a
    // delete) changes the invoice that was finalized.
    c.fgInvoice->CellsChanged = [this] { linesChanged(); };

    for (const auto& [i, b] : c.cmdPost)
        b->Click = [this, i = i] { cmdPost_Click(i); };
    for (const auto& [i, b] : c.cmdLabor)
        b->Click = [this, i = i] { cmdLabor_Click(i); };
    for (const auto& [i, box] : c.cboDescription) {
        box->Change = [this, i = i] { cboDescription_Change(i); };
        box->Click = [this, i = i] { cboDescription_Click(i); };
        box->KeyDown = [this, i = i](int& key, int shift) { cboDescription_KeyDown(i, key, shift); };
    }
    for (const auto& [i, box] : c.cboPrice)
        box->LostFocus = [this, i = i] { cboPrice_LostFocus(i); };
    c.lstCategories->Click = [this] { lstCategories_Click(); };
    c.txtUnits->KeyDown = [this](int& key, int shift) { txtUnits_KeyDown(key, shift); };
    c.txtUnits->KeyPress = [this](int& key) { txtUnits_KeyPress(key); };
    c.txtUnits->LostFocus = [this] { txtUnits_LostFocus(); };
    c.txtCUnits->KeyPress = [this](int& key) { txtCUnits_KeyPress(key); };
    c.txtCUnits->LostFocus = [this] { txtCUnits_LostFocus(); };
    for (const auto& [i, box] : c.txtHours) {
        box->KeyDown = [this, i = i](int& key, int shift) { txtHours_KeyDown(i, key, shift); };
        box->KeyPress = [this, i = i](int& key) { txtHours_KeyPress(i, key); };
        box->LostFocus = [this, i = i] { txtHours_LostFocus(i); };
    }
    for (const auto& [i, box] : c.txtManual) {
        box->KeyDown = [this, i = i](int& key, int shift) { txtManual_KeyDown(i, key, shift); };
        box->KeyPress = [this, i = i](int& key) { txtManual_KeyPress(i, key); };
    }

    // The keys of this array are the case numbers in cmdInvoiceMemo_Click, so renumbering a button
    // changes what it does. The memo box's own KeyDown is wired in wireEvents.
    for (const auto& [i, b] : c.cmdInvoiceMemo)
        b->Click = [this, i = i] { cmdInvoiceMemo_Click(i); };
    c.txtReference->LostFocus = [this] { txtReference_LostFocus(); };
    c.txtReference->KeyPress = [this](int& key) { txtReference_KeyPress(key); };
    c.txtInvoiceNo->KeyPress = [this](int& key) { txtInvoiceNo_KeyPress(key); };
    c.txtInvoiceNo->LostFocus = [this] { txtInvoiceNo_LostFocus(); };

    // The index is passed on so that the quote filter is given the box being typed in.
    for (const auto& [i, box] : c.txtShipto)
        box->KeyPress = [this, i = i](int& key) { txtShipto_KeyPress(i, key); };
}

} // namespace orvane
