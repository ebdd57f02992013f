#pragma once

#include <QString>

namespace orvane::ApplicationRoutines {

// Writes the address into Temp.url in the program folder as an Internet shortcut, then
// hands the address to the desktop's handler for web addresses. Returns at once, without
// learning whether a page opened. A file error writing Temp.url goes on to the caller.
// When no handler takes the address the user is told so.
void OpenWebPage(const QString& address);

// The address of the user manual installed beside the program, as a file:// URL.
QString ManualAddress();

} // namespace orvane::ApplicationRoutines
