/*
 * Drives one serial port through QSerialPort and reports failures as RuntimeErrors with the
 * numbers of CommError. Settings can be made while the port is closed; they are stored and applied
 * by open(), and most changes to an open port reach the device at once. Incoming bytes are
 * gathered in m_received by takeIn(), which runs when the caller asks for the count, the input or
 * a clearing, and input() hands them out from the front. Device errors are cleared after each
 * step, because later checks read the same error state.
 */
#include "platform/comm/CommPort.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStringList>

namespace orvane {

namespace {

// How long output() waits for the device to take the bytes: a modem command at 9600
// bits per second takes a few milliseconds, a stuck device must not freeze the program.
constexpr int WriteTimeoutMs = 2000;

// Being noreturn, it can end a case in open() without a break, and a check can call it without a
// return.
[[noreturn]] void raise(int number)
{
    throw CommError::error(number);
}

} // namespace

CommPort::CommPort(SerialDeviceMap devices) : m_devices(std::move(devices)) {}

CommPort::~CommPort()
{
    // Closes the device directly, since close() raises an error when the port is not open, and a
    // destructor must not throw.
    if (m_port.isOpen())
        m_port.close();
}

void CommPort::setDevices(SerialDeviceMap devices)
{
    // The map may not change under an open port, which was opened through a path taken from it.
    if (portOpen())
        raise(CommError::PortOpen);
    m_devices = std::move(devices);
}

void CommPort::setCommPort(int port)
{
    // The range is checked first, so a number out of range gives PortInvalid even while a port is
    // open.
    if (port < SerialDeviceMap::FirstPort || port > SerialDeviceMap::LastPort)
        raise(CommError::PortInvalid);
    if (portOpen())
        raise(CommError::PortOpen);
    m_commPort = port;
}

// Reads baud, parity, data bits and stop bits, in that order: "9600,N,8,1" gives 9600, NoParity, 8
// and OneStop. Spaces around a part and lower-case parity letters are accepted. A text with a
// missing, extra or unknown part gives nullopt as a whole.
std::optional<CommPort::LineSettings> CommPort::parseSettings(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    LineSettings s;
    bool ok = false;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0)
        return std::nullopt;

    const QString parity = parts[1].trimmed().toUpper();
    if (parity == QLatin1String("N")) s.parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("E")) s.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("O")) s.parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("M")) s.parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("S")) s.parity = QSerialPort::SpaceParity;
    else return std::nullopt;

    const int dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || dataBits < 5 || dataBits > 8)
        return std::nullopt;
    // The cast holds because the DataBits values of Qt equal the number of bits, and 5 to 8 was
    // checked above.
    s.dataBits = static_cast<QSerialPort::DataBits>(dataBits);

    const QString stop = parts[3].trimmed();
    if (stop == QLatin1String("1")) s.stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5")) s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2")) s.stopBits = QSerialPort::TwoStop;
    else return std::nullopt;
    return s;
}

void CommPort::setSettings(const QString& text)
{
    const std::optional<LineSettings> parsed = parseSettings(text);
    if (!parsed)
        raise(RuntimeError::InvalidPropertyValue);
    // Kept so that m_line can go back when an open device refuses the new values. m_settings is
    // set last, so it keeps the old text in that case.
    const LineSettings previous = m_line;
    m_line = *parsed;
    if (portOpen()) {
        try {
            applyLineSettings();
        } catch (const RuntimeError&) {
            m_line = previous;
            throw;
        }
    }
    m_settings = text;
}

// On a closed port the value is just stored, and open() applies it.
void CommPort::setHandshaking(Handshaking handshaking)
{
    m_handshaking = handshaking;
    if (portOpen())
        applyHandshaking();
}

void CommPort::setInBufferSize(int bytes)
{
    if (bytes <= 0)
        raise(RuntimeError::InvalidPropertyValue);
    m_inBufferSize = bytes;
}

void CommPort::setOutBufferSize(int bytes)
{
    if (bytes <= 0)
        raise(RuntimeError::InvalidPropertyValue);
    m_outBufferSize = bytes;
}

void CommPort::setDTREnable(bool on)
{
    m_dtrEnable = on;
    if (portOpen())
        applyControlLines();
}

void CommPort::setRTSEnable(bool on)
{
    m_rtsEnable = on;
    if (portOpen())
        applyControlLines();
}

bool CommPort::portOpen() const
{
    return m_port.isOpen();
}

void CommPort::setPortOpen(bool open)
{
    if (open)
        this->open();
    else
        close();
}

void CommPort::open()
{
    if (portOpen())
        raise(CommError::PortAlreadyOpen);
    const QString path = m_devices.devicePath(m_commPort);
    // An empty path means the map has no device for this number. A path that no longer exists, as
    // after unplugging, gives the same error.
    if (path.isEmpty() || !QFileInfo::exists(path))
        raise(CommError::PortInvalid);

    m_port.setPortName(path);
    if (!m_port.open(QIODevice::ReadWrite)) {
        // Read before clearError(), which resets it.
        const QSerialPort::SerialPortError failure = m_port.error();
        m_port.clearError();
        switch (failure) {
        case QSerialPort::DeviceNotFoundError:
            raise(CommError::PortInvalid);
        case QSerialPort::PermissionError:
        case QSerialPort::OpenError:
            // Held by another program (its lock file or exclusive mode) or not ours to use.
            raise(CommError::PortAlreadyOpen);
        default:
            raise(CommError::SetCommStateFailed);
        }
    }
    // A device that refuses the settings is closed again, so a failed open() does not leave the
    // port half set up.
    try {
        applyLineSettings();
        applyHandshaking();
    } catch (const RuntimeError&) {
        m_port.close();
        throw;
    }
    // Comes after the handshaking, because it asks the device which flow control is in force.
    applyControlLines();
    // takeIn() can close the port with bytes still in m_received; they must not appear as input of
    // the new connection.
    m_received.clear();
}

