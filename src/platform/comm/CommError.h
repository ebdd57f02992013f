#pragma once

#include "platform/RuntimeError.h"

namespace orvane {

// The serial control's own error numbers and texts, as the original raised them.
namespace CommError {
enum : int {
    PortOpen = 8000,           // "Operation not valid while the port is opened"
    PortInvalid = 8002,        // "Invalid port number"
    PortAlreadyOpen = 8005,    // "Port already open"
    NoOpen = 8012,             // "The device is not open"
    SetCommStateFailed = 8015, // "Could not set comm state"
    PortNotOpen = 8018,        // "Operation valid only when the port is open"
    ReadError = 8020,          // "Error reading comm device"
};

QString description(int number);
// A RuntimeError with the control's text for number (380 and the others get the
// platform's standard text).
RuntimeError error(int number);
} // namespace CommError

} // namespace orvane
