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
    FlexGrid& fgReceivables() { return control(m_fgReceivables); }
    DatePicker& DTPicker1() { return control(m_DTPicker1); }
    CommandButton& cmdKill() { return control(m_cmdKill); }
    CommandButton& cmdReport() { return control(m_cmdReport); }
    // 0 on the list panel, 1 on the details panel; both "&Menu".
    ControlArray<CommandButton>& cmdExit() { return control(m_cmdExit); }
    Frame& fraSort() { return control(m_fraSort); }
    // 0 "Invoice Number", 1 "Invoice Date", 2 "Account Name".
    ControlArray<OptionButton>& optCol() { return control(m_optCol); }
    // 0 ascending, 1 descending.
    ControlArray<OptionButton>& optSort() { return control(m_optSort); }
    CommandButton& cmdMode() { return control(m_cmdMode); }
    Menu& mnuSort() { return control(m_mnuSort); }

    // ---- Controls: the details panel --------------------------------------------------
    Frame& fraInvoice() { return control(m_fraInvoice); }
    // Values 27 number, 17 account, 19 creation date, 9 reference, 32 ship via, 33 ship
    // date; captions 1 and 22 the tax headings.
    ControlArray<Label>& Label1() { return control(m_Label1); }
    ControlArray<Label>& lblBillTo() { return control(m_lblBillTo); }
    ControlArray<Label>& lblShipTo() { return control(m_lblShipTo); }
    TextBox& txtAttn() { return control(m_txtAttn); }
    // 0 sub-total, 1 first tax, 9 second tax, 2 grand total, 4 shipping, 5 handling,
    // 6 discount offered.
    ControlArray<Label>& lblInvoice() { return control(m_lblInvoice); }
    FlexGrid& fgItems() { return control(m_fgItems); }
    // The default memo as the invoice window last loaded it.
    TextBox& txtMemo() { return control(m_txtMemo); }
    CommandButton& cmdMemo() { return control(m_cmdMemo); }
    CommandButton& cmdPrint() { return control(m_cmdPrint); }
    CommandButton& cmdHide() { return control(m_cmdHide); }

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
    void dropControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    QWidget* createListPanel(QWidget* client);
    Frame* createSortFrame(QWidget* parent);
    Frame* createDetailsPanel(QWidget* client);
    QWidget* createAddressBlock(QWidget* parent, ControlArray<Label>& labels, const QString& name);
    void PrepareDetailLabels();
    void LoadCompletedInvoices();
    void sortList(int column, int order);
    void ShowDetails(const InvoiceDocument& invoice, const CompletedInvoices::Entry& entry);
    void DeleteInvoicesBefore(const QDate& cutOff);
    void ReturnToMenu();

    QWidget* m_listPanel = nullptr;
    FlexGrid* m_fgReceivables = nullptr;
    DatePicker* m_DTPicker1 = nullptr;
    CommandButton* m_cmdKill = nullptr;
    CommandButton* m_cmdReport = nullptr;
    ControlArray<CommandButton> m_cmdExit{QStringLiteral("cmdExit")};
    Frame* m_fraSort = nullptr;
    ControlArray<OptionButton> m_optCol{QStringLiteral("optCol")};
    ControlArray<OptionButton> m_optSort{QStringLiteral("optSort")};
    CommandButton* m_cmdMode = nullptr;
    Menu* m_mnuSort = nullptr;

    Frame* m_fraInvoice = nullptr;
    ControlArray<Label> m_Label1{QStringLiteral("Label1")};
    ControlArray<Label> m_lblBillTo{QStringLiteral("lblBillTo")};
    ControlArray<Label> m_lblShipTo{QStringLiteral("lblShipTo")};
    TextBox* m_txtAttn = nullptr;
    ControlArray<Label> m_lblInvoice{QStringLiteral("lblInvoice")};
    FlexGrid* m_fgItems = nullptr;
    TextBox* m_txtMemo = nullptr;
    CommandButton* m_cmdMemo = nullptr;
    CommandButton* m_cmdPrint = nullptr;
    CommandButton* m_cmdHide = nullptr;

    std::vector<CompletedInvoices::Entry> m_entries;   // in the list's row order
    std::optional<InvoiceDocument> m_shown;
    QString m_shownDate;   // the creation date of the shown invoice, as the list shows it
    bool m_preparing = false;
};

} // namespace orvane
