#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The partial-invoices window.
class frmIncomplete : public ProgramWindow {
    Q_OBJECT
public:
    frmIncomplete(FormRegistry& registry, Host& host);
    bool isBuilt() const override { return false; }

    // How many partial invoices are saved; the main menu shows it.
    qint16 IncompleteCount = 0;

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;
};

} // namespace orvane
