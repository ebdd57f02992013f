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
    ControlArray<OptionButton>& optMainMenuSub() { return control(c().optMainMenuSub); }
    CommandButton& cmdGoto() { return control(c().cmdGoto); }
    Label& lblIncomplete() { return control(c().lblIncomplete); }
    ControlArray<Label>& Label1() { return control(c().Label1); }
    Frame& fraInstructions() { return control(c().fraInstructions); }
    ControlArray<ImageBox>& Image1() { return control(c().Image1); }
    // The common dialog every print command and picker of the program uses.
    CommonDialog& dlgPrint() { return control(c().dlgPrint); }

    Menu& mnuFiles() { return control(c().mnuFiles); }
    Menu& mnuCreate() { return control(c().mnuCreate); }
    Menu& mnuExit() { return control(c().mnuExit); }
    Menu& mnuOrder() { return control(c().mnuOrder); }
    Menu& mnuDeluxeForms() { return control(c().mnuDeluxeForms); }
    Menu& mnuDeluxe() { return control(c().mnuDeluxe); }
    Menu& mnuDepositSlips() { return control(c().mnuDepositSlips); }
    Menu& mnuPPaper() { return control(c().mnuPPaper); }
    Menu& mnuPPPaper() { return control(c().mnuPPPaper); }
    Menu& mnuGraytex() { return control(c().mnuGraytex); }
    Menu& mnuAddress() { return control(c().mnuAddress); }
    Menu& mnuLabels() { return control(c().mnuLabels); }
    Menu& mnuHelp() { return control(c().mnuHelp); }

    // ---- Event procedures -----------------------------------------------------------
    void optMainMenuSub_DblClick(int Index);
    void cmdGoto_Click();

    // The window a routine opens: for routine 0, the customer-selection window when the
    // proposal folder holds a proposal, otherwise the customer window. None for the
    // invoice report.
    ProgramWindow* RoutineWindow(int index);

    // Shows a work window in place of the menu. The menu hides only once the work window
    // is on the screen (a window may go straight back, e.g. when it has nothing to list).
    // True when the window took over.
    bool ShowWorkWindow(ProgramWindow& window);

protected:
    void createControls(QWidget* client) override;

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

    struct Controls {
        ControlArray<OptionButton> optMainMenuSub{QStringLiteral("optMainMenuSub")};
        CommandButton* cmdGoto = nullptr;
        Label* lblIncomplete = nullptr;
        ControlArray<Label> Label1{QStringLiteral("Label1")};
        Frame* fraInstructions = nullptr;
        ControlArray<ImageBox> Image1{QStringLiteral("Image1")};
        CommonDialog* dlgPrint = nullptr;

        Menu* mnuFiles = nullptr;
        Menu* mnuCreate = nullptr;
        Menu* mnuExit = nullptr;
        Menu* mnuOrder = nullptr;
        Menu* mnuDeluxeForms = nullptr;
        Menu* mnuDeluxe = nullptr;
        Menu* mnuDepositSlips = nullptr;
        Menu* mnuPPaper = nullptr;
        Menu* mnuPPPaper = nullptr;
        Menu* mnuGraytex = nullptr;
        Menu* mnuAddress = nullptr;
        Menu* mnuLabels = nullptr;
        Menu* mnuHelp = nullptr;
    };
    Controls& c() { return controls<Controls>(); }

};

} // namespace orvane
