#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The blank-invoices window.
class frmBlanks : public ProgramWindow {
    Q_OBJECT
public:
    frmBlanks(FormRegistry& registry, Host& host);
    bool isBuilt() const override { return false; }

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;
};

} // namespace orvane
