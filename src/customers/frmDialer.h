#pragma once

#include "platform/comm/CommPort.h"
#include "shell/ProgramWindow.h"

#include <memory>

namespace orvane {

// The modem dialer: dials a customer or a speed-dial entry through the modem.
class frmDialer : public ProgramWindow {
    Q_OBJECT
public:
    frmDialer(FormRegistry& registry, Host& host);
    ~frmDialer() override;

    // The serial-port control the modem is reached through.
    CommPort& MSComm1() { return control(m_MSComm1); }
    // The modem's status text.
    TextBox& Text1() { return control(m_Text1); }
    ControlArray<Label>& Label2() { return control(m_Label2); }
    // The party called and the number dialled, set by the customer window before showing.
    Label& lblName() { return control(m_lblName); }
    Label& lblNumber() { return control(m_lblNumber); }

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;

private:
    CommPort* m_MSComm1 = nullptr;
    std::unique_ptr<CommPort> m_port;
    TextBox* m_Text1 = nullptr;
    ControlArray<Label> m_Label2{QStringLiteral("Label2")};
    Label* m_lblName = nullptr;
    Label* m_lblNumber = nullptr;
};

} // namespace orvane
