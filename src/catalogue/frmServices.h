#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The catalogue window.
class frmServices : public ProgramWindow {
    Q_OBJECT
public:
    frmServices(FormRegistry& registry, Host& host);

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;
};

} // namespace orvane
