#pragma once

#include "invoice/InvoiceDocument.h"
#include "platform/forms/FlexGrid.h"
#include "shell/ProgramWindow.h"

#include <QStringList>

namespace orvane {

// The partial-invoices window: the list of saved partial invoices, loading one back into
// the invoice window, purging one or all, and the printed list.
class frmIncomplete : public ProgramWindow {
    Q_OBJECT
public:
    frmIncomplete(FormRegistry& registry, Host& host);

    // How many partial invoices are saved; the main menu shows it.
    qint16 IncompleteCount = 0;

    // ---- Controls -------------------------------------------------------------------
    FlexGrid& fgIncomplete() { return control(c().fgIncomplete); }
    // 0 "&Menu", 1 "&Add to Selected Invoice", 2 "&Purge All Invoices",
    // 3 "&Purge Selected Invoice".
    ControlArray<CommandButton>& Command1() { return control(c().Command1); }
    CommandButton& cmdReport() { return control(c().cmdReport); }

    // ---- Public procedures ----------------------------------------------------------
    // Refills the list and IncompleteCount from the partial-invoice folder.
    void LoadIncomplete();

    // ---- Event procedures -----------------------------------------------------------
    void Command1_Click(int Index);
    void fgIncomplete_Click();
    void fgIncomplete_DblClick();
    void cmdReport_Click();

    // The file names listed, row 1 first.
    const QStringList& listedFiles() const { return m_files; }

protected:
    void createControls(QWidget* client) override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    bool LoadPartialIntoInvoice();
    void ReturnToMenu();
    void PurgeAllPartialInvoices();
    // The listed file name of the selected row; empty when no data row is selected.
    QString selectedFile();
    // The invoice window takes the loaded invoice and shows it in the resumed mode.
    void ShowInInvoiceWindow(const InvoiceDocument& invoice);

    QStringList m_files;   // 1-based rows: m_files[row - 1]
    struct Controls {
        FlexGrid* fgIncomplete = nullptr;
        ControlArray<CommandButton> Command1{QStringLiteral("Command1")};
        CommandButton* cmdReport = nullptr;
        Label* Label1 = nullptr;
    };
    Controls& c() { return controls<Controls>(); }
};

} // namespace orvane
