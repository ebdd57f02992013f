/*
 * Finds the modem on the serial ports and moves the phone and caller-id settings between their
 * files, the shared modem data and the setup window. DetectModem starts a search and hands its
 * later result to landModemSearch, while LoadPhoneSettings adds a second handler that puts the
 * stored port back. Saving waits for the search first, because both handlers write the ModemPort
 * that is about to be saved.
 */
#include "settings/PhoneSettings.h"

#include "customers/frmDialer.h"
#include "platform/RuntimeError.h"
#include "platform/comm/CommPort.h"
#include "platform/host/Host.h"
#include "settings/ModemSearch.h"
#include "settings/SettingsFiles.h"
#include "settings/frmSetup.h"
#include "shell/Program.h"
#include "shell/DataContext.h"

namespace orvane::ApplicationRoutines {

namespace {

const QString kCallerIdOn = QStringLiteral("AT#CID=1\r");

// The search's result lands here when it ends: the chosen port on the dialer's control and
// in the setup window, the dialer's status text, and caller id on the modem that answered.
void landModemSearch(int answering)
{
    // An answer of 0 falls back to port 1; an answer of 3 gives ModemPort 3 and the caption "COM
    // Port # 3".
    Program& p = program();
    frmDialer& dialer = p.frmDialer();
    CommPort& control = dialer.MSComm1();
    const qint16 port = answering == 0 ? qint16(1) : qint16(answering);
    p.data().modem().ModemPort = port;
    if (answering == 0)
        dialer.Text1().setText(QStringLiteral("Modem Not Detected Or In Use."));
    else
        dialer.Text1().setText(QStringLiteral("Your Modem Comm Port Is ")
                               + QString::number(answering) + QLatin1Char('.'));
    // The number is changed only while the control is closed. An error is swallowed here, so the
    // caption and the port box below are still set.
    try {
        if (!control.portOpen())
            control.setCommPort(port);
    } catch (const RuntimeError&) {
    }
    dialer.Label2()(3).setCaption(QStringLiteral("COM Port # ") + QString::number(port));
    p.frmSetup().txtModemPort().setText(QString::number(port));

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

} // namespace

void DetectModem()
{
    Program& p = program();
    CommPort& control = p.frmDialer().MSComm1();
    const int held = control.portOpen() ? control.commPort() : 0;
    ModemSearch& search = p.modemSearch();
    // A port the dialer already holds open is left out. The handler is connected after start(),
    // since start() drops whatever was connected to finished() before.
    search.start(p.options().serialDevices, held, ModemAnswerWaitMs);
    // The search is sender and receiver at once, so the connection ends with it and the captured
    // reference cannot outlive it.
    QObject::connect(&search, &ModemSearch::finished, &search,
                     [&search] { landModemSearch(search.answeringPort()); });
}

void WaitForModemSearch()
{
    program().modemSearch().waitForFinished();
}

void LoadPhoneSettings()
{
    Program& p = program();
    DetectModem();
    if (const auto phone = settings::ReadPhoneSettings()) {
        p.data().modem().PhoneDaisyChained = phone->daisyChained;
        // The stored port replaces the searched one, also when the search ends later.
        const qint16 stored = phone->port;
        p.data().modem().ModemPort = stored;
        ModemSearch& search = p.modemSearch();
        // Qt calls handlers in the order they were connected, so this one runs after
        // landModemSearch: with port 2 stored and port 4 found, ModemPort ends as 2.
        QObject::connect(&search, &ModemSearch::finished, &search,
                         [stored] { program().data().modem().ModemPort = stored; });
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
    // An unreadable file leaves CallerIdOn as it was, and the box and the label then show that
    // value.
    if (const auto callerId = settings::ReadCallerIdSetting())
        p.data().modem().CallerIdOn = *callerId;
    frmSetup& setup = p.frmSetup();
    setup.ckCallerID().setValue(p.data().modem().CallerIdOn ? 1 : 0);
    setup.lblCallid().setVisible(p.data().modem().CallerIdOn);
}

void SavePhoneSettings()
{
    Program& p = program();
    WaitForModemSearch();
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
