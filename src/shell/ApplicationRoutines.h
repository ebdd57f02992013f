#pragma once

#include <QString>
#include <QStringList>

// The data-file routines of ApplicationRoutines; those that reach windows and the desktop
// are in WebLinks.h.
namespace orvane::ApplicationRoutines {

// The files copied into the Backup mirror at every exit, in the order they are copied.
const QStringList& BackupSet();

// Copies every file of the backup set that exists into the mirror, replacing its copy.
// A file that is missing keeps its older copy. Errors are ignored file by file.
void BackupDataFiles();

// True when the three files that tell that the setup has been done all exist; each is
// asked for (and so restored from Backup when it can be).
bool SetupFilesExist();

// Replaces a Print-format text file by the given text followed by CR LF.
void WriteTextFile(const QString& name, const QString& text);

} // namespace orvane::ApplicationRoutines
