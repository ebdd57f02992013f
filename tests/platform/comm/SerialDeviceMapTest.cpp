/*
 * Checks how port numbers are turned into device paths: by the fixed standard layout, by an empty
 * map, and by a text of overrides applied to either. An empty path means that a port has no
 * device.
 */
#include "platform/comm/SerialDeviceMap.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(SerialDeviceMap, StandardLayoutGivesEveryPortAFixedDevice)
{
    const SerialDeviceMap map = SerialDeviceMap::standard();
    // The cases sit at the edges of the three blocks: port 4 is ttyS3, port 5 starts again at
    // ttyUSB0, and port 11 at ttyACM0.
    const std::pair<int, const char*> cases[] = {
        {1, "/dev/ttyS0"},   {4, "/dev/ttyS3"},    {5, "/dev/ttyUSB0"},
        {10, "/dev/ttyUSB5"}, {11, "/dev/ttyACM0"}, {16, "/dev/ttyACM5"},
    };
    for (const auto& [port, path] : cases)
        EXPECT_EQ(map.devicePath(port), QString::fromLatin1(path)) << port;
    EXPECT_TRUE(map.devicePath(0).isEmpty());
    EXPECT_TRUE(map.devicePath(17).isEmpty());
}

TEST(SerialDeviceMap, DefaultMapHasNoDevices)
{
    const SerialDeviceMap map;
    for (int port = SerialDeviceMap::FirstPort; port <= SerialDeviceMap::LastPort; ++port)
        EXPECT_TRUE(map.devicePath(port).isEmpty()) << port;
}

TEST(SerialDeviceMap, OverridesReplaceOrRemoveSinglePorts)
{
    // The blank before "5=" is tolerated, and its empty path removes the device.
    const auto map = SerialDeviceMap::standard().withOverrides(
        QStringLiteral("1=/dev/pts/4, 5=,16=/dev/rfcomm0"));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->devicePath(1), QStringLiteral("/dev/pts/4"));
    EXPECT_TRUE(map->devicePath(5).isEmpty());
    EXPECT_EQ(map->devicePath(16), QStringLiteral("/dev/rfcomm0"));
    EXPECT_EQ(map->devicePath(2), QStringLiteral("/dev/ttyS1"));

    // An entry without "=", or with a bad number, yields no map at all.
    for (const char* bad : {"1", "0=/dev/x", "17=/dev/x", "a=/dev/x"})
        EXPECT_FALSE(SerialDeviceMap().withOverrides(QString::fromLatin1(bad))) << bad;
}

} // namespace
} // namespace orvane
