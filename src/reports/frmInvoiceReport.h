#pragma once

#include "platform/forms/DatePicker.h"
#include "platform/forms/FlexGrid.h"
#include "platform/values/Currency.h"
#include "shell/ProgramWindow.h"

namespace orvane {

// The invoice report: the sales journal of a date range, one row per posted invoice with
// its sales, taxes and discounts, and a totals row. It reads the journal and writes nothing.
class frmInvoiceReport : public ProgramWindow {
    Q_OBJECT
public:
    frmInvoiceReport(FormRegistry& registry, Host& host);
    ~frmInvoiceReport() override;

    enum Column { DateColumn, InvoiceColumn, AccountColumn, CustomerColumn, SubTotalColumn,
                  TaxesColumn, DiscountColumn, GrandTotalColumn, ColumnCount };

    DatePicker& DTStart() { return control(c().DTStart); }
    DatePicker& DTEnd() { return control(c().DTEnd); }
    FlexGrid& fgReport() { return control(c().fgReport); }
    CommandButton& cmdPrint() { return control(c().cmdPrint); }
    CommandButton& cmdMenu() { return control(c().cmdMenu); }

    // Fills the grid with the journal records of the range and the totals row.
    void LoadReport();
    void cmdPrint_Click();
    void cmdMenu_Click();

protected:
    void createControls(QWidget* client) override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    int m_rows = 0;   // journal rows shown, the totals row not counted

    struct Controls {
        DatePicker* DTStart = nullptr;
        DatePicker* DTEnd = nullptr;
        FlexGrid* fgReport = nullptr;
        CommandButton* cmdPrint = nullptr;
        CommandButton* cmdMenu = nullptr;
        Label* lblCount = nullptr;
    };
    Controls& c() { return controls<Controls>(); }
};

} // namespace orvane
