#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The main menu.
class frmStartup : public ProgramWindow {
    Q_OBJECT
public:
    frmStartup(FormRegistry& registry, Host& host);

    // The common dialog every print command and picker of the program uses.
    CommonDialog& dlgPrint() { return control(m_dlgPrint); }

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;

private:
    CommonDialog* m_dlgPrint = nullptr;
};

} // namespace orvane
