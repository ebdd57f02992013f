#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The one layer through which the system names, tests, counts, opens, copies, renames and
// deletes its data files, and keeps the Backup mirror. A data-file name is relative to the
// program folder and begins with "/" or "\" (both mean the same): "/CustomerData.txt",
// "\SoldItems.txt", "/CompletedInvoices/1001.txt". The same name behind "/Backup" names its
// copy in the mirror.
namespace orvane::CommonDiskRoutines {

// The full path of a data-file name.
QString DataFilePath(const QString& name);

// True when the file exists; a missing file is first restored from its Backup copy.
bool FileExists(const QString& name);

// The number of records of a record file (0 when it does not exist, after the restore).
qint32 CountRecords(const QString& name, int recordLength);

// The record number an append goes to: CountRecords + 1. A file that already holds the
// most records the data files allow (32767) raises a clear error, and nothing is written.
qint32 NextRecordNumber(const QString& name, int recordLength);
constexpr qint32 MaxRecords = 32767;

void CopyDataFile(const QString& source, const QString& target);

// Deletes the file's Backup copy, then the file.
void DeleteFileAndBackup(const QString& name);

// Closes every open file, then deletes the file when it exists. The name is taken as it
// stands: it never holds wildcards (see DataFilePattern).
void DeleteDataFile(const QString& name);

// A set of files for DeleteDataFile: a folder the program names and a pattern that can only
// be written into the program's source, never built from what the user typed.
class DataFilePattern {
public:
    template <std::size_t N>
    DataFilePattern(const QString& folder, const char (&pattern)[N])
        : m_folder(folder), m_pattern(QString::fromLatin1(pattern, N - 1))
    {
    }
    const QString& folder() const { return m_folder; }
    const QString& pattern() const { return m_pattern; }

private:
    QString m_folder;
    QString m_pattern;
};

// The files of a data folder that match the pattern, sorted as fs::listFiles sorts them,
// split by whether a name can stand behind the folder's name as one file of it. A name that
// cannot (see isSafeFileName) would name another file: a "\" reads as a separator in a
// data-file name, so "old\..\..\x.txt" reaches outside the folder. Such a name is never
// opened or deleted; the listings name it as a file they cannot read.
struct DataFileListing {
    QStringList files;
    QStringList unsafe;
};
DataFileListing ListDataFiles(const DataFilePattern& files);

// Closes every open file, then deletes every file of the folder that matches the pattern
// (only the files ListDataFiles names as its own).
void DeleteDataFile(const DataFilePattern& files);

// Creates one folder level unless a folder or file of that name exists.
void MakeFolder(const QString& name);

// Whether a rewrite drops the file's Backup copy. Settings and defaults do, so that the
// mirror never holds a copy older than the file; a few files are simply written over and
// keep their copy until the next exit refreshes it.
enum class BackupCopy { Drop, Keep };

// Rewrites a whole file without ever losing it: closes every open file, opens a replacement
// on a free file number (also kept in FileNumber), lets write() fill it, renames it over the
// file, and only then deletes the Backup copy, so the mirror never holds a copy older than
// the file. When anything fails the old file and its copy stay as they were, and the error
// goes on to the caller.
void ReplaceDataFile(const QString& name, const std::function<void(int fileNumber)>& write,
                     BackupCopy copy = BackupCopy::Drop);

// As above, for a record file rewritten whole from its records' bytes.
void ReplaceDataFile(const QString& name, const QByteArray& bytes,
                     BackupCopy copy = BackupCopy::Drop);

// Removes what saves cut short by a crash left in the program folder and in the given data
// folders: only the hidden new versions that a save writes beside its file, never a data file.
void RemoveUnfinishedSaves(const QStringList& folders);
// The same for one data folder alone.
void RemoveUnfinishedSavesIn(const QString& folder);

// Sets AppFolder and BackupFolder, then copies the backup set into the mirror.
void BackupAllData();

} // namespace orvane::CommonDiskRoutines
