#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// Customer selection from proposals.
class frmCustomerSelection : public ProgramWindow {
    Q_OBJECT
public:
    frmCustomerSelection(FormRegistry& registry, Host& host);
    bool isBuilt() const override { return false; }

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;
};

} // namespace orvane