void CommPort::close()
{
    if (!portOpen())
        raise(CommError::NoOpen);
    m_port.close();
    m_port.clearError();
    m_received.clear();
}

void CommPort::requireOpen() const
{
    if (!portOpen())
        raise(CommError::PortNotOpen);
}

void CommPort::applyLineSettings()
{
    // Stops at the first setting the device refuses; the ones before it have already been applied.
    const bool ok = m_port.setBaudRate(m_line.baud) && m_port.setParity(m_line.parity)
        && m_port.setDataBits(m_line.dataBits) && m_port.setStopBits(m_line.stopBits);
    if (!ok) {
        m_port.clearError();
        raise(CommError::SetCommStateFailed);
    }
}

void CommPort::applyHandshaking()
{
    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
    switch (m_handshaking) {
    case Handshaking::None: flow = QSerialPort::NoFlowControl; break;
    case Handshaking::XonXoff: flow = QSerialPort::SoftwareControl; break;
    // The device offers one kind at a time; hardware flow control is the stronger.
    case Handshaking::RtsCts:
    case Handshaking::XonXoffRtsCts: flow = QSerialPort::HardwareControl; break;
    }
    if (!m_port.setFlowControl(flow)) {
        m_port.clearError();
        raise(CommError::SetCommStateFailed);
    }
}

void CommPort::applyControlLines()
{
    // Pseudo-terminals and some adapters have no modem lines; that is no reason to fail.
    m_port.setDataTerminalReady(m_dtrEnable);
    // Under hardware flow control the driver runs the RTS line itself, and Qt refuses to set it by
    // hand.
    if (m_port.flowControl() != QSerialPort::HardwareControl)
        m_port.setRequestToSend(m_rtsEnable);
    m_port.clearError();
}

void CommPort::output(const QString& text)
{
    requireOpen();
    // One byte per character, matching fromLatin1 in input(), so byte values 0 to 255 pass
    // unchanged both ways.
    const QByteArray bytes = text.toLatin1();
    if (m_port.write(bytes) != bytes.size()) {
        m_port.clearError();
        raise(CommError::NoOpen);
    }
    m_port.flush();
    // One deadline for the whole text: each wait gets the time still left, so several partial
    // writes together stay within the limit.
    const QDeadlineTimer deadline(WriteTimeoutMs);
    while (m_port.bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!m_port.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            break;
    }
    // A lost device closes the port and raises an error. Running out of time does not: the call
    // returns, and the rest stays in the port's write queue.
    if (m_port.error() == QSerialPort::ResourceError) {
        m_port.close();
        m_port.clearError();
        raise(CommError::NoOpen);
    }
    m_port.clearError();
}

void CommPort::takeIn()
{
    // A zero wait only takes in what the device already holds; the loop stops at the
    // first poll that finds nothing new.
    while (m_port.waitForReadyRead(0)) {
    }
    m_received += m_port.readAll();
    // A hung-up line reads as end of file, which the serial port reports as a read error.
    if (m_port.error() == QSerialPort::ResourceError || m_port.error() == QSerialPort::ReadError) {
        // The device went away (a USB modem pulled out, the line hung up); the port is
        // closed, as a port the program cannot use any more.
        m_port.close();
        m_port.clearError();
        raise(CommError::ReadError);
    }
    // The last poll normally ends in a timeout, which Qt records as an error; it is cleared so
    // that it is not mistaken for a failure later.
    m_port.clearError();
}

int CommPort::inBufferCount()
{
    requireOpen();
    takeIn();
    // Counts earlier bytes not yet fetched together with those just taken in.
    return static_cast<int>(m_received.size());
}

void CommPort::setInBufferCount(int count)
{
    // The count can be set to 0 alone, which means throwing away what has arrived.
    if (count != 0)
        raise(RuntimeError::InvalidPropertyValue);
    requireOpen();
    // Polled first, so that a lost device is reported here too; then both the device's buffer and
    // the gathered bytes are emptied.
    takeIn();
    m_port.clear(QSerialPort::Input);
    m_port.clearError();
    m_received.clear();
}

void CommPort::setInputLen(int count)
{
    if (count < 0)
        raise(RuntimeError::InvalidPropertyValue);
    m_inputLen = count;
}

QString CommPort::input()
{
    requireOpen();
    takeIn();
    // A length of 0 takes everything. With a length of 1 and "OK" waiting, this call returns "O"
    // and the next one "K". With nothing waiting the result is an empty text, not an error.
    const qsizetype take = m_inputLen == 0 ? m_received.size()
                                           : std::min<qsizetype>(m_inputLen, m_received.size());
    const QString text = QString::fromLatin1(m_received.left(take));
    m_received.remove(0, take);
    return text;
}

} // namespace orvane
