// The serial control against a pseudo-terminal: the test plays the modem on the master
// side, the control opens the slave as its port 1.
#include "support/PseudoTerminal.h"
#include "platform/comm/CommPort.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace orvane {
namespace {

using FakeModem = orvane::test::PseudoTerminal;

// Polls the control the way the dialer does, within a bounded time.
int waitForCount(CommPort& port, int atLeast)
{
    // The count comes from polling, so a reply that has not arrived yet is given up to one second.
    // On expiry the last count is returned as it is, and the caller's comparison fails with the
    // real number instead of the test hanging.
    const QDeadlineTimer deadline(1000);
    int count = port.inBufferCount();
    while (count < atLeast && !deadline.hasExpired()) {
        ::usleep(1000);
        count = port.inBufferCount();
    }
    return count;
}

// Runs the action and hands back the number of the RuntimeError it throws, or 0 when it returns
// normally. Exceptions of other types are not caught here and fail the test.
int errorNumberOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

class CommPortTest : public ::testing::Test {
protected:
    // Leaves the port configured but closed, so each test opens it itself. Several tests never
    // call setCommPort and so depend on a new control starting at port 1, the one number mapped
    // here.
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against an
        // empty device path.
        ASSERT_FALSE(modem.slavePath().isEmpty()) << "no pseudo-terminal";
        SerialDeviceMap map;
        map.setDevicePath(1, modem.slavePath());
        port.setDevices(map);
        port.setSettings(QStringLiteral("9600,N,8,1"));
        port.setHandshaking(CommPort::Handshaking::None);
    }

    // Declared before the port so that it is destroyed after it: the control lets go of the slave
    // while the master side still exists.
    FakeModem modem;
    CommPort port;
};

TEST_F(CommPortTest, OutputReachesTheDeviceAsBytes)
{
    port.setCommPort(1);
    port.setPortOpen(true);
    ASSERT_TRUE(port.portOpen());

    port.output(QStringLiteral("AT\r"));
    EXPECT_EQ(modem.receive(3), QByteArray("AT\r"));

    // Latin-1 goes out as single bytes; what it cannot hold becomes "?".
    port.output(QString::fromUtf8("\xc3\xa9\xe2\x82\xac"));
    // The five UTF-8 bytes are two characters: U+00E9 goes out as E9, and the euro sign, U+20AC,
    // as the question mark.
    EXPECT_EQ(modem.receive(2), QByteArray("\xe9?"));
}

TEST_F(CommPortTest, ReplyIsCountedAndReadWithoutAnEventLoop)
{
    port.setPortOpen(true);
    EXPECT_EQ(port.inBufferCount(), 0);

    modem.send("OK\r\n");
    EXPECT_EQ(waitForCount(port, 4), 4);
    EXPECT_EQ(port.input(), QStringLiteral("OK\r\n"));
    // Reading consumes what was counted. A further read with nothing waiting gives an empty string
    // at once and raises no error.
    EXPECT_EQ(port.inBufferCount(), 0);
    EXPECT_EQ(port.input(), QString());
}

TEST_F(CommPortTest, ReplySplitOverTwoWritesIsGathered)
{
    port.setPortOpen(true);
    modem.send("\r\nO");
    ASSERT_EQ(waitForCount(port, 3), 3);
    modem.send("K\r\n");
    // Counting takes nothing out, so the three bytes of the first write are still there and the
    // total reaches 3 + 3 = 6.
    ASSERT_EQ(waitForCount(port, 6), 6);
    EXPECT_EQ(port.input(), QStringLiteral("\r\nOK\r\n"));
}

TEST_F(CommPortTest, InputLenLimitsWhatOneReadTakes)
{
    port.setPortOpen(true);
    // With a length of 2, one read takes "OK" and leaves the two bytes of the line end waiting. A
    // length of 0 lifts the limit and takes all that is left.
    port.setInputLen(2);
    modem.send("OK\r\n");
    ASSERT_EQ(waitForCount(port, 4), 4);
    EXPECT_EQ(port.input(), QStringLiteral("OK"));
    EXPECT_EQ(port.inBufferCount(), 2);
    port.setInputLen(0);
    EXPECT_EQ(port.input(), QStringLiteral("\r\n"));
}

TEST_F(CommPortTest, SettingInBufferCountToZeroDiscardsWhatArrived)
{
    port.setPortOpen(true);
    modem.send("RING\r\n");
    ASSERT_EQ(waitForCount(port, 6), 6);
    // The discard affects only what has already arrived; the "OK" sent afterwards is counted from
    // zero. Another value, here 3, is refused with InvalidPropertyValue.
    port.setInBufferCount(0);
    EXPECT_EQ(port.inBufferCount(), 0);

    modem.send("OK");
    EXPECT_EQ(waitForCount(port, 2), 2);
    EXPECT_EQ(port.input(), QStringLiteral("OK"));
    EXPECT_EQ(errorNumberOf([&] { port.setInBufferCount(3); }), RuntimeError::InvalidPropertyValue);
}

