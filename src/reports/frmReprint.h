#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The completed-invoices window.
class frmReprint : public ProgramWindow {
    Q_OBJECT
public:
    frmReprint(FormRegistry& registry, Host& host);
    bool isBuilt() const override { return false; }

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;
};

} // namespace orvane
