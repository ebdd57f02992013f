#pragma once

#include <QString>
#include <QStringList>

namespace orvane::ApplicationRoutines {

// The files copied into the Backup mirror at every exit, in the order they are copied.
const QStringList& BackupSet();

// Copies every file of the backup set that exists into the mirror, replacing its copy.
// A file that is missing keeps its older copy. Errors are ignored file by file.
void BackupDataFiles();

// Replaces a Print-format text file by the given text followed by CR LF.
void WriteTextFile(const QString& name, const QString& text);

} // namespace orvane::ApplicationRoutines
