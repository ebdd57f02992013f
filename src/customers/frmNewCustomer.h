#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The customer window.
class frmNewCustomer : public ProgramWindow {
    Q_OBJECT
public:
    frmNewCustomer(FormRegistry& registry, Host& host);

    // The address layout of customers: true for the USA layout (city, state, zip).
    bool USAStyle = true;
    // The record number of the customer shown.
    qint32 CurrentCustomer = 0;

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;
};

} // namespace orvane
