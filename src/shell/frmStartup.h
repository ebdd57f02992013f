#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The main menu: the hub that opens the program's routines, each in its own window, and
// hides itself; every work window comes back by showing it again. Each time it is shown
// it offers only the routines that the data files present allow.
class frmStartup : public ProgramWindow {
    Q_OBJECT
public:
    frmStartup(FormRegistry& registry, Host& host);

    // The routines, in the order of the option buttons.
    enum Routine : int {
        CustomerInvoice = 0,
        PartialInvoice = 1,
        CompletedInvoices = 2,
        Catalogue = 3,
        InvoiceReport = 4,
        ItemSalesReport = 5,
        BlankInvoices = 6,
    };
    static constexpr int RoutineCount = 7;

    // ---- Controls -------------------------------------------------------------------
    ControlArray<OptionButton>& optMainMenuSub() { return control(m_optMainMenuSub); }
    CommandButton& cmdGoto() { return control(m_cmdGoto); }
    Label& lblIncomplete() { return control(m_lblIncomplete); }
    ControlArray<Label>& Label1() { return control(m_Label1); }
    Frame& fraInstructions() { return control(m_fraInstructions); }
    ControlArray<ImageBox>& Image1() { return control(m_Image1); }
    // The common dialog every print command and picker of the program uses.
    CommonDialog& dlgPrint() { return control(m_dlgPrint); }

    Menu& mnuFiles() { return control(m_mnuFiles); }
    Menu& mnuCreate() { return control(m_mnuCreate); }
    Menu& mnuExit() { return control(m_mnuExit); }
    Menu& mnuOrder() { return control(m_mnuOrder); }
    Menu& mnuDeluxeForms() { return control(m_mnuDeluxeForms); }
    Menu& mnuDeluxe() { return control(m_mnuDeluxe); }
    Menu& mnuDepositSlips() { return control(m_mnuDepositSlips); }
    Menu& mnuPPaper() { return control(m_mnuPPaper); }
    Menu& mnuPPPaper() { return control(m_mnuPPPaper); }
    Menu& mnuGraytex() { return control(m_mnuGraytex); }
    Menu& mnuAddress() { return control(m_mnuAddress); }
    Menu& mnuLabels() { return control(m_mnuLabels); }
    Menu& mnuHelp() { return control(m_mnuHelp); }

    // ---- Event procedures -----------------------------------------------------------
    void optMainMenuSub_DblClick(int Index);
    void cmdGoto_Click();

    // The window a routine opens: for routine 0, the customer-selection window when the
    // proposal folder holds a proposal, otherwise the customer window. None for the
    // invoice report.
    Form* RoutineWindow(int index);

    // Shows a work window in place of the menu. The menu hides only once the work window
    // is on the screen (a window may go straight back, e.g. when it has nothing to list).
    // True when the window took over.
    bool ShowWorkWindow(Form& window);

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode) override;
    void Form_Unload(int& Cancel) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenus();
    void DisableMenuOptions();
    void mnuCreate_Click();
    void mnuExit_Click();
    void mnuHelp_Click();
    void orderPage_Click(int entry);

    ControlArray<OptionButton> m_optMainMenuSub{QStringLiteral("optMainMenuSub")};
    CommandButton* m_cmdGoto = nullptr;
    Label* m_lblIncomplete = nullptr;
    ControlArray<Label> m_Label1{QStringLiteral("Label1")};
    Frame* m_fraInstructions = nullptr;
    ControlArray<ImageBox> m_Image1{QStringLiteral("Image1")};
    CommonDialog* m_dlgPrint = nullptr;

    Menu* m_mnuFiles = nullptr;
    Menu* m_mnuCreate = nullptr;
    Menu* m_mnuExit = nullptr;
    Menu* m_mnuOrder = nullptr;
    Menu* m_mnuDeluxeForms = nullptr;
    Menu* m_mnuDeluxe = nullptr;
    Menu* m_mnuDepositSlips = nullptr;
    Menu* m_mnuPPaper = nullptr;
    Menu* m_mnuPPPaper = nullptr;
    Menu* m_mnuGraytex = nullptr;
    Menu* m_mnuAddress = nullptr;
    Menu* m_mnuLabels = nullptr;
    Menu* m_mnuHelp = nullptr;
};

} // namespace orvane
