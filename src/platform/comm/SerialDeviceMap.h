#pragma once

#include <QString>
#include <array>
#include <optional>

namespace orvane {

// Which device file stands behind each of the serial control's port numbers 1 to 16.
//
// The standard map of the machine (SerialDeviceMap::standard()) gives every number a
// fixed device, whether that device is present or not, so a modem keeps its number
// when other devices come and go:
//
//     port  1 -  4   /dev/ttyS0   - /dev/ttyS3     built-in serial ports
//     port  5 - 10   /dev/ttyUSB0 - /dev/ttyUSB5   USB serial adapters and USB modems
//     port 11 - 16   /dev/ttyACM0 - /dev/ttyACM5   USB modems of the CDC-ACM kind
//
// A port number whose device does not exist answers "Invalid port number" when opened.
// The run options may override single ports ("3=/dev/rfcomm0"), and tests give the
// program a map of their own in which only their pseudo-terminals exist.
//
// A default-constructed map has no devices at all, so a run that was given no map never
// touches the machine's ports.
class SerialDeviceMap {
public:
    static constexpr int FirstPort = 1;
    static constexpr int LastPort = 16;

    SerialDeviceMap() = default;

    // The fixed layout above.
    static SerialDeviceMap standard();

    // Overrides as text: comma-separated "port=path" pairs, e.g. "1=/dev/pts/4,5=/dev/ttyUSB1".
    // An empty path removes the port's device. nullopt when the text is malformed or a
    // port number is outside 1 to 16.
    std::optional<SerialDeviceMap> withOverrides(const QString& text) const;

    // Empty when the port has no device (or the number is outside 1 to 16).
    QString devicePath(int port) const;
    // Ignored for a number outside 1 to 16.
    void setDevicePath(int port, const QString& path);

    bool operator==(const SerialDeviceMap&) const = default;

private:
    std::array<QString, LastPort + 1> m_paths;   // index 0 unused
};

} // namespace orvane
