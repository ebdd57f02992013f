#pragma once

#include "platform/forms/DatePicker.h"
#include "platform/forms/FlexGrid.h"
#include "platform/values/Currency.h"
#include "shell/ProgramWindow.h"

#include <memory>

namespace orvane {

class Printer;

// The invoice report: the sales journal of a date range, one row per posted invoice with
// its sales, taxes and discounts, and a totals row. It reads the journal and writes nothing.
class frmInvoiceReport : public ProgramWindow {
    Q_OBJECT
public:
    frmInvoiceReport(FormRegistry& registry, Host& host);
    ~frmInvoiceReport() override;

    enum Column { DateColumn, InvoiceColumn, AccountColumn, CustomerColumn, SubTotalColumn,
                  TaxesColumn, DiscountColumn, GrandTotalColumn, ColumnCount };

    DatePicker& DTStart() { return control(m_DTStart); }
    DatePicker& DTEnd() { return control(m_DTEnd); }
    FlexGrid& fgReport() { return control(m_fgReport); }
    CommandButton& cmdPrint() { return control(m_cmdPrint); }
    CommandButton& cmdMenu() { return control(m_cmdMenu); }

    // Fills the grid with the journal records of the range and the totals row.
    void LoadReport();
    void cmdPrint_Click();
    void cmdMenu_Click();

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    std::unique_ptr<Printer> m_printer;   // the surface of the printed list
    DatePicker* m_DTStart = nullptr;
    DatePicker* m_DTEnd = nullptr;
    FlexGrid* m_fgReport = nullptr;
    CommandButton* m_cmdPrint = nullptr;
    CommandButton* m_cmdMenu = nullptr;
    Label* m_lblCount = nullptr;
    int m_rows = 0;   // journal rows shown, the totals row not counted
};

} // namespace orvane
