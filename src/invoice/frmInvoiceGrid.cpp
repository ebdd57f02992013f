// The invoice grid: clearing the invoice, editing a line's quantity, price and tax flag,
// deleting, moving and dating lines.
#include "invoice/frmInvoice.h"
#include "invoice/InvoiceState.h"
#include "shell/DataContext.h"

#include "invoice/InvoiceRules.h"
#include "platform/host/Host.h"
#include "platform/values/DateValue.h"
#include "platform/values/NumberText.h"
#include "platform/values/TypedNumber.h"
#include "shell/AppIdentity.h"
#include "shell/FlexGridRoutines.h"
#include "shell/KeyFilters.h"
#include "shell/Program.h"

namespace orvane {

namespace {

enum Column { Quantity = 0, Description = 1, ServiceDate = 2, UnitPrice = 3, Extension = 4, ApplyTax = 5 };
constexpr int kColumns = 6;
constexpr int kRows = InvoiceRules::MaxLines + 1;
constexpr int kEnter = 13;

QString currencyZero() { return formatCurrency(Currency()); }

bool isDigit(int keyAscii) { return keyAscii >= '0' && keyAscii <= '9'; }

} // namespace

// ---- Clearing -----------------------------------------------------------------------------

void frmInvoice::ClearInvoice()
{
    ClearInvoiceGrid();
    ResetAddOns();
    ClearLabor();
    ClearEntryFields();
    m_serviceDate = host().now().date();
    DTPicker1().setValue(m_serviceDate);
}

void frmInvoice::ClearInvoiceGrid()
{
    FlexGrid& grid = fgInvoice();
    for (int row = 1; row < grid.Rows(); ++row) {
        for (int col = 0; col < kColumns; ++col)
            grid.setTextMatrix(row, col, {});
    }
    LineCount = 0;
    refreshLineRoom();
}

void frmInvoice::ResetAddOns()
{
    ResetMiscCharge();
    ResetShippingCharge();
    txtDiscount().setText(currencyZero());
    Discount = Currency();
    txtFlatDiscount().setText(currencyZero());
}

void frmInvoice::ResetMiscCharge()
{
    txtMisc().setText(currencyZero());
    Misc = Currency();
}

void frmInvoice::ResetShippingCharge()
{
    txtShip().setText(currencyZero());
    Ship = Currency();
}

void frmInvoice::ClearEntryFields()
{
    txtUnits().setText({});
    if (!dataContext().invoice().ResumingPartialInvoice)
        txtReference().setText({});
    txtNarrative().setText({});
    ResetTotals();
}

void frmInvoice::ResetTotals()
{
    for (TextBox* box : {&txtTotal(), &txtTax(), &txtTax2(), &txtGrandTotal()})
        box->setText(currencyZero());
    Total = Tax = Tax2 = GrandTotal = TaxableTotal = Currency();
}

void frmInvoice::cmdRedo_Click()
{
    if (fraPrintReady().Visible())
        fraPrintReady().setVisible(false);
    RefreshInvoiceOptions(true);
    ClearInvoice();
}

// ---- Editing in the grid ------------------------------------------------------------------

bool frmInvoice::isLine(int row) const
{
    return row >= 1 && row <= LineCount;
}

void frmInvoice::linesChanged()
{
    // The totals shown were worked out from the lines as they were: print only after the
    // invoice is finalized again.
    readinessEvent(PrintReadiness::Event::LinesChanged);
}

void frmInvoice::fgInvoice_Click()
{
    FlexGrid& grid = fgInvoice();
    const int row = grid.Row();
    const bool item = isLine(row) && !grid.TextMatrix(row, Quantity).isEmpty();
    UpDown1().setEnabled(item);
    if (item && grid.Col() == ApplyTax) {
        const bool taxed = grid.TextMatrix(row, ApplyTax) == QLatin1String("True");
        grid.setTextMatrix(row, ApplyTax, taxed ? QStringLiteral("False") : QStringLiteral("True"));
    }
}

void frmInvoice::fgInvoice_KeyPress(int& KeyAscii)
{
    FlexGrid& grid = fgInvoice();
    const int row = grid.Row();
    // The rows below the last line hold nothing: a key there would later be posted as
    // part of another line.
    if (!isLine(row))
        return;
    if (grid.TextMatrix(row, Quantity).contains(QLatin1String("Hrs"))) {
        host().message(QStringLiteral("Labor cannot be changed inside the Invoice Body\r\n"
                                      "Delete the Labor Item and Re-enter from the labor Grid)"),
                       programTitle());
        return;
    }
    switch (grid.Col()) {
    case UnitPrice:
        if (KeyAscii == KeyFilters::KeyBackspace) {
            grid.setTextMatrix(row, UnitPrice, currencyZero());
            grid.setTextMatrix(row, Extension, currencyZero());
            break;
        }
        if (grid.TextMatrix(row, UnitPrice) == currencyZero())
            grid.setTextMatrix(row, UnitPrice, {});
        if (isDigit(KeyAscii)
            || (KeyAscii == '.' && !grid.TextMatrix(row, UnitPrice).contains(QLatin1Char('.'))))
            grid.setTextMatrix(row, UnitPrice, grid.TextMatrix(row, UnitPrice) + QChar(KeyAscii));
        break;
    case Quantity:
        if (KeyAscii == KeyFilters::KeyBackspace) {
            grid.setTextMatrix(row, Quantity, {});
            grid.setTextMatrix(row, Extension, currencyZero());
        } else if (const int key = KeyFilters::DigitKeyFilter(KeyAscii)) {
            grid.setTextMatrix(row, Quantity, grid.TextMatrix(row, Quantity) + QChar(key));
        }
        break;
    default: return;
    }
}

void frmInvoice::fgInvoice_KeyUp(int& KeyCode, int Shift)
{
    (void)Shift;
    if (KeyCode != kEnter)
        return;
    FlexGrid& grid = fgInvoice();
    const int row = grid.Row();
    if (!isLine(row))
        return;
    const QString quantity = grid.TextMatrix(row, Quantity);
    const QString price = grid.TextMatrix(row, UnitPrice);
    if (quantity.isEmpty() || price.isEmpty() || quantity.contains(QLatin1String("Hrs")))
        return;
    const auto amount = parseAmount(price);
    const auto units = parseAmount(quantity);
    // A cell that reads as no number (only a loaded file can hold one) is left as it is.
    if (!amount || !units)
        return;
    // The price cell is rewritten first and the extension worked from the price it now
    // shows, so that the line reads as quantity x the price printed beside it.
    const QString shown = formatCurrency(*amount);
    grid.setTextMatrix(row, UnitPrice, shown);
    const Currency rewritten = parseAmount(shown).value_or(*amount);
    grid.setTextMatrix(row, Extension,
                       formatCurrency(InvoiceRules::lineExtension(units->toDouble(), rewritten)));
}

void frmInvoice::fgInvoice_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    (void)X;
    (void)Y;
    if (Button == 2 && !fgInvoice().TextMatrix(fgInvoice().Row(), Description).isEmpty())
        PopupMenu(mnupopup());
}

