/*
 * Checks that replacing a file is all or nothing: after success the target holds the new bytes,
 * after a failure the old ones with no temporary file beside them. Two routes are driven, the
 * single call fs::replaceFile and the FileTable sequence openReplacement, print or write, commit.
 * Failures come from a file size limit, a read-only folder, missing folders and a small disk
 * filled up. The second fixture also checks that records and lines which do not fit leave a file's
 * length unchanged.
 */
#include "FilesTestSupport.h"

#include "platform/files/FileSystem.h"
#include "platform/files/FileTable.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Makes every write beyond a size fail, also for root (EFBIG), for as long as it lives.
class FileSizeLimit {
public:
    // RLIMIT_FSIZE counts for the whole process, so the test's own writes are limited too while
    // this object lives.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // write() return EFBIG, so this must come before the limit is lowered.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        // Just the soft limit is lowered: a process without privileges may raise that again, but
        // not a lowered hard limit.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit goes back before the handler; the other way round, a write in between could still
    // raise the deadly signal.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // Of two copies, the first destroyed would lift the limit while the other still lives.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// Each test starts from a folder holding just the old file, so its bytes and the folder listing
// tell whether a replacement took place.
class Replacement : public TempFolderTest {
protected:
    void SetUp() override { writeBytes(target(), oldBytes()); }
    QString target() const { return path("Settings.txt"); }
    static QByteArray oldBytes() { return "\"old\"\r\n"; }
    static QByteArray large() { return QByteArray(256 * 1024, 'x'); }
    // Every name in the folder, hidden ones too: a failed replacement leaves no temporary file.
    QStringList folderContents() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    FileTable files;
};

} // namespace

TEST_F(Replacement, ReplaceFileWritesTheWholeNewFile)
{
    fs::replaceFile(target(), "new\r\n");
    EXPECT_EQ(readBytes(target()), QByteArray("new\r\n"));
    EXPECT_EQ(folderContents(), QStringList{"Settings.txt"});
}

TEST_F(Replacement, AFailedWriteLeavesTheOldFile)
{
    int error = 0;
    {
        // The inner block lifts the limit before the checks below run.
        FileSizeLimit limit(4096);
        error = errorOf([&] { fs::replaceFile(target(), large()); });
    }
    EXPECT_NE(error, 0);
    EXPECT_EQ(readBytes(target()), oldBytes());
    EXPECT_EQ(folderContents(), QStringList{"Settings.txt"});
}

TEST_F(Replacement, AReadOnlyFolderLeavesTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    // Making or renaming an entry needs write permission on the folder, whatever the target's own
    // bits say. The execute bit stays so that paths inside still resolve.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const int error = errorOf([&] { fs::replaceFile(target(), "new\r\n"); });
    // Write permission returns before the checks, as deleting the folder's contents at cleanup
    // needs it.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(error, RuntimeError::PermissionDenied);
    EXPECT_EQ(readBytes(target()), oldBytes());
}

TEST_F(Replacement, AMissingFolderIsError76)
{
    EXPECT_EQ(errorOf([&] { fs::replaceFile(path("nowhere/a.txt"), "x"); }), RuntimeError::PathNotFound);
    // Here a file stands where a folder is needed. The system reports ENOTDIR instead of ENOENT,
    // and both must become the same error.
    EXPECT_EQ(errorOf([&] { fs::replaceFile(target() + QStringLiteral("/a.txt"), "x"); }),
              RuntimeError::PathNotFound);
}

TEST_F(Replacement, CommitReplacesAndClosingWithoutCommitKeepsTheOldFile)
{
    files.openReplacement(1, target());
    files.write(1, {QStringLiteral("new")});
    EXPECT_EQ(readBytes(target()), oldBytes());
    // Without commit, close throws the written text away.
    files.close(1);
    EXPECT_EQ(readBytes(target()), oldBytes());

    files.openReplacement(1, target());
    files.write(1, {QStringLiteral("new"), 1});
    files.print(1, QStringLiteral("second"));
    files.commit(1);
    EXPECT_FALSE(files.isOpen(1));
    // write quotes text and parts items with a comma, print puts the line down as it is, and both
    // end it with CR LF.
    EXPECT_EQ(readBytes(target()), QByteArray("\"new\",1\r\nsecond\r\n"));
    EXPECT_EQ(folderContents(), QStringList{"Settings.txt"});
}

TEST_F(Replacement, AFailedCommitLeavesTheOldFileAndFreesTheNumber)
{
    // A large line fails as it is written; a short one only when the buffer is flushed.
    for (const QByteArray& text : {large(), QByteArray("a line longer than the limit")}) {
        SCOPED_TRACE(text.size());
        int error = 0;
        {
            FileSizeLimit limit(8);
            files.openReplacement(1, target());
            error = errorOf([&] {
                files.print(1, QString::fromLatin1(text));
                files.commit(1);
            });
            // When print throws, commit is skipped; closeAll leaves number 1 free for the next
            // round either way.
            files.closeAll();
        }
        EXPECT_NE(error, 0);
        EXPECT_FALSE(files.isOpen(1));
        EXPECT_EQ(readBytes(target()), oldBytes());
        EXPECT_EQ(folderContents(), QStringList{"Settings.txt"});
    }
}

