#pragma once

#include <QString>
#include <exception>
#include <string>

namespace orvane {

// A run-time error as the original platform raised it: a number the callers test for,
// and the message the user sees. Every "on error" path is a try/catch of this type.
class RuntimeError : public std::exception {
public:
    // The numbers the program tests for or reports.
    enum Number : int {
        Overflow = 6,
        OutOfMemory = 7,
        SubscriptOutOfRange = 9,
        TypeMismatch = 13,
        InternalError = 51,
        BadFileNameOrNumber = 52,
        FileNotFound = 53,
        BadFileMode = 54,
        FileAlreadyOpen = 55,
        FileAlreadyExists = 58,
        BadRecordLength = 59,
        DiskFull = 61,
        InputPastEndOfFile = 62,
        BadRecordNumber = 63,
        TooManyFiles = 67,
        PermissionDenied = 70,
        PathFileAccessError = 75,
        PathNotFound = 76,
        InvalidPropertyValue = 380,
        CancelError = 32755,
    };

    RuntimeError(int number, QString description);
    explicit RuntimeError(int number);

    int number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

    // The platform's standard message for an error number.
    static QString standardDescription(int number);
    // What the user sees when the error leaves an event procedure unhandled:
    // "Run-time error '53':" and the description on the next line.
    QString runTimeErrorMessage() const;

private:
    int m_number;
    QString m_description;
    std::string m_what;
};

} // namespace orvane