void frmInvoice::mnuDeleteItem_Click()
{
    const int row = fgInvoice().Row();
    if (!isLine(row))
        return;
    const MsgAnswer answer = host().message(
        QStringLiteral("Delete item ") + fgInvoice().TextMatrix(row, Description)
            + QStringLiteral(" from Invoice?"),
        QStringLiteral("Item Deletion"), MsgButtons::YesNo);
    if (answer != MsgAnswer::No)
        DeleteGridLine();
}

void frmInvoice::DeleteGridLine()
{
    FlexGrid& grid = fgInvoice();
    const int row = grid.Row();
    if (!isLine(row))
        return;
    grid.RemoveItem(row);
    grid.setRows(kRows);
    --LineCount;
    refreshLineRoom();
}

void frmInvoice::UpDown1_UpClick()
{
    if (!isLine(fgInvoice().Row()))
        return;
    FlexGridRoutines::MoveGridRow(fgInvoice(), FlexGridRoutines::MoveUp, kColumns);
}

void frmInvoice::UpDown1_DownClick()
{
    if (!isLine(fgInvoice().Row()))
        return;
    FlexGridRoutines::MoveGridRow(fgInvoice(), FlexGridRoutines::MoveDown, kColumns);
}

// ---- Service dates ------------------------------------------------------------------------

void frmInvoice::DTPicker1_CloseUp()
{
    const QDate picked = DTPicker1().Value();
    const QDate now = host().now().date();
    if (picked > now) {
        host().beep();
        // Taken back out, so that the next service posted does not carry it.
        DTPicker1().setValue(m_serviceDate.isValid() && m_serviceDate <= now ? m_serviceDate : now);
        return;
    }
    m_serviceDate = picked;
    FlexGrid& grid = fgInvoice();
    const int row = grid.Row();
    if (isLine(row) && isNumber(grid.TextMatrix(row, Quantity)))
        grid.setTextMatrix(row, ServiceDate, shortDateText(picked));
}

void frmInvoice::cmdResetDate_Click()
{
    const int row = fgInvoice().Row();
    if (isLine(row))
        fgInvoice().setTextMatrix(row, ServiceDate, {});
}

void frmInvoice::cmdItemscomplete_Click()
{
    fraItems().setVisible(false);
}

void frmInvoice::cboPrice_LostFocus(int Index)
{
    ComboBox& box = cboPrice()(Index);
    // A text that is no amount as typed stays as it is, for the post to refuse.
    const auto amount = parseTypedAmount(box.Text());
    // The edit text alone: which entry is chosen decides the volume price.
    if (amount)
        box.setEditText(formatCurrency(*amount));
}

} // namespace orvane
