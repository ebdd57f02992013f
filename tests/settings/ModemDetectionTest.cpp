// The modem search at start-up, against pseudo-terminals standing in for serial ports: the
// test plays each modem on the master side, answering when the program pumps its events.
#include "support/PseudoTerminal.h"
#include "customers/frmDialer.h"
#include "settings/PhoneSettings.h"
#include "settings/ModemSearch.h"
#include "settings/frmSetup.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/frmSplash.h"
#include "support/ProgramFixture.h"
#include "shell/DataContext.h"
#include "settings/SettingsFiles.h"

#include <QDeadlineTimer>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace orvane;

namespace {

// One pseudo-terminal; answers "OK" to the probe once the host's clock has reached
// answerAtMs (never when negative).
class FakeModem {
public:
    explicit FakeModem(qint64 answerAtMs) : m_answerAt(answerAtMs) {}

    const QString& slavePath() const { return m_pty.slavePath(); }
    const QByteArray& received() const { return m_received; }

    void serve(qint64 nowMs)
    {
        m_received += m_pty.readAvailable();
        if (!m_answered && m_answerAt >= 0 && nowMs >= m_answerAt && m_received.contains("AT\r")) {
            m_answered = true;
            m_pty.send("OK\r\n");
        }
    }

    // Gathers what the port sent until it holds `expected` or half a second passed.
    QByteArray receiveUntil(const QByteArray& expected)
    {
        const QDeadlineTimer deadline(500);
        while (!m_received.contains(expected) && !deadline.hasExpired()) {
            m_received += m_pty.readAvailable();
            ::usleep(1000);
        }
        return m_received;
    }

private:
    test::PseudoTerminal m_pty;
    qint64 m_answerAt;
    bool m_answered = false;
    QByteArray m_received;
};

class ModemDetection : public test::ProgramFixture {
protected:
    // Port number -> the modem behind it; ports left out have no device, and ports listed
    // in missing name a device that is not there.
    void start(const std::map<int, FakeModem*>& modems, std::vector<int> missing = {})
    {
        prog.reset();
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        for (const auto& [port, modem] : modems)
            options.serialDevices.setDevicePath(port, modem->slavePath());
        for (int port : missing)
            options.serialDevices.setDevicePath(port, path("/no-such-tty"));
        prog = std::make_unique<Program>(options);
        host.onProcessEvents = [this, modems] {
            for (const auto& [port, modem] : modems)
                modem->serve(host.monotonic);
        };
        const qint64 before = host.monotonic;
        prog->frmSetup().Load();
        ApplicationRoutines::WaitForModemSearch();
        searchMs = host.monotonic - before;
        host.onProcessEvents = nullptr;
    }

    // The whole start-up on the same ports, the modems served while events run.
    void startProgram(const std::map<int, FakeModem*>& modems)
    {
        prog.reset();
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        for (const auto& [port, modem] : modems)
            options.serialDevices.setDevicePath(port, modem->slavePath());
        prog = std::make_unique<Program>(options);
        host.onProcessEvents = [this, modems] {
            for (const auto& [port, modem] : modems)
                modem->serve(host.monotonic);
        };
        ASSERT_TRUE(OrvaneMasterModule::Main());
    }

