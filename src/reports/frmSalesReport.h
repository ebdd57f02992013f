#pragma once

#include "platform/forms/DatePicker.h"
#include "platform/forms/FlexGrid.h"
#include "reports/SoldItemsFile.h"
#include "shell/ProgramWindow.h"

#include <QDate>

namespace orvane {

// The item sales report: the sold-item records of a date range for the ticked catalogue
// products, by invoice and in units per product; printing it, and deleting the records of
// a range. Start-up loads it and it stays loaded for the run; the menu only hides it.
class frmSalesReport : public ProgramWindow {
    Q_OBJECT
public:
    frmSalesReport(FormRegistry& registry, Host& host);

    enum SalesButton { MenuButton = 0, SelectAll = 1, ResetAll = 2, LoadGrid = 3, PrintReport = 4,
                       CloseInstructions = 5 };
    enum Preset { LastMonth = 0, MonthToDate = 1, YearToDate = 2, Eternity = 3 };
    enum SalesColumn { DescriptionColumn, DateColumn, InvoiceColumn, UnitsColumn };

    // ---- Controls -------------------------------------------------------------------
    ListBox& lstSalesItems() { return control(c().lstSalesItems); }
    ControlArray<DatePicker>& DTPicker1() { return control(c().DTPicker1); }
    ControlArray<CommandButton>& cmdSales() { return control(c().cmdSales); }
    ControlArray<CommandButton>& cmdIncome() { return control(c().cmdIncome); }
    FlexGrid& fgSalesItems() { return control(c().fgSalesItems); }
    FlexGrid& fgTotals() { return control(c().fgTotals); }
    ControlArray<Frame>& fraInstructions() { return control(c().fraInstructions); }
    Menu& mnuDelete() { return control(c().mnuDelete); }
    Menu& mnuInstructions() { return control(c().mnuInstructions); }

    // ---- The range as last accepted -------------------------------------------------
    QDate StartDate;
    QDate EndDate;

    // ---- Event procedures -----------------------------------------------------------
    void cmdIncome_Click(int Index);
    void DTPicker1_Change(int Index);
    void cmdSales_Click(int Index);
    void mnuInstructions_Click();
    void mnuDelete_Click();

    // The steps the event procedures are made of; the first two for the entries ticked
    // now, read from the list once by the caller.
    void LoadSalesGrid(const QStringList& ticked);
    void BuildTotals(const QStringList& ticked);
    void ClearGrids();
    void CheckDateRange();

protected:
    void createControls(QWidget* client) override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    void createMenus();
    void LoadProductList();
    // The list follows the product names when the catalogue was saved since it was built;
    // the ticks stay with their names.
    void SyncProductList();
    QStringList tickedEntries();
    void LoadGridForTicked();
    // Sets a picker from code without its change handler.
    void setPicker(int index, const QDate& date);
    void PrintSalesReport();
    void hookWheel(FlexGrid& grid);

    // The sales lines the sales grid holds, kept with it so that the totals need not read
    // the grid back.
    SoldItemsFile::SalesListing m_shownSales;

    struct Controls {
        ListBox* lstSalesItems = nullptr;
        ControlArray<DatePicker> DTPicker1{QStringLiteral("DTPicker1")};
        ControlArray<CommandButton> cmdSales{QStringLiteral("cmdSales")};
        ControlArray<CommandButton> cmdIncome{QStringLiteral("cmdIncome")};
        FlexGrid* fgSalesItems = nullptr;
        FlexGrid* fgTotals = nullptr;
        ControlArray<Frame> fraInstructions{QStringLiteral("fraInstructions")};
        Menu* mnuDelete = nullptr;
        Menu* mnuInstructions = nullptr;
    };
    Controls& c() { return controls<Controls>(); }

    bool m_settingPicker = false;
};

} // namespace orvane