TEST_F(Replacement, AFullDiskOnPrintIsError61)
{
    // No disk is full here: EFBIG from the limit must come out as the same error as a lack of
    // space.
    FileSizeLimit limit(4096);
    files.openOutput(1, path("big.txt"));
    EXPECT_EQ(errorOf([&] { files.print(1, QString::fromLatin1(large())); }), RuntimeError::DiskFull);
}

// ---- On a real full disk -----------------------------------------------------------------

namespace {

// Runs on a real small disk and skips, giving the reason, where none can be mounted.
class FullDisk : public TempFolderTest {
protected:
    void SetUp() override
    {
        disk = std::make_unique<SmallDisk>(m_dir.path());
        if (!disk->mounted())
            GTEST_SKIP() << disk->why().toStdString();
        writeBytes(path("Settings.txt"), oldBytes());
        writeBytes(path("Backup.txt"), oldBytes());
    }
    // TearDown runs before the members are destroyed, so the disk goes while the file table still
    // exists; tests should have closed their numbers by then.
    void TearDown() override { disk.reset(); }
    static QByteArray oldBytes() { return QByteArray(656, 'o'); }
    // The folder's files other than the filler: what a failed write may have left.
    QStringList leftovers() const
    {
        QStringList names = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeOne(QStringLiteral(".filler"));
        return names;
    }
    std::unique_ptr<SmallDisk> disk;
    FileTable files;
};

} // namespace

TEST_F(FullDisk, WholeFileWritesFailWithError61AndKeepTheOldFile)
{
    // Filled after SetUp wrote both files, so the old contents already have their room.
    disk->fill();
    const std::function<void()> writes[] = {
        [&] { fs::replaceFile(path("Settings.txt"), QByteArray(656, 'n')); },
        [&] { fs::copyFile(path("Backup.txt"), path("Settings.txt")); },
        [&] {
            files.openReplacement(1, path("Settings.txt"));
            files.print(1, QStringLiteral("new"));
            files.commit(1);
        },
    };
    for (const auto& write : writes) {
        try {
            write();
            ADD_FAILURE() << "a write on a full disk reported success";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), RuntimeError::DiskFull);
            // The message must name the target, not a temporary file.
            EXPECT_TRUE(e.description().contains(path("Settings.txt"))) << e.description().toStdString();
        }
        EXPECT_FALSE(files.isOpen(1));
        EXPECT_EQ(readBytes(path("Settings.txt")), oldBytes());
        EXPECT_EQ(leftovers(), QStringList({"Backup.txt", "Settings.txt"}));
    }
    disk->room();
    fs::replaceFile(path("Settings.txt"), "new\r\n");
    EXPECT_EQ(readBytes(path("Settings.txt")), QByteArray("new\r\n"));
}

TEST_F(FullDisk, ARecordOrLineThatDoesNotFitLeavesTheFileAsLongAsItWas)
{
    // 13 records of 300 bytes: more than half of a 14th still fits in the last page.
    const int length = 300;
    // 3900 bytes leave 196 free in a 4096-byte page, so record 14 is partly written before the
    // disk refuses, and that part must be cut off again.
    const QByteArray records(13 * length, 'r');
    writeBytes(path("Records.txt"), records);
    writeBytes(path("Lines.txt"), QByteArray(4000, 'l'));
    disk->fill();
    files.openRandom(1, path("Records.txt"), length);
    EXPECT_EQ(errorOf([&] { files.put(1, 14, QByteArray(length, 'n')); }), RuntimeError::DiskFull);
    // Record 20 would start at byte 5700, beyond the end, so a gap must not remain either.
    EXPECT_EQ(errorOf([&] { files.put(1, 20, QByteArray(length, 'n')); }), RuntimeError::DiskFull);
    // Several records in one write: none of them stays, not even the part that fitted.
    EXPECT_EQ(errorOf([&] { files.putRecords(1, 14, QByteArray(3 * length, 'n')); }), RuntimeError::DiskFull);
    EXPECT_EQ(files.lengthOf(1), records.size());
    files.put(1, 13, QByteArray(length, 'u'));   // in place: no room needed
    files.close(1);
    EXPECT_EQ(readBytes(path("Records.txt")), records.left(12 * length) + QByteArray(length, 'u'));

    files.openAppend(1, path("Lines.txt"));
    // 4000 bytes leave 96 in the page, too few for 200 characters and a line end.
    EXPECT_EQ(errorOf([&] { files.print(1, QString(200, u'n')); }), RuntimeError::DiskFull);
    files.close(1);
    EXPECT_EQ(readBytes(path("Lines.txt")), QByteArray(4000, 'l'));
}
