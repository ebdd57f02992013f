#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The partial-invoices window.
class frmIncomplete : public ProgramWindow {
    Q_OBJECT
public:
    frmIncomplete(FormRegistry& registry, Host& host);

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;
};

} // namespace orvane
