/*
 * Checks the file functions against a real temporary folder: wildcard matching, listing, existence
 * and length, then copying, renaming, deleting and making folders. Matching and sorting ignore
 * case, while looking up a single path does not. The fixture gives each test the same small set of
 * files, and failures are compared by error number, along with what the failed call left on disk.
 */
#include "FilesTestSupport.h"

#include "platform/files/FileSystem.h"

#include <QDir>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvane;
using namespace orvane::test;

TEST(MatchesPattern, FollowsTheOriginalsWildcards)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // "*.*" also takes a name without a dot, and "Backup.*" takes plain "Backup" but not
    // "Backup1". A "?" stands for exactly one character, so "100?.txt" refuses both "100.txt" and
    // "10012.txt". The whole name must be used up: "abcb" fails "a*b*c" because nothing may follow
    // the final "c".
    const Case cases[] = {
        {"Invoice.txt", "*.txt", true},
        {"INVOICE.TXT", "*.txt", true},
        {"invoice.txt.bak", "*.txt", false},
        {"notes.text", "*.txt", false},
        {"a.b.txt", "*.txt", true},
        {"noext", "*.*", true},
        {"with.dot", "*.*", true},
        {"Backup", "Backup.*", true},
        {"Backup1", "Backup.*", false},
        {"1001.txt", "100?.txt", true},
        {"100.txt", "100?.txt", false},
        {"10012.txt", "100?.txt", false},
        {"anything", "*", true},
        {"", "*", true},
        {"abc", "a*b*c", true},
        {"abxc", "a*b*c", true},
        {"abcb", "a*b*c", false},
        {"CustomerData.txt", "customerdata.txt", true},
        {"\xc3\x89t\xc3\xa9.txt", "\xc3\xa9T\xc3\x89.TXT", true},   // case folding beyond ASCII
    };
    for (const Case& c : cases)
        EXPECT_EQ(fs::matchesPattern(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.matches)
            << c.name << " ~ " << c.pattern;
}

namespace {

class FileSystem : public TempFolderTest {
protected:
    void SetUp() override
    {
        // Each file holds its own name as content, so a test can tell which file ended up where.
        // "B.txt" and "b.TXT" are two files only on a file system that distinguishes case.
        for (const char* name : {"b.TXT", "a.txt", "C.txt", ".hidden.txt", "noext", "B.txt"})
            writeBytes(path(QString::fromLatin1(name)), name);
        // A folder whose name matches "*.txt", to show that listings and file checks go by the
        // kind of entry and not by its name.
        QDir(m_dir.path()).mkdir(QStringLiteral("d.txt"));
    }
};

} // namespace

TEST_F(FileSystem, ListsMatchingFilesSortedWithoutRegardToCase)
{
    // The hidden file and the folder d.txt are left out. "B.txt" and "b.TXT" are equal without
    // regard to case, so the plain comparison decides and puts the capital first.
    EXPECT_EQ(fs::listFiles(m_dir.path(), QStringLiteral("*.txt")),
              (QStringList{"a.txt", "B.txt", "b.TXT", "C.txt"}));
    EXPECT_EQ(fs::listFiles(m_dir.path(), QStringLiteral("*.*")),
              (QStringList{"a.txt", "B.txt", "b.TXT", "C.txt", "noext"}));
    // A missing folder lists as empty and raises no error.
    EXPECT_EQ(fs::listFiles(path("missing"), QStringLiteral("*.*")), QStringList());
}

// Names whose order without regard to case is not the order of their bytes, and entries
// that are not files; the order must be QString::compare's without regard to case.
TEST_F(FileSystem, ListsInTheOrderOfACaseBlindCompare_FilesAndLinksToFilesOnly)
{
    const QStringList names{"\u00c9t\u00e9.txt", "etre.txt", "\u00e9t\u00e9.TXT", "Zulu.txt", "\u00df.txt", "SS.txt",
                            "\u0130.txt", "i.txt", "\u03a3.txt", "\u03c3.txt", "\u03c2.txt", "_x.txt", "[x].txt",
                            "\U0001F600.txt", "\U00010400.txt", "\U00010428.txt", "10.txt", "9.txt"};
    for (const QString& name : names)
        writeBytes(path(name), "x");
    // Of the four entries made here, only the link to a.txt counts as a file; the broken link, the
    // link to a folder and the pipe must not be listed.
    ASSERT_EQ(::symlink(qPrintable(path("a.txt")), qPrintable(path("link.txt"))), 0);
    ASSERT_EQ(::symlink(qPrintable(path("nowhere")), qPrintable(path("broken.txt"))), 0);
    ASSERT_EQ(::symlink(qPrintable(path("d.txt")), qPrintable(path("folderlink.txt"))), 0);
    ASSERT_EQ(::mkfifo(qPrintable(path("fifo.txt")), 0600), 0);

    QStringList expected = names + QStringList{"a.txt", "B.txt", "b.TXT", "C.txt", "link.txt"};
    // The second comparison makes the order total. Without it, names that differ only in case
    // would compare as equal, and std::sort may leave those in either order.
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    EXPECT_EQ(fs::listFiles(m_dir.path(), QStringLiteral("*.txt")), expected);
}

