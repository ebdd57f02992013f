/*
 * Turns a serial port error number into its text and wraps both in a RuntimeError, so that port
 * failures are caught by the same handlers as other run-time errors.
 */
#include "platform/comm/CommError.h"

namespace orvane::CommError {

QString description(int number)
{
    switch (number) {
    case PortOpen: return QStringLiteral("Operation not valid while the port is opened");
    case PortInvalid: return QStringLiteral("Invalid port number");
    case PortAlreadyOpen: return QStringLiteral("Port already open");
    case NoOpen: return QStringLiteral("The device is not open");
    case SetCommStateFailed: return QStringLiteral("Could not set comm state");
    case PortNotOpen: return QStringLiteral("Operation valid only when the port is open");
    case ReadError: return QStringLiteral("Error reading comm device");
    default: return RuntimeError::standardDescription(number);
    }
}

// Returns the error without throwing it; the caller decides when to throw.
RuntimeError error(int number)
{
    return RuntimeError(number, description(number));
}

} // namespace orvane::CommError
