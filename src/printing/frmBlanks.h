#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The blank-invoices window: prints a number of empty invoice forms, each a document of
// its own after its own print dialog.
class frmBlanks : public ProgramWindow {
    Q_OBJECT
public:
    frmBlanks(FormRegistry& registry, Host& host);

    // ---- Controls -------------------------------------------------------------------
    Label& Label1() { return control(m_Label1); }
    TextBox& txtInvoices() { return control(m_txtInvoices); }
    ControlArray<CommandButton>& Command1() { return control(m_Command1); }

    // ---- Event procedures -----------------------------------------------------------
    void Command1_Click(int Index);

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;

    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    void PrintBlankInvoices();

    Label* m_Label1 = nullptr;
    TextBox* m_txtInvoices = nullptr;
    ControlArray<CommandButton> m_Command1{QStringLiteral("Command1")};

    // The copies printed by one "Print".
    qint16 m_counter = 0;
};

} // namespace orvane
