#include "settings/PhoneSettings.h"

#include "customers/frmDialer.h"
#include "platform/RuntimeError.h"
#include "platform/comm/CommPort.h"
#include "platform/host/Host.h"
#include "settings/SettingsFiles.h"
#include "settings/frmSetup.h"
#include "shell/Program.h"
#include "shell/DataContext.h"

#include <QThread>
#include <memory>
#include <vector>

namespace orvane::ApplicationRoutines {

namespace {

const QString kProbe = QStringLiteral("AT\r");
const QString kCallerIdOn = QStringLiteral("AT#CID=1\r");

// One port under test: opened and sent the probe, then watched for an answer.
struct Probe {
    int port = 0;
    std::unique_ptr<CommPort> comm;
    enum class State { Waiting, Answered, Failed } state = State::Waiting;
};

std::vector<Probe> sendProbes(int skipPort)
{
    std::vector<Probe> probes;
    for (int port = SerialDeviceMap::FirstPort; port <= SerialDeviceMap::LastPort; ++port) {
        if (port == skipPort)
            continue;
        Probe probe{port, std::make_unique<CommPort>(program().options().serialDevices)};
        try {
            probe.comm->setCommPort(port);
            probe.comm->setPortOpen(true);
            probe.comm->output(kProbe);
        } catch (const RuntimeError&) {
            continue;   // no device, or one in use: the port does not answer
        }
        probes.push_back(std::move(probe));
    }
    return probes;
}

void pollProbes(std::vector<Probe>& probes)
{
    for (Probe& probe : probes) {
        if (probe.state != Probe::State::Waiting)
            continue;
        try {
            if (probe.comm->inBufferCount() >= 2)
                probe.state = Probe::State::Answered;
        } catch (const RuntimeError&) {
            probe.state = Probe::State::Failed;
        }
    }
}

// The port that won: the lowest-numbered one that answered, once no lower port can still
// answer. 0 while undecided; at the end of the wait, 0 means none answered.
int settledPort(const std::vector<Probe>& probes, bool waitOver)
{
    for (const Probe& probe : probes) {
        if (probe.state == Probe::State::Answered)
            return probe.port;
        if (probe.state == Probe::State::Waiting && !waitOver)
            return 0;
    }
    return 0;
}

bool anyWaiting(const std::vector<Probe>& probes)
{
    for (const Probe& probe : probes) {
        if (probe.state == Probe::State::Waiting)
            return true;
    }
    return false;
}

// All ports wait together, so the search costs one wait however many ports there are.
int findAnsweringPort(CommPort& control)
{
    const int held = control.portOpen() ? control.commPort() : 0;
    std::vector<Probe> probes = sendProbes(held);
    Host& host = program().host();
    const qint64 start = host.monotonicMs();
    int answering = 0;
    for (;;) {
        pollProbes(probes);
        const bool waitOver = host.monotonicMs() - start >= ModemAnswerWaitMs;
        answering = settledPort(probes, waitOver || !anyWaiting(probes));
        if (answering != 0 || waitOver || !anyWaiting(probes))
            break;
        host.processEvents();
        QThread::msleep(2);
    }
    for (Probe& probe : probes) {
        try {
            if (probe.comm->portOpen())
                probe.comm->setPortOpen(false);
        } catch (const RuntimeError&) {
        }
    }
    return answering;
}

} // namespace

void DetectModem()
{
    Program& p = program();
    frmDialer& dialer = p.frmDialer();
    CommPort& control = dialer.MSComm1();
    const int answering = findAnsweringPort(control);

    if (answering == 0) {
        p.data().modem().ModemPort = 1;
        dialer.Text1().setText(QStringLiteral("Modem Not Detected Or In Use."));
    } else {
        p.data().modem().ModemPort = qint16(answering);
        dialer.Text1().setText(QStringLiteral("Your Modem Comm Port Is ")
                               + QString::number(answering) + QLatin1Char('.'));
    }
    try {
        control.setCommPort(p.data().modem().ModemPort);
    } catch (const RuntimeError&) {
    }
    dialer.Label2()(3).setCaption(QStringLiteral("COM Port # ") + QString::number(p.data().modem().ModemPort));
    p.frmSetup().txtModemPort().setText(QString::number(p.data().modem().ModemPort));

    // Caller id goes only to a modem that answered: a port with something else behind it
    // is left alone.
    if (answering == 0)
        return;
    try {
        if (!control.portOpen())
            control.setPortOpen(true);
        control.setInBufferCount(0);
        control.output(kCallerIdOn);
    } catch (const RuntimeError&) {
    }
}

void LoadPhoneSettings()
{
    Program& p = program();
    DetectModem();
    if (const auto phone = settings::ReadPhoneSettings()) {
        p.data().modem().PhoneDaisyChained = phone->daisyChained;
        p.data().modem().ModemPort = phone->port;
        p.frmSetup().ckPhone().setValue(phone->daisyChained ? 1 : 0);
    } else {
        p.frmSetup().ckPhone().setValue(0);
        p.data().modem().PhoneDaisyChained = false;
    }
    LoadCallerIdSetting();
}

void LoadCallerIdSetting()
{
    Program& p = program();
    if (const auto callerId = settings::ReadCallerIdSetting())
        p.data().modem().CallerIdOn = *callerId;
    frmSetup& setup = p.frmSetup();
    setup.ckCallerID().setValue(p.data().modem().CallerIdOn ? 1 : 0);
    setup.lblCallid().setVisible(p.data().modem().CallerIdOn);
}

void SavePhoneSettings()
{
    Program& p = program();
    p.data().modem().PhoneDaisyChained = p.frmSetup().ckPhone().Value() == 1;
    settings::WritePhoneSettings({p.data().modem().PhoneDaisyChained, p.data().modem().ModemPort});
    SaveCallerIdSetting();
}

void SaveCallerIdSetting()
{
    Program& p = program();
    p.data().modem().CallerIdOn = p.frmSetup().ckCallerID().Value() == 1;
    settings::WriteCallerIdSetting(p.data().modem().CallerIdOn);
}

} // namespace orvane::ApplicationRoutines
