/*
 * Runs the data-file helpers on real files in the fixture's folder and judges them by what is left
 * on disk. The rule behind most cases is the mirror: looking up a missing file first restores it
 * from the same relative path under /Backup, so deleting a file and deleting it for good are
 * separate calls. Open calls return nothing here; they leave their number in the shared data
 * context, where the next open of the same kind replaces it. Rewrites must leave the old file and
 * its copy alone until the new content is in place.
 */
#include "platform/RuntimeError.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FileTable.h"
#include "shell/ApplicationRoutines.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/VerifyDataRoutines.h"
#include "shell/DataContext.h"
#include "support/DataFixture.h"

using namespace orvane;
using namespace orvane::CommonDiskRoutines;
using namespace orvane::VerifyDataRoutines;
using orvane::ApplicationRoutines::BackupDataFiles;
using orvane::ApplicationRoutines::WriteTextFile;

class DataFileLayer : public test::DataFixture {};

TEST_F(DataFileLayer, FileExists_RestoresFromBackupOnlyWhenACopyIsThere)
{
    writeBytes("/Backup/Labor.txt", "copy");
    EXPECT_TRUE(FileExists("/Labor.txt"));
    EXPECT_EQ(readBytes("/Labor.txt"), "copy");
    EXPECT_TRUE(exists("/Backup/Labor.txt")) << "the copy in the mirror stays";

    EXPECT_FALSE(FileExists("/Nothing.txt"));
    // A failed lookup must not leave an empty file behind.
    EXPECT_FALSE(exists("/Nothing.txt"));

    makeFolder("/CompletedInvoices");
    EXPECT_FALSE(FileExists("/CompletedInvoices")) << "a folder is never a file";
}

TEST_F(DataFileLayer, FileExists_InASubfolderRestoresFromTheSameSubfolderOfBackup)
{
    makeFolder("/OIActiveAccounts");
    writeBytes("/Backup/OIActiveAccounts/A100.txt", "ledger");
    EXPECT_TRUE(FileExists("/OIActiveAccounts/A100.txt"));
    EXPECT_EQ(readBytes("/OIActiveAccounts/A100.txt"), "ledger");
    makeFolder("/CompletedInvoices");
    EXPECT_FALSE(FileExists("/CompletedInvoices/1001.txt"));
}

TEST_F(DataFileLayer, SlashAndBackslashNameTheSameFile)
{
    writeBytes("/SoldItems.txt", "x");
    EXPECT_TRUE(FileExists("\\SoldItems.txt"));
    DeleteDataFile("\\SoldItems.txt");
    EXPECT_FALSE(exists("/SoldItems.txt"));
}

TEST_F(DataFileLayer, DeleteDataFile_AloneComesBackFromBackup_WithBackupStaysDeleted)
{
    writeBytes("/Services.txt", "s");
    writeBytes("/Backup/Services.txt", "s");
    DeleteDataFile("/Services.txt");
    EXPECT_FALSE(exists("/Services.txt"));
    // This lookup also puts the file back, so the call below has both the file and its copy to
    // remove.
    EXPECT_TRUE(FileExists("/Services.txt"));

    DeleteFileAndBackup("/Services.txt");
    EXPECT_FALSE(exists("/Services.txt"));
    EXPECT_FALSE(exists("/Backup/Services.txt"));
    EXPECT_FALSE(FileExists("/Services.txt"));
    EXPECT_NO_THROW(DeleteFileAndBackup("/Services.txt")) << "a missing file is no error";
}

TEST_F(DataFileLayer, CountRecords_RoundsHalfwayToEven)
{
    // The count is file size divided by record length, with ties going to the even number: 135 /
    // 90 = 1.5 gives 2, and 225 / 90 = 2.5 also gives 2. Truncation would fail the first of these
    // and rounding halves up would fail the second.
    struct Case { const char* what; int bytes; qint32 records; };
    const Case cases[] = {
        {"empty", 0, 0}, {"one", 90, 1}, {"1.5 records", 135, 2},
        {"2.5 records", 225, 2}, {"3.5 records", 315, 4}, {"a bit over 2", 181, 2},
    };
    for (const Case& c : cases) {
        writeBytes("/SoldItems.txt", QByteArray(c.bytes, '\0'));
        EXPECT_EQ(CountRecords("/SoldItems.txt", 90), c.records) << c.what;
    }
    // Must come before the copy is written below, since from then on the same call restores the
    // file and finds 180 / 90 = 2 records.
    EXPECT_EQ(CountRecords("/Missing.txt", 90), 0);
    writeBytes("/Backup/Missing.txt", QByteArray(180, '\0'));
    EXPECT_EQ(CountRecords("/Missing.txt", 90), 2) << "counted after the restore";
}

