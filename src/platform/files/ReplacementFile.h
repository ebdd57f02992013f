#pragma once

#include <QByteArray>
#include <QString>

namespace orvane {

// The new version of a whole file, written beside it and renamed over it only once every
// byte has reached the disk: until then the old file stays exactly as it was, and a failure
// (a full disk, a write beyond the file-size limit) leaves nothing behind and is raised as
// RuntimeError with the file's path (61 for a full disk).
//
// The file in the making is hidden and named after its target, ".CustomerData.txt.saving-"
// and six letters or digits, so that the program's listings never take it for a data file
// and what an interrupted save left is told apart from every other file.
class ReplacementFile {
public:
    explicit ReplacementFile(const QString& path);
    // Discards the new version unless it was committed.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    void write(const char* data, qint64 size);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }
    qint64 size() const { return m_size; }

    // Writes out what is held, syncs it to the disk and renames it over the path. On any
    // failure the new version is removed, the old file is untouched and the error raised.
    void commit();

    // Whether a file name is one that a save in progress gives its new version.
    static bool isUnfinishedSave(const QString& fileName);

private:
    void writeOut();
    void discard() noexcept;

    QString m_path;
    QByteArray m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    QByteArray m_pending;
    qint64 m_size = 0;
};

} // namespace orvane
