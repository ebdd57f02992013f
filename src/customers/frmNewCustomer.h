#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The customer window.
class frmNewCustomer : public ProgramWindow {
    Q_OBJECT
public:
    frmNewCustomer(FormRegistry& registry, Host& host);

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;
};

} // namespace orvane