TEST_F(DataFileLayer, NextRecordNumber_RefusesToGoPastTheLargestFile)
{
    // With 32766 records in the file the next number is 32767, the largest a signed 16-bit integer
    // holds. One record more and the next would be 32768, which must raise Overflow.
    writeBytes("/SoldItems.txt", QByteArray(90 * 32766, '\0'));
    EXPECT_EQ(NextRecordNumber("/SoldItems.txt", 90), 32767);
    writeBytes("/SoldItems.txt", QByteArray(90 * 32767, '\0'));
    try {
        NextRecordNumber("/SoldItems.txt", 90);
        FAIL() << "appending record 32768 must be refused";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), RuntimeError::Overflow);
        EXPECT_TRUE(e.description().contains(QStringLiteral("SoldItems.txt")));
    }
}

TEST_F(DataFileLayer, OpensTakeTheLowestFreeNumberAndNeverCloseEachOther)
{
    writeBytes("/A.txt", "a\r\n");
    writeBytes("/B.txt", "b\r\n");
    OpenForInput("/A.txt");
    // Kept in a local because the next OpenForInput overwrites FileNumber.
    const int first = data->FileNumber;
    OpenForInput("/B.txt");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(data->FileNumber, 2);
    EXPECT_TRUE(data->files().isOpen(first)) << "the first file stays open on its number";
    // Numbers 1 and 2 are still taken, so this open gets 3 and reports it in FileNumber2.
    OpenRandom2("/R.txt", 10);
    EXPECT_EQ(data->FileNumber2, 3);
    EXPECT_TRUE(exists("/R.txt")) << "a missing record file is created empty";
    EXPECT_EQ(readBytes("/R.txt").size(), 0);
}

TEST_F(DataFileLayer, EveryDeleteRenameAndRewriteClosesAllOpenFiles)
{
    writeBytes("/A.txt", "a\r\n");
    // The order matters: the WriteTextFile entry creates the Memo.txt that the rename after it
    // moves. The three deletes match nothing, which shows that files are closed even when there is
    // nothing to remove.
    const std::function<void()> calls[] = {
        [] { DeleteDataFile("/NoSuchFile.txt"); },
        [] { DeleteFileAndBackup("/NoSuchFile.txt"); },
        [] { DeleteDataFile(DataFilePattern("", "*.nothing")); },
        [] { WriteTextFile("/Memo.txt", "m"); },
        [] { RenameDataFile("/Memo.txt", "/Memo2.txt"); },
    };
    for (const auto& call : calls) {
        OpenForInput("/A.txt");
        const int n = data->FileNumber;
        call();
        EXPECT_FALSE(data->files().isOpen(n));
    }
}

TEST_F(DataFileLayer, DeleteDataFile_PatternDeletesEveryMatchingFile)
{
    makeFolder("/OrvaneInvoicer/IncompleteInvoices");
    writeBytes("/OrvaneInvoicer/IncompleteInvoices/1001.txt", "1");
    // The upper-case extension and the name without a dot must both match "*.*"; a match that
    // insisted on a dot would leave NoDot behind.
    writeBytes("/OrvaneInvoicer/IncompleteInvoices/1002.TXT", "2");
    writeBytes("/OrvaneInvoicer/IncompleteInvoices/NoDot", "3");
    writeBytes("/OrvaneInvoicer/Keep.txt", "k");
    DeleteDataFile(DataFilePattern("/OrvaneInvoicer/IncompleteInvoices", "*.*"));
    EXPECT_TRUE(fs::listFiles(path("/OrvaneInvoicer/IncompleteInvoices"), "*").isEmpty());
    EXPECT_TRUE(exists("/OrvaneInvoicer/Keep.txt"));
}

TEST_F(DataFileLayer, DeleteDataFile_TakesAUserTextNameLiterally)
{
    writeBytes("/CompletedInvoices/1001.txt", "keep");
    // Wildcards work only through DataFilePattern. In a plain name the asterisk is an ordinary
    // character; if it were expanded, this call would delete 1001.txt.
    DeleteDataFile("/CompletedInvoices/*.txt");
    EXPECT_TRUE(exists("/CompletedInvoices/1001.txt"));
}

TEST_F(DataFileLayer, MakeFolder_OneLevelOnly)
{
    MakeFolder("/Backup");
    EXPECT_TRUE(QDir(path("/Backup")).exists());
    EXPECT_NO_THROW(MakeFolder("/Backup"));
    writeBytes("/Plain.txt", "");
    EXPECT_NO_THROW(MakeFolder("/Plain.txt")) << "a file of that name counts as there";
    EXPECT_THROW(MakeFolder("/No/Such/Parent"), RuntimeError);
}