TEST_F(CommPortTest, ClosedPortRefusesIoAndReopens)
{
    port.setPortOpen(true);
    port.setPortOpen(false);
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(errorNumberOf([&] { port.output(QStringLiteral("ATH\r")); }), CommError::PortNotOpen);
    EXPECT_EQ(errorNumberOf([&] { port.inBufferCount(); }), CommError::PortNotOpen);
    EXPECT_EQ(errorNumberOf([&] { port.input(); }), CommError::PortNotOpen);
    // Closing a port that is already closed has its own number, NoOpen, distinct from the
    // PortNotOpen of reads and writes.
    EXPECT_EQ(errorNumberOf([&] { port.setPortOpen(false); }), CommError::NoOpen);

    port.setPortOpen(true);
    port.output(QStringLiteral("AT\r"));
    EXPECT_EQ(modem.receive(3), QByteArray("AT\r"));
    modem.send("OK");
    EXPECT_EQ(waitForCount(port, 2), 2);
}

TEST_F(CommPortTest, OpenFailuresCarryTheControlsNumbers)
{
    // A number the map gives no device, a device file that is gone, a number out of range.
    port.setCommPort(2);
    // Choosing port 2 succeeds although the map has no path for it; the missing device shows only
    // when the port is opened.
    EXPECT_EQ(errorNumberOf([&] { port.setPortOpen(true); }), CommError::PortInvalid);
    EXPECT_FALSE(port.portOpen());

    SerialDeviceMap gone;
    gone.setDevicePath(1, QStringLiteral("/nonexistent/ttyS9"));
    CommPort other(gone);
    EXPECT_EQ(errorNumberOf([&] { other.setPortOpen(true); }), CommError::PortInvalid);

    EXPECT_EQ(errorNumberOf([&] { port.setCommPort(0); }), CommError::PortInvalid);
    EXPECT_EQ(errorNumberOf([&] { port.setCommPort(17); }), CommError::PortInvalid);
    // The refused 0 and 17 leave the earlier choice of 2 in place.
    EXPECT_EQ(port.commPort(), 2);
}

TEST_F(CommPortTest, PortHeldOpenIsRefused)
{
    port.setPortOpen(true);
    EXPECT_EQ(errorNumberOf([&] { port.setPortOpen(true); }), CommError::PortAlreadyOpen);
    // The search moves on to the next number with the port still open: refused as well.
    EXPECT_EQ(errorNumberOf([&] { port.setCommPort(2); }), CommError::PortOpen);
    EXPECT_EQ(port.commPort(), 1);

    // Another control (another program) on the same device.
    CommPort second(port.devices());
    // The copied map leads the second control to the same device. Its refusal must not disturb the
    // first control, which stays open.
    EXPECT_EQ(errorNumberOf([&] { second.setPortOpen(true); }), CommError::PortAlreadyOpen);
    EXPECT_TRUE(port.portOpen());
}

TEST_F(CommPortTest, SettingsTextIsCheckedAndKept)
{
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"9600,N,8,1", true},  {"2400,e,7,2", true}, {"115200,O,8,1.5", true},
        {"9600,N,8", false},   {"fast,N,8,1", false}, {"9600,X,8,1", false},
        {"9600,N,9,1", false}, {"9600,N,8,3", false}, {"0,N,8,1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Resetting to a known text before each case means a refused one, such as "9600,N,9,1",
        // must leave exactly this text behind and not that of the case before. Accepted text is
        // returned as given, lower-case "e" included.
        port.setSettings(QStringLiteral("9600,N,8,1"));
        const int number = errorNumberOf([&] { port.setSettings(QString::fromLatin1(c.text)); });
        EXPECT_EQ(number, c.valid ? 0 : int(RuntimeError::InvalidPropertyValue));
        EXPECT_EQ(port.settings(), c.valid ? QString::fromLatin1(c.text) : QStringLiteral("9600,N,8,1"));
    }

    // Changed while open: applied at once, the port goes on working.
    port.setPortOpen(true);
    port.setSettings(QStringLiteral("2400,N,8,1"));
    port.output(QStringLiteral("AT\r"));
    EXPECT_EQ(modem.receive(3), QByteArray("AT\r"));
}

TEST_F(CommPortTest, ADeviceThatWentAwayIsNoticedByTheNextRead)
{
    port.setCommPort(1);
    port.setPortOpen(true);
    modem.hangUp();
    try {
        port.inBufferCount();
        FAIL() << "a hung-up device must not read as an empty line";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 8020);
    }
    // The failed count also closes the port, so the control does not go on reporting a lost device
    // as open.
    EXPECT_FALSE(port.portOpen());
}

} // namespace
} // namespace orvane
