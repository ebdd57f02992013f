#pragma once

#include <QFileDevice>
#include <QString>

// How a failure of the file system becomes the platform's error number. Internal to files/.
namespace orvane::files_detail {

// Paths reach us with "\" as often as "/"; on this system both mean the separator.
QString nativePath(const QString& path);
QByteArray encodedPath(const QString& path);

// True when the folder that would hold path is missing (or is not a folder).
bool parentMissing(const QString& path);

[[noreturn]] void raiseErrno(int err, const QString& path);
// For failures reported by QFileDevice, which keeps no errno: decided from the state of
// the file system and the device's error kind.
[[noreturn]] void raiseDeviceError(const QFileDevice& device, const QString& path);

// Runs the hook that tests of crash safety set (fs::setBeforeChangeHook), if any: called
// just before each change of the disk.
void beforeChange();

} // namespace orvane::files_detail
