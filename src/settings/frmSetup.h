#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The setup window.
class frmSetup : public ProgramWindow {
    Q_OBJECT
public:
    frmSetup(FormRegistry& registry, Host& host);

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;
};

} // namespace orvane
