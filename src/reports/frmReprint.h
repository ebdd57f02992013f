#pragma once

#include "invoice/InvoiceDocument.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/FlexGrid.h"
#include "reports/CompletedInvoices.h"
#include "shell/ProgramWindow.h"

#include <optional>
#include <vector>

namespace orvane {

// The completed-invoices window: the list of the invoices posting stored, sorted by
// number, date or account name; one invoice's details with its reprint; the printed list;
// the deletion of the invoices older than a day; and the clearing of the default memo.
// It reads the completed files and never writes them.
class frmReprint : public ProgramWindow {
    Q_OBJECT
public:
    frmReprint(FormRegistry& registry, Host& host);

    // ---- Controls: the list panel -----------------------------------------------------
    FlexGrid& fgReceivables() { return control(built().fgReceivables); }
    DatePicker& DTPicker1() { return control(built().DTPicker1); }
    CommandButton& cmdKill() { return control(built().cmdKill); }
    CommandButton& cmdReport() { return control(built().cmdReport); }
    // 0 on the list panel, 1 on the details panel; both "&Menu".
    ControlArray<CommandButton>& cmdExit() { return control(built().cmdExit); }
    Frame& fraSort() { return control(built().fraSort); }
    // 0 "Invoice Number", 1 "Invoice Date", 2 "Account Name".
    ControlArray<OptionButton>& optCol() { return control(built().optCol); }
    // 0 ascending, 1 descending.
    ControlArray<OptionButton>& optSort() { return control(built().optSort); }
    CommandButton& cmdMode() { return control(built().cmdMode); }
    Menu& mnuSort() { return control(built().mnuSort); }

    // ---- Controls: the details panel --------------------------------------------------
    Frame& fraInvoice() { return control(built().fraInvoice); }
    // Values 27 number, 17 account, 19 creation date, 9 reference, 32 ship via, 33 ship
    // date; captions 1 and 22 the tax headings.
    ControlArray<Label>& Label1() { return control(built().Label1); }
    ControlArray<Label>& lblBillTo() { return control(built().lblBillTo); }
    ControlArray<Label>& lblShipTo() { return control(built().lblShipTo); }
    TextBox& txtAttn() { return control(built().txtAttn); }
    // 0 sub-total, 1 first tax, 9 second tax, 2 grand total, 4 shipping, 5 handling,
    // 6 discount offered.
    ControlArray<Label>& lblInvoice() { return control(built().lblInvoice); }
    FlexGrid& fgItems() { return control(built().fgItems); }
    // The default memo as the invoice window last loaded it.
    TextBox& txtMemo() { return control(built().txtMemo); }
    CommandButton& cmdMemo() { return control(built().cmdMemo); }
    CommandButton& cmdPrint() { return control(built().cmdPrint); }
    CommandButton& cmdHide() { return control(built().cmdHide); }

    // ---- Event procedures -----------------------------------------------------------
    void fgReceivables_Click();
    void cmdHide_Click();
    void cmdPrint_Click();
    void cmdReport_Click();
    void cmdKill_Click();
    void cmdMemo_Click();
    void mnuSort_Click();
    void cmdMode_Click();
    void DTPicker1_Change();
    void cmdExit_Click(int Index);

    // The listed file of each list row, row 1 first.
    const std::vector<CompletedInvoices::Entry>& listedInvoices() const { return m_entries; }
    // The invoice the details panel shows.
    const std::optional<InvoiceDocument>& shownInvoice() const { return m_shown; }

protected:
    void createControls(QWidget* client) override;
    void resetControls() override;
    void dropControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    QWidget* createListPanel(QWidget* client);
    Frame* createSortFrame(QWidget* parent);
    void showSortFrameAsLoaded();
    Frame* createDetailsPanel(QWidget* client);
    QWidget* createAddressBlock(QWidget* parent, ControlArray<Label>& labels, const QString& name);
    QDate defaultCutOff();
    void PrepareDetailLabels();
    void LoadCompletedInvoices();
    void fitAmountColumn();
    void sortList(int column, int order);
    void ShowDetails(const InvoiceDocument& invoice, const CompletedInvoices::Entry& entry);
    void DeleteInvoicesBefore(const QDate& cutOff);
    void ReturnToMenu();

    struct Controls {
        QWidget* listPanel = nullptr;
        FlexGrid* fgReceivables = nullptr;
        DatePicker* DTPicker1 = nullptr;
        CommandButton* cmdKill = nullptr;
        CommandButton* cmdReport = nullptr;
        ControlArray<CommandButton> cmdExit{QStringLiteral("cmdExit")};
        Frame* fraSort = nullptr;
        ControlArray<OptionButton> optCol{QStringLiteral("optCol")};
        ControlArray<OptionButton> optSort{QStringLiteral("optSort")};
        CommandButton* cmdMode = nullptr;
        Menu* mnuSort = nullptr;
        Frame* fraInvoice = nullptr;
        ControlArray<Label> Label1{QStringLiteral("Label1")};
        ControlArray<Label> lblBillTo{QStringLiteral("lblBillTo")};
        ControlArray<Label> lblShipTo{QStringLiteral("lblShipTo")};
        TextBox* txtAttn = nullptr;
        ControlArray<Label> lblInvoice{QStringLiteral("lblInvoice")};
        FlexGrid* fgItems = nullptr;
        TextBox* txtMemo = nullptr;
        CommandButton* cmdMemo = nullptr;
        CommandButton* cmdPrint = nullptr;
        CommandButton* cmdHide = nullptr;
    };
    // Start-up gives the memo box its text long before the window is first opened: the box
    // is built as the window loads, the rest when first needed.
    Controls& built() { return controls<Controls>(); }
    Controls& c() { return wholeControls<Controls>(); }

    // What a grid looks like when the window is loaded, to set it back cheaply.
    struct GridAsLoaded {
        std::vector<int> widths;       // twips, column by column
        std::vector<int> alignments;
        void record(const FlexGrid& grid);
        void restore(FlexGrid& grid) const;
    };
    GridAsLoaded m_listAsLoaded;
    GridAsLoaded m_itemsAsLoaded;
    // The amounts the list's amount column was last fitted to, in the listing's order, and
    // its width (twips) before and after; kept from one visit to the next.
    struct AmountsFitted {
        std::vector<QString> amounts;
        int before = -1;
        int after = -1;
    };
    AmountsFitted m_amountsFitted;

    std::vector<CompletedInvoices::Entry> m_entries;   // in the list's row order
    std::optional<InvoiceDocument> m_shown;
    QString m_shownDate;   // the creation date of the shown invoice, as the list shows it
    bool m_preparing = false;
    QDate m_newPickerDate;   // the date a new cut-off picker shows
};

} // namespace orvane
