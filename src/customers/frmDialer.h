#pragma once

#include "platform/comm/CommPort.h"
#include "shell/ProgramWindow.h"

#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace orvane {

// The modem dialer: dials a customer or a speed-dial entry through the modem, then lets the
// telephone on the same line take the call.
//
// The wait for the modem's "OK" runs on the event loop: tmrDial polls MSComm1 while the
// window stays usable, and ends in the talk state, in a hang-up (Disconnect, or no answer
// in time) or with the window's unload.
class frmDialer : public ProgramWindow {
    Q_OBJECT
public:
    frmDialer(FormRegistry& registry, Host& host);
    ~frmDialer() override;

    static constexpr int SpeedDialSlots = 10;
    // How long dialling waits for the modem's "OK" before it hangs up.
    static constexpr qint64 DialTimeoutMs = 45000;
    // How often the wait looks at the modem.
    static constexpr int DialPollMs = 25;

    // The serial-port control the modem is reached through.
    CommPort& MSComm1() { return control(built().MSComm1); }
    // The result of the modem search.
    TextBox& Text1() { return control(built().Text1); }
    ControlArray<Label>& Label2() { return control(built().Label2); }

    Label& lblName() { return control(built().lblName); }
    Label& lblNumber() { return control(built().lblNumber); }
    Label& lblStatus() { return control(built().lblStatus); }
    CommandButton& cmdNewDial() { return control(built().cmdNewDial); }
    CommandButton& cmdCancel() { return control(built().cmdCancel); }
    CommandButton& cmdHangup() { return control(built().cmdHangup); }
    CheckBox& ckDial1() { return control(built().ckDial1); }
    ControlArray<CommandButton>& cmdDialer() { return control(built().cmdDialer); }
    Frame& fraSpeedDial() { return control(built().fraSpeedDial); }
    ControlArray<TextBox>& txtDialer() { return control(built().txtDialer); }
    ControlArray<CommandButton>& cmdSpeedDialer() { return control(built().cmdSpeedDialer); }
    CommandButton& cmdHelp() { return control(built().cmdHelp); }
    Frame& fraHelp() { return control(built().fraHelp); }
    TimerControl& tmrDial() { return control(built().tmrDial); }

    // True while a dial waits for the modem's answer.
    bool dialing() const { return m_dialing; }

    // ---- Procedures -----------------------------------------------------------------
    void LoadSpeedDial();
    void SaveSpeedDial();
    void ResetDialer();
    void EndDialing();

    // ---- Event procedures -----------------------------------------------------------
    void cmdNewDial_Click();
    void cmdCancel_Click();
    void cmdHangup_Click();
    void ckDial1_Click();
    void cmdDialer_Click(int Index);
    void cmdSpeedDialer_Click(int Index);
    void cmdHelp_Click();

    // Why a number cannot go to the modem; empty when it can.
    static QString numberProblem(const QString& number);

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    void buildCallPanel(QWidget* client, QVBoxLayout* column);
    void buildSpeedDialPanel(QWidget* client, QVBoxLayout* column, QVBoxLayout* page);
    void buildHelpPanel(QWidget* client, QVBoxLayout* column);

    void openModemPort();
    void refuseDialing(const QString& reason);
    void dialTick();
    void gatherReply();
    void showTalkState();
    void hangUp();
    void stopWaiting();
    void storeSelectedSlot();
    void clearSpeedDialBoxes();

    struct Controls {
        CommPort* MSComm1 = nullptr;
        TextBox* Text1 = nullptr;
        ControlArray<Label> Label2{QStringLiteral("Label2")};
        Label* lblName = nullptr;
        Label* lblNumber = nullptr;
        Label* lblStatus = nullptr;
        CommandButton* cmdNewDial = nullptr;
        CommandButton* cmdCancel = nullptr;
        CommandButton* cmdHangup = nullptr;
        CheckBox* ckDial1 = nullptr;
        ControlArray<CommandButton> cmdDialer{QStringLiteral("cmdDialer")};
        Frame* fraSpeedDial = nullptr;
        ControlArray<TextBox> txtDialer{QStringLiteral("txtDialer")};
        ControlArray<CommandButton> cmdSpeedDialer{QStringLiteral("cmdSpeedDialer")};
        CommandButton* cmdHelp = nullptr;
        Frame* fraHelp = nullptr;
        TimerControl* tmrDial = nullptr;
    };
    // The modem search drives the port long before anyone dials: the port and its timer are
    // made as the window loads, the window's controls when first needed.
    Controls& built() { return controls<Controls>(); }
    Controls& c() { return wholeControls<Controls>(); }
    std::unique_ptr<CommPort> m_port;

    std::array<QString, SpeedDialSlots> SpeedDialNames;
    std::array<QString, SpeedDialSlots> SpeedDialNumbers;
    int m_selectedSlot = 0;
    // The name and number shown before the last speed-dial pick.
    std::optional<std::pair<QString, QString>> m_earlierRecipient;
    bool m_cancel = false;
    QString m_reply;

    bool m_dialing = false;
    qint64 m_dialStartedMs = 0;
    bool m_timedOut = false;
    // A confirmation of this window is open: the wait holds still, so that it cannot
    // unload the window beneath the question.
    bool m_asking = false;
};

} // namespace orvane
