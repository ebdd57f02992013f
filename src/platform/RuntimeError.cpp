/*
 * Builds the error object that carries a number, its description and a ready-made text for what().
 * A caller may give its own description or let the number select the standard one, and both ways
 * end in the same constructor.
 */
#include "platform/RuntimeError.h"

namespace orvane {

// m_what is built from the member because the parameter has already been moved from; this relies
// on m_description being declared before m_what. Number 53 with its standard text gives "53: File
// not found". Storing the string keeps the pointer returned by what() valid as long as the object
// lives.
RuntimeError::RuntimeError(int number, QString description)
    : m_number(number), m_description(std::move(description)),
      m_what(QStringLiteral("%1: %2").arg(number).arg(m_description).toStdString())
{
}

RuntimeError::RuntimeError(int number) : RuntimeError(number, standardDescription(number)) {}

QString RuntimeError::runTimeErrorMessage() const
{
    // The number is filled in first, so a percent sign in the description is not taken for a
    // placeholder.
    return QStringLiteral("Run-time error '%1':\n%2").arg(m_number).arg(m_description);
}

QString RuntimeError::standardDescription(int number)
{
    switch (number) {
    case Overflow: return QStringLiteral("Overflow");
    case OutOfMemory: return QStringLiteral("Out of memory");
    case SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case TypeMismatch: return QStringLiteral("Type mismatch");
    case InternalError: return QStringLiteral("Internal error");
    case BadFileNameOrNumber: return QStringLiteral("Bad file name or number");
    case FileNotFound: return QStringLiteral("File not found");
    case BadFileMode: return QStringLiteral("Bad file mode");
    case FileAlreadyOpen: return QStringLiteral("File already open");
    case FileAlreadyExists: return QStringLiteral("File already exists");
    case BadRecordLength: return QStringLiteral("Bad record length");
    case DiskFull: return QStringLiteral("Disk full");
    case InputPastEndOfFile: return QStringLiteral("Input past end of file");
    case BadRecordNumber: return QStringLiteral("Bad record number");
    case TooManyFiles: return QStringLiteral("Too many files");
    case PermissionDenied: return QStringLiteral("Permission denied");
    case PathFileAccessError: return QStringLiteral("Path/File access error");
    case PathNotFound: return QStringLiteral("Path not found");
    case InvalidPropertyValue: return QStringLiteral("Invalid property value");
    case CancelError: return QStringLiteral("Cancel was selected.");
    // Any number not listed above, such as 8002, ends here, so a description is always returned.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

} // namespace orvane
