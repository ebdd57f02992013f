/*
 * Turns data-file names into full paths below the program folder and does the file work on them. A
 * missing file comes back from its Backup copy whenever FileExists is asked, so deletes and
 * rewrites have to deal with the copy too, or old data could return. Deletes and rewrites first
 * close every file of the shared FileTable, so no caller may count on a file number staying open
 * across them.
 */
#include "shell/CommonDiskRoutines.h"

#include "platform/RuntimeError.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FileTable.h"
#include "platform/files/SafeName.h"
#include "shell/ApplicationRoutines.h"
#include "shell/DataContext.h"

#include <cmath>

namespace orvane::CommonDiskRoutines {

namespace {
const QString kBackup = QStringLiteral("/Backup");

QString backupName(const QString& name) { return kBackup + name; }
} // namespace

// The parts are simply joined, so the name must bring its own leading separator: "\SoldItems.txt"
// gives the folder followed by "/SoldItems.txt".
QString DataFilePath(const QString& name)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return dataContext().folder() + relative;
}

bool FileExists(const QString& name)
{
    const QString path = DataFilePath(name);
    if (fs::fileExists(path))
        return true;
    const QString copy = DataFilePath(backupName(name));
    if (!fs::fileExists(copy))
        return false;
    fs::copyFile(copy, path);
    return true;
}

qint32 CountRecords(const QString& name, int recordLength)
{
    if (!FileExists(name))
        return 0;
    // With 100-byte records, 250 bytes give 2.5 and count as 2, while 350 give 3.5 and count as 4,
    // so a partial record at the end may or may not count. The record length must not be zero.
    const double records = double(fs::fileLength(DataFilePath(name))) / double(recordLength);
    // Halfway goes to the even neighbour (the default rounding mode).
    return qint32(std::nearbyint(records));
}

qint32 NextRecordNumber(const QString& name, int recordLength)
{
    const qint32 count = CountRecords(name, recordLength);
    // A count of 32766 still passes and yields 32767, the last number handed out.
    if (count >= MaxRecords) {
        throw RuntimeError(RuntimeError::Overflow,
                           QStringLiteral("The file %1 already holds %2 records, the most it can "
                                          "hold. Nothing was added to it.")
                               .arg(name.mid(1), QString::number(MaxRecords)));
    }
    return count + 1;
}

void CopyDataFile(const QString& source, const QString& target)
{
    fs::copyFile(DataFilePath(source), DataFilePath(target));
}

void DeleteFileAndBackup(const QString& name)
{
    // The copy goes first: if the file went first and deleting the copy then failed, the next
    // FileExists would bring the file back.
    DeleteDataFile(backupName(name));
    DeleteDataFile(name);
}

void DeleteDataFile(const QString& name)
{
    dataContext().files().closeAll();
    const QString path = DataFilePath(name);
    if (fs::fileExists(path))
        fs::deleteFile(path);
}

DataFileListing ListDataFiles(const DataFilePattern& files)
{
    DataFileListing listing;
    for (QString& file : fs::listFiles(DataFilePath(files.folder()), files.pattern()))
        (isSafeFileName(file) ? listing.files : listing.unsafe) << std::move(file);
    return listing;
}

void DeleteDataFile(const DataFilePattern& files)
{
    dataContext().files().closeAll();
    // Naming the member directly in the loop keeps the temporary listing alive until the loop
    // ends.
    for (const QString& file : ListDataFiles(files).files)
        fs::deleteFile(DataFilePath(files.folder() + QLatin1Char('/') + file));
}

void MakeFolder(const QString& name)
{
    const QString path = DataFilePath(name);
    if (fs::folderExists(path) || fs::fileExists(path))
        return;
    fs::makeFolder(path);
}

void ReplaceDataFile(const QString& name, const std::function<void(int fileNumber)>& write,
                     BackupCopy copy)
{
    FileTable& files = dataContext().files();
    files.closeAll();
    const int number = files.freeFile();
    dataContext().FileNumber = qint16(number);
    files.openReplacement(number, DataFilePath(name));
    try {
        write(number);
        files.commit(number);   // also frees the number, whether or not it succeeds
    } catch (...) {
        // A failed write leaves the number open, but a failed commit has already freed it, hence
        // the test.
        if (files.isOpen(number))
            files.close(number);   // the replacement is discarded; the old file stays
        throw;
    }
    if (copy == BackupCopy::Drop)
        DeleteDataFile(backupName(name));
}

void ReplaceDataFile(const QString& name, const QByteArray& bytes, BackupCopy copy)
{
    // This form takes no file number, so FileNumber keeps its earlier value.
    dataContext().files().closeAll();
    fs::replaceFile(DataFilePath(name), bytes);
    if (copy == BackupCopy::Drop)
        DeleteDataFile(backupName(name));
}

void RemoveUnfinishedSaves(const QStringList& folders)
{
    fs::removeUnfinishedSaves(dataContext().folder());
    for (const QString& folder : folders)
        RemoveUnfinishedSavesIn(folder);
}

void RemoveUnfinishedSavesIn(const QString& folder)
{
    fs::removeUnfinishedSaves(DataFilePath(folder));
}

void BackupAllData()
{
    // Both paths end in a slash because the backup set's names have none, and both must be set
    // before BackupDataFiles reads them.
    dataContext().AppFolder = dataContext().folder() + QLatin1Char('/');
    dataContext().BackupFolder = dataContext().folder() + QStringLiteral("/Backup/");
    ApplicationRoutines::BackupDataFiles();
}

} // namespace orvane::CommonDiskRoutines
