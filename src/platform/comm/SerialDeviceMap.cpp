/*
 * Builds and edits the table that turns a port number into a device path. Both builders store
 * through setDevicePath, whose range check guards the array.
 */
#include "platform/comm/SerialDeviceMap.h"

#include <QStringList>

namespace orvane {

SerialDeviceMap SerialDeviceMap::standard()
{
    SerialDeviceMap map;
    // Number 1 gets ttyS0 and number 4 gets ttyS3; the next loop gives 5 to 10 and 11 to 16 in the
    // same way.
    for (int i = 0; i < 4; ++i)
        map.setDevicePath(1 + i, QStringLiteral("/dev/ttyS%1").arg(i));
    for (int i = 0; i < 6; ++i) {
        map.setDevicePath(5 + i, QStringLiteral("/dev/ttyUSB%1").arg(i));
        map.setDevicePath(11 + i, QStringLiteral("/dev/ttyACM%1").arg(i));
    }
    return map;
}

std::optional<SerialDeviceMap> SerialDeviceMap::withOverrides(const QString& text) const
{
    // Edits a copy, so a bad pair late in the text yields nullopt and no half-changed map.
    SerialDeviceMap map = *this;
    const QStringList pairs = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
        // Splits at the first "=", so a path may itself hold one.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq < 0)
            return std::nullopt;
        bool ok = false;
        const int port = pair.left(eq).trimmed().toInt(&ok);
        if (!ok || port < FirstPort || port > LastPort)
            return std::nullopt;
        map.setDevicePath(port, pair.mid(eq + 1).trimmed());
    }
    return map;
}

QString SerialDeviceMap::devicePath(int port) const
{
    if (port < FirstPort || port > LastPort)
        return {};
    return m_paths[static_cast<size_t>(port)];
}

void SerialDeviceMap::setDevicePath(int port, const QString& path)
{
    if (port < FirstPort || port > LastPort)
        return;
    m_paths[static_cast<size_t>(port)] = path;
}

} // namespace orvane
