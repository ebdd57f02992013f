#include "shell/WebLinks.h"

#include "platform/host/Host.h"
#include "shell/Program.h"

namespace orvane::ApplicationRoutines {

void OpenWebPage(const QString& address)
{
    program().host().openUrl(address);
}

} // namespace orvane::ApplicationRoutines