TEST_F(DataFileLayer, RenameDataFile_OntoAnExistingFileFails)
{
    writeBytes("/TemporaryFile.txt", "new");
    writeBytes("/SoldItems.txt", "old");
    // Rename never overwrites, so a caller has to delete the target first. The refused attempt
    // must leave the source in place, as the second rename relies on it.
    EXPECT_THROW(RenameDataFile("/TemporaryFile.txt", "/SoldItems.txt"), RuntimeError);
    DeleteDataFile("/SoldItems.txt");
    RenameDataFile("/TemporaryFile.txt", "/SoldItems.txt");
    EXPECT_EQ(readBytes("/SoldItems.txt"), "new");
    EXPECT_FALSE(exists("/TemporaryFile.txt"));
}

TEST_F(DataFileLayer, WriteTextFile_ReplacesTheFileAndDropsItsBackupCopy)
{
    writeBytes("/InvoiceMemo.txt", "old memo\r\n");
    writeBytes("/Backup/InvoiceMemo.txt", "old memo\r\n");
    WriteTextFile("/InvoiceMemo.txt", "Thank you\r\nfor your business");
    EXPECT_EQ(readBytes("/InvoiceMemo.txt"), "Thank you\r\nfor your business\r\n");
    // If the old copy stayed, deleting the memo and then looking it up would bring the old text
    // back.
    EXPECT_FALSE(exists("/Backup/InvoiceMemo.txt"));
}

TEST_F(DataFileLayer, ReplaceDataFile_AFailedWriteKeepsTheOldFileAndItsCopy)
{
    writeBytes("/OIInvoiceNo.txt", "1001\r\n");
    writeBytes("/Backup/OIInvoiceNo.txt", "1001\r\n");
    EXPECT_THROW(ReplaceDataFile("/OIInvoiceNo.txt",
                                 [](int n) {
                                     // The callback writes part of the new content and then fails.
                                     // Its error must reach the caller, and the number it was
                                     // given must be closed again.
                                     dataContext().files().print(n, "1002");
                                     throw RuntimeError(RuntimeError::DiskFull);
                                 }),
                 RuntimeError);
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "1001\r\n");
    EXPECT_EQ(readBytes("/Backup/OIInvoiceNo.txt"), "1001\r\n");
    EXPECT_FALSE(data->files().isOpen(1));

    // A replacement that cannot be put in place (its name is taken by a folder).
    makeFolder("/Narrative.txt");
    // Here the text can be written but not put in place, so the copy may be dropped only after
    // that last step succeeds.
    writeBytes("/Backup/Narrative.txt", "copy");
    EXPECT_THROW(WriteTextFile("/Narrative.txt", "text"), RuntimeError);
    EXPECT_EQ(readBytes("/Backup/Narrative.txt"), "copy");
}

TEST_F(DataFileLayer, BackupAllData_CopiesTheBackupSetAndKeepsCopiesOfMissingFiles)
{
    makeFolder("/Backup");
    writeBytes("/OrvaneInvoicerSettings.txt", "new settings");
    writeBytes("/Backup/OrvaneInvoicerSettings.txt", "old settings");
    // Labor.txt exists only as a copy. A missing source must not make the backup remove or empty
    // it.
    writeBytes("/Backup/Labor.txt", "old labour");
    writeBytes("/TaxSettings.txt", "not in the set");
    writeBytes("/A.txt", "a\r\n");
    OpenForInput("/A.txt");

    BackupAllData();

    // Both folders end in a slash, so a file name can be appended directly.
    EXPECT_EQ(data->AppFolder, dir.path() + "/");
    EXPECT_EQ(data->BackupFolder, dir.path() + "/Backup/");
    EXPECT_EQ(readBytes("/Backup/OrvaneInvoicerSettings.txt"), "new settings");
    EXPECT_EQ(readBytes("/Backup/Labor.txt"), "old labour");
    EXPECT_FALSE(exists("/Backup/TaxSettings.txt"));
    EXPECT_FALSE(data->files().isOpen(1));
    // Pins the size and both ends of the set; adding or removing a backed-up file means changing
    // this number too.
    EXPECT_EQ(ApplicationRoutines::BackupSet().size(), 18);
    EXPECT_EQ(ApplicationRoutines::BackupSet().front(), "OrvaneInvoicerSettings.txt");
    EXPECT_EQ(ApplicationRoutines::BackupSet().back(), "TaxRecords.txt");
}

TEST_F(DataFileLayer, BackupAllData_WithoutABackupFolderReportsNothing)
{
    writeBytes("/Labor.txt", "labour");
    // A missing mirror folder must not reach the caller as an error, so a normal return does not
    // prove that copies were made.
    EXPECT_NO_THROW(BackupAllData());
}
