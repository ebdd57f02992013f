#pragma once

#include "platform/comm/CommError.h"
#include "platform/comm/SerialDeviceMap.h"

#include <QByteArray>
#include <QSerialPort>
#include <QString>
#include <optional>

namespace orvane {

// The polling serial-port control: the only way the program reaches a serial port.
// Properties follow the original control (CommPort, Settings, PortOpen, Output,
// InBufferCount, Input, InputLen, Handshaking, ...). Nothing is event-driven: every
// read of InBufferCount or Input first takes in whatever the device has received, so
// the control works without an event loop.
//
// Text goes both ways as Latin-1 bytes (a modem speaks ASCII); a character Latin-1
// cannot hold is sent as "?".
//
// Errors are RuntimeError with the control's numbers (see CommError.h):
//   setCommPort outside 1..16 or opening a port without a device     8002
//   opening a port that this or another program holds                8005
//   setCommPort while the port is open                               8000
//   closing a port that is not open                                  8012
//   settings the device refuses                                      8015
//   Output, Input, InBufferCount on a closed port                    8018
//   malformed Settings text, InBufferCount set to anything but 0     380
class CommPort {
public:
    enum class Handshaking { None = 0, XonXoff = 1, RtsCts = 2, XonXoffRtsCts = 3 };

    explicit CommPort(SerialDeviceMap devices = {});
    ~CommPort();
    CommPort(const CommPort&) = delete;
    CommPort& operator=(const CommPort&) = delete;

    const SerialDeviceMap& devices() const { return m_devices; }
    // Only while closed; an open port keeps its device.
    void setDevices(SerialDeviceMap devices);

    // CommPort: 1 to 16, 1 at first.
    int commPort() const { return m_commPort; }
    void setCommPort(int port);

    // Settings: "baud,parity,data bits,stop bits", e.g. "9600,N,8,1". Parity is one of
    // N, E, O, M, S; data bits 5 to 8; stop bits 1, 1.5 or 2. Applied at once when open.
    QString settings() const { return m_settings; }
    void setSettings(const QString& text);

    Handshaking handshaking() const { return m_handshaking; }
    void setHandshaking(Handshaking handshaking);

    // The buffer sizes are kept for the program to read back; the device's own queues
    // and ours grow as needed.
    int inBufferSize() const { return m_inBufferSize; }
    void setInBufferSize(int bytes);
    int outBufferSize() const { return m_outBufferSize; }
    void setOutBufferSize(int bytes);

    // DTREnable and RTSEnable: the lines raised while the port is open (both on at first).
    bool dtrEnable() const { return m_dtrEnable; }
    void setDTREnable(bool on);
    bool rtsEnable() const { return m_rtsEnable; }
    void setRTSEnable(bool on);

    // PortOpen: true opens the device of commPort(), false closes it.
    bool portOpen() const;
    void setPortOpen(bool open);

    // Output = text: sends the text's bytes and waits (briefly) until the device took them.
    void output(const QString& text);

    // InBufferCount: bytes received and not yet read. Setting it to 0 throws away all
    // that was received, also what the device still holds.
    int inBufferCount();
    void setInBufferCount(int count);

    // InputLen: how many characters input() takes; 0 (the default) takes all.
    int inputLen() const { return m_inputLen; }
    void setInputLen(int count);

    // Input: returns and removes the waiting characters (at most inputLen()).
    QString input();

private:
    struct LineSettings {
        qint32 baud = 9600;
        QSerialPort::Parity parity = QSerialPort::NoParity;
        QSerialPort::DataBits dataBits = QSerialPort::Data8;
        QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    };
    static std::optional<LineSettings> parseSettings(const QString& text);

    void open();
    void close();
    void requireOpen() const;
    void applyLineSettings();
    void applyHandshaking();
    void applyControlLines();
    // Moves what the device has received into m_received without waiting.
    void takeIn();

    SerialDeviceMap m_devices;
    int m_commPort = 1;
    QString m_settings = QStringLiteral("9600,N,8,1");
    LineSettings m_line;
    Handshaking m_handshaking = Handshaking::None;
    int m_inBufferSize = 1024;
    int m_outBufferSize = 512;
    bool m_dtrEnable = true;
    bool m_rtsEnable = true;
    int m_inputLen = 0;
    QSerialPort m_port;
    QByteArray m_received;
};

} // namespace orvane
