#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The setup window.
class frmSetup : public ProgramWindow {
    Q_OBJECT
public:
    frmSetup(FormRegistry& registry, Host& host);

    // The modem's port number, as the modem search settled on it.
    TextBox& txtModemPort() { return control(m_txtModemPort); }

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;

private:
    TextBox* m_txtModemPort = nullptr;
};

} // namespace orvane
