#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The main menu.
class frmStartup : public ProgramWindow {
    Q_OBJECT
public:
    frmStartup(FormRegistry& registry, Host& host);

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;
};

} // namespace orvane
