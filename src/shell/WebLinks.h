#pragma once

#include <QString>

namespace orvane::ApplicationRoutines {

// Opens a web page in the desktop's browser.
void OpenWebPage(const QString& address);

} // namespace orvane::ApplicationRoutines