TEST_F(FileSystem, FileExistsOnlyForVisibleRegularFiles)
{
    EXPECT_TRUE(fs::fileExists(path("a.txt")));
    EXPECT_TRUE(fs::fileExists(m_dir.path() + QStringLiteral("\\a.txt")));
    // Unlike pattern matching, a direct lookup needs the exact case.
    EXPECT_FALSE(fs::fileExists(path("A.TXT")));
    EXPECT_FALSE(fs::fileExists(path(".hidden.txt")));
    EXPECT_FALSE(fs::fileExists(path("d.txt")));
    EXPECT_FALSE(fs::fileExists(path("missing.txt")));
    EXPECT_TRUE(fs::folderExists(path("d.txt")));
    EXPECT_FALSE(fs::folderExists(path("a.txt")));
    // The content "noext" is five bytes long. A missing file and a folder both give 0, so a length
    // of 0 does not prove that an empty file is there.
    EXPECT_EQ(fs::fileLength(path("noext")), 5);
    EXPECT_EQ(fs::fileLength(path("missing.txt")), 0);
    EXPECT_EQ(fs::fileLength(path("d.txt")), 0);
}

TEST_F(FileSystem, CopyReplacesTheTarget)
{
    fs::copyFile(path("a.txt"), path("noext"));
    EXPECT_EQ(readBytes(path("noext")), QByteArray("a.txt"));
    fs::copyFile(path("a.txt"), path("d.txt/copy.txt"));
    EXPECT_EQ(readBytes(path("d.txt/copy.txt")), QByteArray("a.txt"));
    EXPECT_EQ(errorOf([&] { fs::copyFile(path("missing"), path("x")); }), RuntimeError::FileNotFound);
    // A copy whose source is missing must not leave an empty target behind.
    EXPECT_FALSE(QFile::exists(path("x")));
    EXPECT_EQ(errorOf([&] { fs::copyFile(path("a.txt"), path("nowhere/x")); }), RuntimeError::PathNotFound);
}

TEST_F(FileSystem, RenameNeverOverwrites)
{
    EXPECT_EQ(errorOf([&] { fs::renameFile(path("a.txt"), path("C.txt")); }), RuntimeError::FileAlreadyExists);
    // After the refusal both files still hold their own names, so neither was moved or replaced.
    EXPECT_EQ(readBytes(path("a.txt")), QByteArray("a.txt"));
    EXPECT_EQ(readBytes(path("C.txt")), QByteArray("C.txt"));
    EXPECT_EQ(errorOf([&] { fs::renameFile(path("missing"), path("x")); }), RuntimeError::FileNotFound);
    fs::renameFile(path("a.txt"), path("z.txt"));
    EXPECT_FALSE(QFile::exists(path("a.txt")));
    EXPECT_EQ(readBytes(path("z.txt")), QByteArray("a.txt"));
}

TEST_F(FileSystem, DeleteRemovesOnlyFiles)
{
    fs::deleteFile(path("a.txt"));
    EXPECT_FALSE(QFile::exists(path("a.txt")));
    EXPECT_EQ(errorOf([&] { fs::deleteFile(path("a.txt")); }), RuntimeError::FileNotFound);
    // A folder is reported like a missing file, and it survives the attempt.
    EXPECT_EQ(errorOf([&] { fs::deleteFile(path("d.txt")); }), RuntimeError::FileNotFound);
    EXPECT_TRUE(QFileInfo(path("d.txt")).isDir());
}

TEST_F(FileSystem, MakeFolderCreatesOneLevel)
{
    fs::makeFolder(path("new"));
    EXPECT_TRUE(fs::folderExists(path("new")));
    // The parent "a" does not exist and is not created on the way.
    EXPECT_EQ(errorOf([&] { fs::makeFolder(path("a/b")); }), RuntimeError::PathNotFound);
    EXPECT_FALSE(fs::folderExists(path("a")));
    // A name already taken gives the same error whether a folder or a file holds it.
    EXPECT_EQ(errorOf([&] { fs::makeFolder(path("new")); }), RuntimeError::PathFileAccessError);
    EXPECT_EQ(errorOf([&] { fs::makeFolder(path("a.txt")); }), RuntimeError::PathFileAccessError);
}
