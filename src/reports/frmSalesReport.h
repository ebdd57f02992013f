#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The item sales report.
class frmSalesReport : public ProgramWindow {
    Q_OBJECT
public:
    frmSalesReport(FormRegistry& registry, Host& host);
    bool isBuilt() const override { return false; }

protected:
    void createControls(QWidget* client) override;
    void Form_Load() override;
};

} // namespace orvane
