#pragma once

#include <QString>

// Opening data files on the shared file numbers. Every name is a data-file name
// (see CommonDiskRoutines).
namespace orvane::VerifyDataRoutines {

// Renames the file, then deletes whatever is still found under the old name (which also
// closes every open file). Renaming onto an existing file is an error.
void RenameDataFile(const QString& oldName, const QString& newName);

// FileNumber := the lowest free file number, then the file is opened on it.
void OpenForInput(const QString& name);
void OpenForOutput(const QString& name);
void OpenRandom(const QString& name, int recordLength);
// As OpenRandom, for a second record file, on FileNumber2.
void OpenRandom2(const QString& name, int recordLength);
void OpenCustomerFile();

} // namespace orvane::VerifyDataRoutines