    frmDialer& dialer() { return prog->frmDialer(); }
    qint64 searchMs = 0;
};

TEST_F(ModemDetection, AModemOnPort3IsChosenLeftOpenAndSwitchedToCallerId)
{
    FakeModem modem(0);
    start({{3, &modem}}, {1, 2});

    EXPECT_EQ(prog->data().modem().ModemPort, 3);
    EXPECT_EQ(prog->frmSetup().txtModemPort().Text(), "3");
    EXPECT_EQ(dialer().Text1().Text(), "Your Modem Comm Port Is 3.");
    EXPECT_EQ(dialer().Label2()(3).Caption(), "COM Port # 3");
    EXPECT_TRUE(dialer().MSComm1().portOpen());
    EXPECT_EQ(dialer().MSComm1().commPort(), 3);
    EXPECT_EQ(modem.receiveUntil("AT#CID=1\r"), "AT\rAT#CID=1\r");
    // The lowest port answered, so nothing was left to wait for.
    EXPECT_LT(searchMs, ApplicationRoutines::ModemAnswerWaitMs);
}

TEST_F(ModemDetection, NoModemLeavesPort1AndSendsNothingFurther)
{
    FakeModem silent(-1);
    start({{1, &silent}});

    EXPECT_EQ(prog->data().modem().ModemPort, 1);
    EXPECT_EQ(prog->frmSetup().txtModemPort().Text(), "1");
    EXPECT_EQ(dialer().Text1().Text(), "Modem Not Detected Or In Use.");
    EXPECT_EQ(dialer().Label2()(3).Caption(), "COM Port # 1");
    EXPECT_FALSE(dialer().MSComm1().portOpen());
    EXPECT_EQ(silent.receiveUntil("AT#CID=1\r"), "AT\r");
}

TEST_F(ModemDetection, ManyPortsCostOneWaitAndTheLowestAnsweringPortWins)
{
    // Port 6 answers at once, port 4 only after 150 ms, the rest never.
    FakeModem p1(-1), p2(-1), p4(150), p5(-1), p6(0), p7(-1), p8(-1);
    start({{1, &p1}, {2, &p2}, {4, &p4}, {5, &p5}, {6, &p6}, {7, &p7}, {8, &p8}});

    EXPECT_EQ(prog->data().modem().ModemPort, 4);
    EXPECT_EQ(dialer().MSComm1().commPort(), 4);
    EXPECT_TRUE(dialer().MSComm1().portOpen());
    EXPECT_EQ(p4.receiveUntil("AT#CID=1\r"), "AT\rAT#CID=1\r");
    EXPECT_EQ(p6.receiveUntil("AT#CID=1\r"), "AT\r");
    EXPECT_EQ(p1.received(), "AT\r");
    // Ports 1 and 2 might still have answered: the search waited, but once for all.
    EXPECT_GE(searchMs, ApplicationRoutines::ModemAnswerWaitMs);
    EXPECT_LE(searchMs, ApplicationRoutines::ModemAnswerWaitMs + 50);
}

TEST_F(ModemDetection, AModemThatAnswersLateIsStillFoundAndTheDialerUsesIt)
{
    FakeModem late(300);
    startProgram({{2, &late}});
    dialer().lblNumber().setCaption(QStringLiteral("555-1234"));
    dialer().Show();

    EXPECT_EQ(prog->frmSetup().txtModemPort().Text(), "2");
    EXPECT_EQ(dialer().Text1().Text(), "Your Modem Comm Port Is 2.");
    EXPECT_EQ(dialer().MSComm1().commPort(), 2);
    dialer().cmdNewDial_Click();
    EXPECT_EQ(late.receiveUntil("ATDT555-1234;\r"), "AT\rAT#CID=1\rATDT555-1234;\r");
    host.onProcessEvents = nullptr;
}

TEST_F(ModemDetection, TheStartPanelComesFirstAndTheDialerWaitsForTheSearch)
{
    FakeModem silent(-1);
    startProgram({{1, &silent}});
    const qint64 panelUp = host.monotonic;
    EXPECT_TRUE(prog->frmSplash().isVisible());
    EXPECT_TRUE(prog->modemSearch().isRunning()) << "the start panel does not wait for the modem";
    EXPECT_EQ(dialer().Text1().Text(), "");

    dialer().Show();
    EXPECT_FALSE(prog->modemSearch().isRunning());
    EXPECT_GE(host.monotonic - panelUp, ApplicationRoutines::ModemAnswerWaitMs);
    EXPECT_EQ(dialer().Text1().Text(), "Modem Not Detected Or In Use.");
    EXPECT_EQ(prog->frmSetup().txtModemPort().Text(), "1");
    // The search let go of the port, and the dialer opened it from the setup's box.
    EXPECT_TRUE(dialer().MSComm1().portOpen());
    EXPECT_EQ(dialer().MSComm1().commPort(), 1);
    host.onProcessEvents = nullptr;
}

TEST_F(ModemDetection, ThePhoneFilesPortIsKeptWhileTheWindowShowsTheDetectedOne)
{
    writeBytes("/Phone.txt", "#TRUE#\r\n5\r\n");
    writeBytes("/CallID.txt", "#TRUE#\r\n");
    FakeModem modem(0);
    start({{3, &modem}});

    EXPECT_EQ(prog->data().modem().ModemPort, 5);
    EXPECT_EQ(prog->frmSetup().txtModemPort().Text(), "3");
    EXPECT_EQ(prog->frmSetup().ckPhone().Value(), 1);
    EXPECT_EQ(prog->frmSetup().ckCallerID().Value(), 1);
    EXPECT_TRUE(prog->frmSetup().lblCallid().Visible());

    prog->frmSetup().ckPhone().setValue(0);
    ApplicationRoutines::SavePhoneSettings();
    EXPECT_EQ(readBytes("/Phone.txt"), "#FALSE#\r\n5\r\n");
    EXPECT_EQ(readBytes("/CallID.txt"), "#TRUE#\r\n");
}

} // namespace
