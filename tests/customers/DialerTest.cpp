// The dialer window against a pseudo-terminal that plays the modem on port 1.
#include "support/PseudoTerminal.h"
#include "customers/frmDialer.h"
#include "settings/PhoneSettings.h"
#include "settings/frmSetup.h"
#include "shell/Program.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace orvane;

namespace {

using FakeModem = orvane::test::PseudoTerminal;

// Status texts are compared exactly. This one appears once the modem has answered OK, and the
// tests use it to see that the wait is over.
const QString kTalk = QStringLiteral("Pickup Receiver - Then Click Hangup");
const QString kReady = QStringLiteral("Ready to Dial......");

// Runs the program on a temporary folder with a pseudo-terminal as its modem, so the bytes the
// dialer sends can be read back and answers can be played. The time limit is measured on the
// host's monotonic value, which tests move forward by hand, while the dial's timer runs on the
// real event loop.
class Dialer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here makes GoogleTest skip the test body, but TearDown still runs, so
        // it must cope with a program that was never created.
        ASSERT_TRUE(dir.isValid());
        ASSERT_FALSE(modem.slavePath().isEmpty()) << "no pseudo-terminal";
        // The device is entered before the map is passed to the program, because loading the setup
        // window below already probes the port.
        map.setDevicePath(1, modem.slavePath());
        prog = std::make_unique<Program>(RunOptions{dir.path(), &host, {}, map});
        // Loading the setup window started the modem search, which probes the port: the
        // test's modem stays silent, and what the search sent is not the dialer's.
        prog->frmSetup().Load();
        ApplicationRoutines::WaitForModemSearch();
        prog->frmSetup().txtModemPort().setText(QStringLiteral("1"));
        modem.receive(3, 300);
    }
    void TearDown() override
    {
        timers.reset();   // a timer of this test must not fire into the next one
        prog.reset();
        // Delivers events that closing the windows left posted while the test's members still
        // exist.
        QCoreApplication::processEvents();
    }

    frmDialer& dialer() { return prog->frmDialer(); }
    // The context of the tests' timers.
    std::unique_ptr<QObject> timers = std::make_unique<QObject>();

    // As the customer window does it, but modeless so the test goes on.
    void showFor(const QString& name, const QString& number)
    {
        dialer().lblName().setCaption(name);
        dialer().lblNumber().setCaption(number);
        dialer().Show();
    }

    // Runs the event loop (the dial's timer) until the condition holds; false when the
    // time runs out.
    static bool pumpUntil(const std::function<bool()>& done, int withinMs = 2000)
    {
        // The condition is looked at before the deadline, so one that already holds succeeds
        // without running any event, and one met in the last pass still counts.
        const QDeadlineTimer deadline(withinMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            // Handles pending events for at most 5 ms. The short sleep after it keeps the loop
            // from taking the whole processor.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            ::usleep(500);
        }
        return true;
    }
    // Waits until what the modem sent has reached the port, without running any event.
    bool arrived(int atLeast)
    {
        return pumpUntil([&] { return dialer().MSComm1().inBufferCount() >= atLeast; });
    }

    // Leaves the dialer waiting for an answer, which the caller then sends or withholds. A failed
    // ASSERT_TRUE returns from this helper only, and the calling test goes on.
    void dialAndExpectCommand(const QByteArray& command)
    {
        dialer().cmdNewDial().click();
        ASSERT_TRUE(dialer().dialing());
        EXPECT_EQ(modem.receive(command.size()), command);
    }

    void writeFile(const QByteArray& bytes) const
    {
        QFile f(dir.path() + "/SpeedNumbers.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty, so a missing file and an empty one look alike.
    QByteArray readFile() const
    {
        QFile f(dir.path() + "/SpeedNumbers.txt");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList captions()
    {
        QStringList list;
        for (int i = 0; i < frmDialer::SpeedDialSlots; ++i)
            list << dialer().cmdDialer()(i).Caption();
        return list;
    }

    // Members are destroyed in reverse order, so the program, declared last, goes before the
    // folder, host, modem and map it was built on.
    QTemporaryDir dir;
    test::TestHost host;
    FakeModem modem;
    SerialDeviceMap map;
    std::unique_ptr<Program> prog;
};

// ---- Dialling and the modem's answer ---------------------------------------------------

TEST_F(Dialer, DialSendsTheCommandAndAnOkSplitOverTwoReadsBringsTheTalkState)
{
    showFor("Ann Smith", "555-1234");
    EXPECT_EQ(dialer().lblStatus().Caption(), kReady);
    EXPECT_TRUE(dialer().cmdNewDial().isEnabled());

    // In the Hayes command set the closing semicolon returns the modem to command mode after
    // dialing. That is why it answers OK while the call goes on and can later take ATH.
    dialAndExpectCommand("ATDT555-1234;\r");
    EXPECT_EQ(dialer().lblStatus().Caption(), "Dialing..... 555-1234");
    EXPECT_FALSE(dialer().cmdNewDial().Visible());
    EXPECT_FALSE(dialer().cmdCancel().Visible());

    // The answer is cut in the middle of OK. The dialer has to keep the O from this read and join
    // it with the K of the next.
    modem.send("\r\nO");
    ASSERT_TRUE(arrived(3));
    // The wait takes the first piece in and goes on waiting.
    ASSERT_TRUE(pumpUntil([&] { return dialer().MSComm1().inBufferCount() == 0; }));
    EXPECT_TRUE(dialer().dialing());
    EXPECT_NE(dialer().lblStatus().Caption(), kTalk);

    modem.send("K\r\n");
    ASSERT_TRUE(pumpUntil([&] { return dialer().lblStatus().Caption() == kTalk; }));
    // Receiving OK ends the wait but not the call: the button that hangs up takes the place of the
    // dial button.
    EXPECT_FALSE(dialer().dialing());
    EXPECT_TRUE(dialer().cmdCancel().Visible());
    EXPECT_FALSE(dialer().cmdNewDial().Visible());
}

TEST_F(Dialer, TalkHangsUpClosesThePortAndTheNextShowOpensItAgain)
{
    showFor("Ann Smith", "555-1234");
    dialAndExpectCommand("ATDT555-1234;\r");
    modem.send("OK\r\n");
    ASSERT_TRUE(pumpUntil([&] { return dialer().cmdCancel().Visible(); }));

    dialer().cmdCancel().click();
    EXPECT_EQ(modem.receive(4), QByteArray("ATH\r"));
    EXPECT_FALSE(dialer().isLoaded());
    {
        // A second port object can open the device only if the dialer has closed it. The inner
        // block ends that object before the dialer needs the port again.
        CommPort other(map);
        EXPECT_NO_THROW(other.setPortOpen(true)) << "the dialer let go of the port";
    }

    showFor("Bob Jones", "555-9876");
    EXPECT_TRUE(dialer().MSComm1().portOpen());
    dialAndExpectCommand("ATDT555-9876;\r");
}

TEST_F(Dialer, AnOkLeftWaitingFromStartUpDoesNotEndTheWait)
{
    showFor("Ann Smith", "555-1234");
    modem.send("OK\r\n");
    // The old answer must already be in the input buffer when the dial starts, or the test would
    // not show that dialing discards it.
    ASSERT_TRUE(arrived(4));

    dialAndExpectCommand("ATDT555-1234;\r");
    // The timer's handler is called directly, giving the wait three chances to take the old OK for
    // an answer.
    for (int pass = 0; pass < 3; ++pass)
        dialer().tmrDial().Timer();
    EXPECT_TRUE(dialer().dialing());
    EXPECT_EQ(dialer().lblStatus().Caption(), "Dialing..... 555-1234");
}

TEST_F(Dialer, NoAnswerWithinTheTimeLimitHangsUpAndSaysSo)
{
    showFor("Ann Smith", "555-1234");
    dialAndExpectCommand("ATDT555-1234;\r");
    // One millisecond short of the limit: two passes of the wait must change nothing, and the
    // single millisecond added below must end it.
    host.monotonic += frmDialer::DialTimeoutMs - 1;
    dialer().tmrDial().Timer();
    dialer().tmrDial().Timer();
    EXPECT_TRUE(dialer().dialing()) << "not yet";

    host.expectMessage("The modem did not answer the call within 45 seconds.\n"
                       "The call has been hung up.",
                       "Orvane Invoicer");
    host.monotonic += 1;
    ASSERT_TRUE(pumpUntil([&] { return !dialer().isLoaded(); }));
    EXPECT_EQ(modem.receive(4), QByteArray("ATH\r"));
}

TEST_F(Dialer, DisconnectDuringTheWaitEndsTheModalShowAfterHangingUp)
{
    dialer().lblName().setCaption("Ann Smith");
    dialer().lblNumber().setCaption("555-1234");
    // A modal Show does not return until the window closes, so the clicks are queued first: dial
    // at once, disconnect after 50 ms.
    QTimer::singleShot(0, timers.get(), [&] { dialer().cmdNewDial().click(); });
    QTimer::singleShot(50, timers.get(), [&] {
        EXPECT_TRUE(dialer().dialing());
        // During the wait this click only asks for the end. The next timer pass hangs up and
        // unloads the window, which lets the modal Show return.
        dialer().cmdHangup().click();
        EXPECT_TRUE(dialer().isLoaded()) << "the wait ends it at its next pass";
    });
    // A fallback for a failing run: without it a window that never closed would block the test for
    // good.
    QTimer::singleShot(3000, timers.get(), [&] {
        if (dialer().isLoaded())
            dialer().Unload();
    });
    dialer().Show(ShowMode::Modal);

    EXPECT_FALSE(dialer().isLoaded());
    // The dial command is 14 bytes and the hang-up 4, so all 18 are read together, which also
    // proves their order.
    EXPECT_EQ(modem.receive(18), QByteArray("ATDT555-1234;\rATH\r"));
}

TEST_F(Dialer, TheCloseBoxDuringTheWaitHangsUpAndEndsTheProgram)
{
    showFor("Ann Smith", "555-1234");
    dialAndExpectCommand("ATDT555-1234;\r");
    dialer().window()->close();
    // Unlike the disconnect button, the close box ends the whole program, but the modem is still
    // told to hang up first.
    EXPECT_TRUE(prog->ended());
    EXPECT_FALSE(dialer().isLoaded());
    EXPECT_EQ(modem.receive(4), QByteArray("ATH\r"));
}

// ---- When the dialer cannot dial --------------------------------------------------------

TEST_F(Dialer, APortThatCannotBeOpenedLeavesDialUnavailableWithTheReason)
{
    struct Case {
        const char* portBox;
        const char* reason;
    };
    // The first three texts are not a port number from 1 to 16. The last is in range, but only
    // port 1 was given a device, so opening the port is what fails.
    const Case cases[] = {
        {"", "The Modem Port in Setup holds no port number from 1 to 16, so no call can be dialed."},
        {"COM1", "The Modem Port in Setup holds no port number from 1 to 16, so no call can be dialed."},
        {"17", "The Modem Port in Setup holds no port number from 1 to 16, so no call can be dialed."},
        {"2", "COM Port # 2 cannot be opened (Invalid port number), so no call can be dialed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.portBox);
        prog->frmSetup().txtModemPort().setText(c.portBox);
        showFor("Ann Smith", "555-1234");
        EXPECT_FALSE(dialer().MSComm1().portOpen());
        EXPECT_FALSE(dialer().cmdNewDial().isEnabled());
        EXPECT_EQ(dialer().lblStatus().Caption(), c.reason);

        // The handler is called directly because a click on a disabled button does nothing. It has
        // to refuse by itself.
        dialer().cmdNewDial_Click();
        EXPECT_FALSE(dialer().dialing());
        // With no wait running this unloads the window at once, so the next case loads it again
        // and reads the new port text.
        dialer().cmdHangup().click();
        EXPECT_FALSE(dialer().isLoaded()) << "the window stays closable";
    }
    // None of the four cases may have sent a byte.
    EXPECT_EQ(modem.receive(1, 50), QByteArray());
}

TEST_F(Dialer, OnlyDialingCharactersReachTheModem)
{
    for (const char* good : {"555-1234", "1-(555) 123-4567", "*70,555#W1234P!T"})
        EXPECT_EQ(frmDialer::numberProblem(good), QString()) << good;
    // A carriage return would end the dial command and let the rest run as a command of its own. A
    // semicolon, other letters and a line feed are refused too, as is a number that is blank or
    // empty.
    for (const char* bad : {"555-1234\rATH", "555;1234", "555-CALL", "555\n", "   ", ""})
        EXPECT_NE(frmDialer::numberProblem(bad), QString()) << bad;

    showFor("Ann Smith", "555-1234;ATZ");
    host.expectMessage("This number cannot be dialed.\nA telephone number may hold only digits, "
                       "blanks and the dialing characters * # , - ( ) W P T !",
                       "Orvane Invoicer");
    dialer().cmdNewDial().click();
    EXPECT_FALSE(dialer().dialing());
    // The dial button stays, as no wait was started.
    EXPECT_TRUE(dialer().cmdNewDial().Visible());
    EXPECT_EQ(modem.receive(1, 50), QByteArray());
}

// ---- Prefix -----------------------------------------------------------------------------

TEST_F(Dialer, ThePrefixBoxAddsAndRemovesOneLeadingOneDash)
{
    showFor("Ann Smith", "555-1234");
    dialer().ckDial1().setValue(1);
    EXPECT_EQ(dialer().lblNumber().Caption(), "1-555-1234");
    dialer().ckDial1().setValue(0);
    EXPECT_EQ(dialer().lblNumber().Caption(), "555-1234");

    // The box adds its prefix without looking for one already there, so a number that starts with
    // 1- gets a second.
    dialer().lblNumber().setCaption("1-555-1234");
    dialer().ckDial1().setValue(1);
    EXPECT_EQ(dialer().lblNumber().Caption(), "1-1-555-1234");
}

// ---- Speed dial -------------------------------------------------------------------------

TEST_F(Dialer, TwelvePairsLoadTenAndSavingWritesThoseTen)
{
    QByteArray file;
    QByteArray firstTen;
    for (int i = 1; i <= 12; ++i) {
        const QByteArray pair = "Name " + QByteArray::number(i) + "\r\n555-000" +
                                QByteArray::number(i) + "\r\n";
        file += pair;
        // Collects the expected file: the pairs that fit the ten slots.
        if (i <= 10)
            firstTen += pair;
    }
    writeFile(file);
    showFor("Ann Smith", "555-1234");
    EXPECT_EQ(captions().first(), "Name 1");
    EXPECT_EQ(captions().last(), "Name 10");

    // Saving writes what the slots hold, so the eleventh and twelfth pairs disappear from the
    // file.
    dialer().SaveSpeedDial();
    EXPECT_EQ(readFile(), firstTen);
}

TEST_F(Dialer, AnOddLineCountGivesTheLastNameAnEmptyNumber)
{
    // Three lines make one full pair and a name without a number. The second entry must still
    // load, and can be picked and deleted.
    writeFile("Ann\r\n555-1111\r\nBob\r\n");
    showFor("Carl", "555-9999");
    dialer().cmdDialer_Click(1);
    EXPECT_EQ(dialer().lblName().Caption(), "Bob");
    EXPECT_EQ(dialer().lblNumber().Caption(), "");
    EXPECT_TRUE(dialer().cmdSpeedDialer()(2).isEnabled());
}

TEST_F(Dialer, DeletingEntryTwoOfFiveMovesTheLaterOnesUp)
{
    writeFile("A\r\n1\r\nB\r\n2\r\nC\r\n3\r\nD\r\n4\r\nE\r\n5\r\n");
    showFor("Ann Smith", "555-1234");
    // The delete button works on the entry picked last, so it stays disabled until there is one.
    EXPECT_FALSE(dialer().cmdSpeedDialer()(2).isEnabled());

    // Slots count from 0, so 2 is the third entry, C.
    dialer().cmdDialer_Click(2);
    host.expectMessage("This will delete SpeedDial entry  C\nAre you Sure", "Delete Speed Dial",
                       MsgButtons::YesNo, MsgAnswer::No);
    dialer().cmdSpeedDialer()(2).click();
    // Answering No also drops the pick, which is why the entry is picked again before the second
    // try.
    EXPECT_FALSE(dialer().cmdSpeedDialer()(2).isEnabled());
    EXPECT_EQ(captions().mid(0, 5), QStringList({"A", "B", "C", "D", "E"}));

    dialer().cmdDialer_Click(2);
    host.expectMessage("This will delete SpeedDial entry  C\nAre you Sure", "Delete Speed Dial",
                       MsgButtons::YesNo, MsgAnswer::Yes);
    dialer().cmdSpeedDialer()(2).click();
    // D and E each move up one slot and the last slots stay empty, leaving no gap.
    EXPECT_EQ(captions(), QStringList({"A", "B", "D", "E", "", "", "", "", "", ""}));
    // The file is rewritten by the delete itself, with no separate save.
    EXPECT_EQ(readFile(), QByteArray("A\r\n1\r\nB\r\n2\r\nD\r\n4\r\nE\r\n5\r\n"));

    // The slot's new entry is what a pick now dials.
    dialer().cmdDialer_Click(2);
    EXPECT_EQ(dialer().lblName().Caption(), "D");
    EXPECT_EQ(dialer().lblNumber().Caption(), "4");
}

TEST_F(Dialer, AFreeSlotTakesTheCurrentCallerAndTheOriginalCanBeRestored)
{
    writeFile("Ann\r\n555-1111\r\n");
    showFor("Bob & Sons", "555-2222");
    // This button brings back the caller the window was opened for. Before any pick there is
    // nothing to bring back, and the labels must stay as they are.
    dialer().cmdSpeedDialer()(3).click();
    EXPECT_EQ(dialer().lblName().Caption(), "Bob & Sons") << "nothing remembered yet";

    // Picking an empty slot opens the frame for a new entry instead of changing the caller.
    dialer().cmdDialer_Click(4);
    EXPECT_TRUE(dialer().fraSpeedDial().Visible());
    dialer().cmdSpeedDialer()(4).click();
    EXPECT_FALSE(dialer().fraSpeedDial().Visible());
    EXPECT_EQ(dialer().txtDialer()(0).Text(), "");
    // A single ampersand on a button marks a shortcut key, so the caption doubles it, while the
    // file keeps the plain name.
    EXPECT_EQ(dialer().cmdDialer()(4).Caption(), "Bob && Sons");
    // The empty slots between Ann and the new entry are not written, so the file does not record
    // that it sat in slot 4.
    EXPECT_EQ(readFile(), QByteArray("Ann\r\n555-1111\r\nBob & Sons\r\n555-2222\r\n"));

    // The first pick remembers the current caller before it replaces the labels. The restore
    // button depends on that.
    dialer().cmdDialer_Click(0);
    EXPECT_EQ(dialer().lblNumber().Caption(), "555-1111");
    dialer().cmdSpeedDialer()(3).click();
    EXPECT_EQ(dialer().lblName().Caption(), "Bob & Sons");
    EXPECT_EQ(dialer().lblNumber().Caption(), "555-2222");

    // Saved entries move up to the first slots on the next load.
    dialer().Unload();
    showFor("Bob & Sons", "555-2222");
    EXPECT_EQ(captions().mid(0, 2), QStringList({"Ann", "Bob && Sons"}));
}

TEST_F(Dialer, TheWaitHoldsStillWhileADeleteConfirmationIsOpen)
{
    writeFile("A\r\n1\r\nB\r\n2\r\n");
    showFor("Ann Smith", "555-1234");
    dialAndExpectCommand("ATDT555-1234;\r");
    dialer().cmdDialer_Click(0);
    host.expectAnyMessage([&](const MessageRequest&) {
        // The time limit passes while the question is open, and the loop then runs for 150 ms so
        // that the dial's timer can fire. The condition is never true, so the result is ignored on
        // purpose.
        host.monotonic += 2 * frmDialer::DialTimeoutMs;
        pumpUntil([] { return false; }, 150);
        EXPECT_TRUE(dialer().isLoaded()) << "the window stays beneath its question";
        return MsgAnswer::Yes;
    });
    dialer().cmdSpeedDialer()(2).click();
    EXPECT_EQ(readFile(), QByteArray("B\r\n2\r\n"));

    // Once the question is closed the wait goes on, finds its time used up, and shows its own
    // message before it hangs up and closes.
    host.expectAnyMessage([](const MessageRequest&) { return MsgAnswer::OK; });
    ASSERT_TRUE(pumpUntil([&] { return !dialer().isLoaded(); }));
    EXPECT_EQ(modem.receive(4), QByteArray("ATH\r"));
}

// ---- Help -------------------------------------------------------------------------------

TEST_F(Dialer, HelpButtonTogglesTheFrameAndItsCaption)
{
    showFor("Ann Smith", "555-1234");
    EXPECT_FALSE(dialer().fraHelp().Visible());
    dialer().cmdHelp().click();
    EXPECT_TRUE(dialer().fraHelp().Visible());
    // The caption names what the next click will do, so it changes together with the frame.
    EXPECT_EQ(dialer().cmdHelp().Caption(), "Hide Help");
    dialer().cmdHelp().click();
    EXPECT_FALSE(dialer().fraHelp().Visible());
    EXPECT_EQ(dialer().cmdHelp().Caption(), "Show Help");
}

} // namespace
