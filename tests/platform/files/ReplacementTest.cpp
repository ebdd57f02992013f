#include "FilesTestSupport.h"

#include "platform/files/FileSystem.h"
#include "platform/files/FileTable.h"

#include <QDir>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Makes every write beyond a size fail, also for root (EFBIG), for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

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
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const int error = errorOf([&] { fs::replaceFile(target(), "new\r\n"); });
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(error, RuntimeError::PermissionDenied);
    EXPECT_EQ(readBytes(target()), oldBytes());
}

TEST_F(Replacement, AMissingFolderIsError76)
{
    EXPECT_EQ(errorOf([&] { fs::replaceFile(path("nowhere/a.txt"), "x"); }), RuntimeError::PathNotFound);
    EXPECT_EQ(errorOf([&] { fs::replaceFile(target() + QStringLiteral("/a.txt"), "x"); }),
              RuntimeError::PathNotFound);
}

TEST_F(Replacement, CommitReplacesAndClosingWithoutCommitKeepsTheOldFile)
{
    files.openReplacement(1, target());
    files.write(1, {QStringLiteral("new")});
    EXPECT_EQ(readBytes(target()), oldBytes());
    files.close(1);
    EXPECT_EQ(readBytes(target()), oldBytes());

    files.openReplacement(1, target());
    files.write(1, {QStringLiteral("new"), 1});
    files.print(1, QStringLiteral("second"));
    files.commit(1);
    EXPECT_FALSE(files.isOpen(1));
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
    FileSizeLimit limit(4096);
    files.openOutput(1, path("big.txt"));
    EXPECT_EQ(errorOf([&] { files.print(1, QString::fromLatin1(large())); }), RuntimeError::DiskFull);
}
