#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// File-system services on full paths, as the original platform offered them. Failures are
// RuntimeError with the platform's numbers (53 file not found, 58 file already exists,
// 70 permission denied, 75 path/file access error, 76 path not found, 61 disk full).
// Paths may use "\" or "/" as the separator.
namespace orvane::fs {

// True when path names a file that is neither hidden nor a folder.
bool fileExists(const QString& path);
bool folderExists(const QString& path);
qint64 fileLength(const QString& path);   // 0 when missing

// A file or folder as it stands: which one it is, its size and its last change times. A
// write to a file, a file added to or taken from a folder, or another file or folder put in
// its place gives another stamp, as fine as the file system's clock: two changes within one
// tick of that clock (up to two seconds on some file systems) can give one stamp.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// Nothing when path names no file or folder.
std::optional<FileStamp> fileStamp(const QString& path);

// The names (not paths) of the files in folder that match pattern ("*.txt", "*.*" which
// also matches names without a dot, "?" one character), without regard to case, hidden
// files and folders left out, sorted by name without regard to case.
QStringList listFiles(const QString& folder, const QString& pattern);
// Whether one name matches a pattern under the same rules.
bool matchesPattern(const QString& name, const QString& pattern);

// Copies source to target, replacing the target in one step (see replaceFile).
void copyFile(const QString& source, const QString& target);
// Deletes the file; a missing file is error 53.
void deleteFile(const QString& path);
// Renames; a target that exists is error 58.
void renameFile(const QString& from, const QString& to);
// Renames from over to in one step: to names the old file or the new one, never neither.
// On a failure both files stay as they were and the error is raised.
void renameOver(const QString& from, const QString& to);
// Creates one folder level; a missing parent is error 76, a name already taken 75.
void makeFolder(const QString& path);
// The whole file's bytes.
QByteArray readFile(const QString& path);
// Writes bytes beside path and renames them over it once they are all on the disk
// (ReplacementFile): on any failure the old file is left as it was and the error is raised.
void replaceFile(const QString& path, const QByteArray& bytes);
// Removes what interrupted saves left in folder (the hidden new versions that
// ReplacementFile names) and nothing else; the number removed. A missing folder holds none.
int removeUnfinishedSaves(const QString& folder);

// A function run just before every change this layer makes on the disk: a write, a file
// created or cut, a rename, a delete, a new folder. Tests of crash safety set one that ends
// the process at a chosen change; the program sets none, and then it costs one test.
using BeforeChangeHook = void (*)();
void setBeforeChangeHook(BeforeChangeHook hook);

} // namespace orvane::fs
