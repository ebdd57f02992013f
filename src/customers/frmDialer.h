#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The modem dialer.
class frmDialer : public ProgramWindow {
    Q_OBJECT
public:
    frmDialer(FormRegistry& registry, Host& host);

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;
};

} // namespace orvane
