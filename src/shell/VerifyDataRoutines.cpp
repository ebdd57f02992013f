/*
 * Opens data files on shared file numbers and renames them. An open routine takes a free number,
 * opens the file on it, and only then stores it in FileNumber or FileNumber2, so an open that
 * throws leaves the earlier number in place. Read the number before the next open on the same
 * field replaces it.
 */
#include "shell/VerifyDataRoutines.h"

#include "customers/CustomerFile.h"

#include "platform/files/FileSystem.h"
#include "platform/files/FileTable.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"

namespace orvane::VerifyDataRoutines {

using CommonDiskRoutines::DataFilePath;

namespace {
int nextFileNumber()
{
    return dataContext().files().freeFile();
}
} // namespace

void RenameDataFile(const QString& oldName, const QString& newName)
{
    // If the rename throws, the delete is not reached and the old file stays.
    fs::renameFile(DataFilePath(oldName), DataFilePath(newName));
    CommonDiskRoutines::DeleteDataFile(oldName);
}

void OpenForInput(const QString& name)
{
    const int n = nextFileNumber();
    dataContext().files().openInput(n, DataFilePath(name));
    dataContext().FileNumber = qint16(n);
}

void OpenForOutput(const QString& name)
{
    const int n = nextFileNumber();
    dataContext().files().openOutput(n, DataFilePath(name));
    dataContext().FileNumber = qint16(n);
}

void OpenRandom(const QString& name, int recordLength)
{
    const int n = nextFileNumber();
    dataContext().files().openRandom(n, DataFilePath(name), recordLength);
    dataContext().FileNumber = qint16(n);
}

void OpenRandom2(const QString& name, int recordLength)
{
    const int n = nextFileNumber();
    dataContext().files().openRandom(n, DataFilePath(name), recordLength);
    dataContext().FileNumber2 = qint16(n);
}

void OpenCustomerFile()
{
    OpenRandom(CustomerFile::fileName(), CustomerFile::RecordLength);
}

} // namespace orvane::VerifyDataRoutines
