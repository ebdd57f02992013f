#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The start panel.
class frmSplash : public ProgramWindow {
    Q_OBJECT
public:
    frmSplash(FormRegistry& registry, Host& host);

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;
};

} // namespace orvane
