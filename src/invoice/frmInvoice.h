#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The invoice window.
class frmInvoice : public ProgramWindow {
    Q_OBJECT
public:
    frmInvoice(FormRegistry& registry, Host& host);

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;
};

} // namespace orvane
