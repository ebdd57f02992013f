/*
 * Checks how the file table hands out, guards and releases the numbers by which open files are
 * addressed. A number is taken by an open call and freed by closing it, and the tests look at what
 * happens between the two: reuse, clashes, two numbers on one file, and failed opens. Errors are
 * compared by the number that errorOf catches.
 */
#include "FilesTestSupport.h"

#include "platform/files/FileTable.h"

#include <QDir>
#include <functional>

using namespace orvane;
using namespace orvane::test;

namespace {

class FileNumbers : public TempFolderTest {
protected:
    // The fixture is built anew for each test, so each starts with an empty table and a one-line
    // file to open.
    void SetUp() override { writeBytes(path("data.txt"), "line\r\n"); }
    FileTable files;
};

} // namespace

TEST_F(FileNumbers, FreeFileIsTheLowestFreeNumber)
{
    EXPECT_EQ(files.freeFile(), 1);
    for (int n = 1; n <= 3; ++n)
        files.openInput(files.freeFile(), path("data.txt"));
    EXPECT_EQ(files.freeFile(), 4);
    files.close(1);
    // Number 1 is offered again although 2 and 3 are still open: the lowest gap wins over the next
    // number, 4.
    EXPECT_EQ(files.freeFile(), 1);
    EXPECT_TRUE(files.isOpen(2));
    EXPECT_TRUE(files.isOpen(3));
    files.closeAll();
    EXPECT_FALSE(files.isOpen(3));
    EXPECT_EQ(files.freeFile(), 1);
}

TEST_F(FileNumbers, NoFreeNumberIsError67)
{
    for (int n = 1; n <= FileTable::MaxFiles; ++n)
        files.openInput(n, path("data.txt"));
    EXPECT_EQ(errorOf([&] { files.freeFile(); }), RuntimeError::TooManyFiles);
}

TEST_F(FileNumbers, OpeningANumberInUseIsError55AndKeepsTheFirstFile)
{
    files.openInput(1, path("data.txt"));
    EXPECT_EQ(errorOf([&] { files.openOutput(1, path("other.txt")); }), RuntimeError::FileAlreadyOpen);
    // The clash is found before the new file is touched, so other.txt is not even created.
    EXPECT_FALSE(QFile::exists(path("other.txt")));
    EXPECT_EQ(files.lineInput(1), QStringLiteral("line"));
}

TEST_F(FileNumbers, AnOpenLeavesOtherNumbersOnTheSameFileOpen)
{
    files.openRandom(1, path("rec.dat"), 4);
    files.openRandom(2, path("rec.dat"), 4);
    files.put(2, 1, "abcd");
    // The record written through number 2 is seen through number 1, although both were opened
    // before it existed.
    EXPECT_EQ(files.get(1, 1), QByteArray("abcd"));
}

TEST_F(FileNumbers, NumbersOutsideTheTableOrNotOpenAreError52)
{
    // The file exists, so these errors come from the numbers 0 and 256 alone.
    EXPECT_EQ(errorOf([&] { files.openInput(0, path("data.txt")); }), RuntimeError::BadFileNameOrNumber);
    EXPECT_EQ(errorOf([&] { files.openInput(256, path("data.txt")); }), RuntimeError::BadFileNameOrNumber);
    EXPECT_EQ(errorOf([&] { files.close(7); }), RuntimeError::BadFileNameOrNumber);
    EXPECT_EQ(errorOf([&] { files.print(7, QStringLiteral("x")); }), RuntimeError::BadFileNameOrNumber);
    EXPECT_EQ(errorOf([&] { files.eof(-1); }), RuntimeError::BadFileNameOrNumber);
}

TEST_F(FileNumbers, FailedOpensRaiseTheFileSystemErrorAndLeaveTheNumberFree)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("folder"));
    struct Case {
        const char* name;
        std::function<void()> open;
        int error;
    };
    const Case cases[] = {
        {"input of a missing file", [&] { files.openInput(1, path("missing.txt")); }, RuntimeError::FileNotFound},
        {"input in a missing folder", [&] { files.openInput(1, path("nowhere/a.txt")); }, RuntimeError::PathNotFound},
        {"output in a missing folder", [&] { files.openOutput(1, path("nowhere/a.txt")); }, RuntimeError::PathNotFound},
        {"append in a missing folder", [&] { files.openAppend(1, path("nowhere/a.txt")); }, RuntimeError::PathNotFound},
        {"record file in a missing folder", [&] { files.openRandom(1, path("nowhere/a.dat"), 8); }, RuntimeError::PathNotFound},
        {"a file used as a folder", [&] { files.openOutput(1, path("data.txt/a.txt")); }, RuntimeError::PathNotFound},
        {"input of a folder", [&] { files.openInput(1, path("folder")); }, RuntimeError::PathFileAccessError},
        {"replacement in a missing folder", [&] { files.openReplacement(1, path("nowhere/a.txt")); }, RuntimeError::PathNotFound},
    };
    // Every case uses number 1, so an open that failed but kept the number would also upset the
    // next case.
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf(c.open), c.error) << c.name;
        EXPECT_FALSE(files.isOpen(1)) << c.name;
    }
}

TEST_F(FileNumbers, BackslashesSeparateFoldersToo)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("sub"));
    files.openOutput(1, m_dir.path() + QStringLiteral("\\sub\\a.txt"));
    files.print(1, QStringLiteral("x"));
    files.close(1);
    // The print adds the CR LF, and the file lies inside "sub" rather than bearing a name with
    // backslashes in it.
    EXPECT_EQ(readBytes(path("sub/a.txt")), QByteArray("x\r\n"));
}
