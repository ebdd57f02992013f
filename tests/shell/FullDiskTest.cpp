// The saves a user makes, on a real full disk and cut short by a crash: the old file and its
// Backup copy stay exactly as they were, the error names the file, nothing is left half.
#include "catalogue/CatalogueFixture.h"
#include "customers/CustomerFile.h"
#include "customers/CustomerRecord.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileTable.h"
#include "platform/files/ReplacementFile.h"
#include "settings/SettingsFiles.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/VerifyDataRoutines.h"
#include "support/SmallDisk.h"

#include <QDirIterator>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace orvane {
namespace {

using test::catalogueFixture;

const QString kCustomers = QStringLiteral("/CustomerData.txt");
const QString kItems = QStringLiteral("/OIInventoriedItems.txt");

// Twelve records end 160 bytes short of a page of the small disk: a thirteenth needs a
// page of its own for its second half.
constexpr int kCustomerCount = 12;

QByteArray customers()
{
    QByteArray bytes;
    for (int i = 1; i <= kCustomerCount; ++i) {
        CustomerRecord record;
        record.AccountNumber = QString::number(1000 + i);
        record.AccountName = QStringLiteral("Customer %1").arg(i);
        bytes += record.encode();
    }
    return bytes;
}

// The error a statement raises; a statement that raises none fails the test.
template <typename F> RuntimeError errorOf(F&& statement)
{
    try {
        statement();
    } catch (const RuntimeError& e) {
        return e;
    }
    ADD_FAILURE() << "no error was raised";
    return RuntimeError(0, QString());
}

class FullDisk : public test::CatalogueFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        disk = std::make_unique<test::SmallDisk>(dir.path());
        if (!disk->mounted())
            GTEST_SKIP() << disk->why().toStdString();
        CatalogueFixture::SetUp();
        makeFolder(QStringLiteral("/Backup"));
    }
    void TearDown() override
    {
        CatalogueFixture::TearDown();
        disk.reset();
    }

    // A data file and its Backup copy, as they must still be after the failure.
    void keep(const QString& name, const QByteArray& bytes, const QByteArray& copy)
    {
        writeBytes(name, bytes);
        writeBytes(QStringLiteral("/Backup") + name, copy);
        kept.emplace_back(name, bytes, copy);
    }
    void expectKeptAndNothingHalf()
    {
        for (const auto& [name, bytes, copy] : kept) {
            EXPECT_EQ(readBytes(name), bytes) << name.toStdString();
            EXPECT_EQ(readBytes(QStringLiteral("/Backup") + name), copy) << name.toStdString();
        }
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            EXPECT_FALSE(ReplacementFile::isUnfinishedSave(it.fileName())
                         || it.fileName() == QStringLiteral("CUSTOMER.TMP"))
                << file.toStdString();
        }
    }
    static void expectDiskFullNaming(const RuntimeError& e, const QString& name)
    {
        EXPECT_EQ(e.number(), RuntimeError::DiskFull);
        EXPECT_TRUE(e.description().contains(name)) << e.description().toStdString();
    }

    std::unique_ptr<test::SmallDisk> disk;
    std::vector<std::tuple<QString, QByteArray, QByteArray>> kept;
};

TEST_F(FullDisk, CustomerDeleteAndSaveKeepTheFileAndItsCopy)
{
    keep(kCustomers, customers(), customers());
    disk->fill();

    expectDiskFullNaming(errorOf([] { CustomerFile::DeleteRecord(1, kCustomerCount); }),
                         QStringLiteral("CUSTOMER.TMP"));
    expectKeptAndNothingHalf();

    // A new customer goes after the last; the file must not grow by a part of it.
    const RuntimeError save = errorOf([&] {
        VerifyDataRoutines::OpenCustomerFile();
        prog->files().put(prog->data().FileNumber, kCustomerCount + 1, CustomerRecord().encode());
    });
    prog->files().closeAll();
    expectDiskFullNaming(save, QStringLiteral("CustomerData.txt"));
    EXPECT_EQ(CommonDiskRoutines::CountRecords(kCustomers, CustomerRecord::Length), kCustomerCount);
    expectKeptAndNothingHalf();
}

TEST_F(FullDisk, SettingsSaveKeepsTheFileAndItsCopyAndNamesIt)
{
    keep(QStringLiteral("/TaxSettings.txt"), "\"Sales Tax\",\"Tax\",\"4.0\",\"4.0\",0,0\r\n",
         "\"Old Tax\",\"Tax\",\"4.0\",\"4.0\",0,0\r\n");
    disk->fill();
    settings::TaxSettings taxes;
    taxes.rate1 = QStringLiteral("7.25");
    try {
        settings::WriteTaxSettings(taxes);
        ADD_FAILURE() << "the save reported success";
    } catch (const settings::SettingsWriteError& e) {
        EXPECT_EQ(e.fileName(), QStringLiteral("TaxSettings.txt"));
        expectDiskFullNaming(e, QStringLiteral("TaxSettings.txt"));
    }
    expectKeptAndNothingHalf();
}

TEST_F(FullDisk, CatalogueSaveKeepsTheFilesAndTheUnloadReportsIt)
{
    keep(kItems, catalogueFixture("items.rec"), catalogueFixture("items.rec"));
    frm().Load();
    disk->fill();
    expectDiskFullNaming(errorOf([&] { frm().SaveCatalogue(); }), QStringLiteral("OIInventoriedItems.txt"));
    expectKeptAndNothingHalf();

    QString shown;
    host.expectAnyMessage([&](const MessageRequest& request) {
        shown = request.prompt;
        return MsgAnswer::OK;
    });
    frm().Unload();
    EXPECT_TRUE(shown.contains(QStringLiteral("Disk full"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("OIInventoriedItems.txt"))) << shown.toStdString();
    expectKeptAndNothingHalf();
}

TEST_F(FullDisk, ExitBackupKeepsTheOldCopies)
{
    keep(kCustomers, customers(), customers().left(CustomerRecord::Length));
    keep(QStringLiteral("/Labor.txt"), "\"Labor\",\"$40.00\"\r\n", "\"Labor\",\"$35.00\"\r\n");
    disk->fill();
    CommonDiskRoutines::BackupAllData();
    expectKeptAndNothingHalf();
}

// ---- A save cut short by a crash ----------------------------------------------------------

class InterruptedSave : public test::ProgramFixture {};

TEST_F(InterruptedSave, TheNextStartRemovesWhatItLeftAndKeepsEveryDataFile)
{
    writeBytes(kCustomers, customers());
    makeFolder(QStringLiteral("/CompletedInvoices"));
    // Files a user may keep that look like leftovers but are not ours.
    const QStringList others = {"/CustomerData.txt.backup", "/.CustomerData.txt.saving-abc",
                                "/CompletedInvoices/.1001.txt.saving-Ab12Cd.txt",
                                "/CompletedInvoices/1001.txt"};
    for (const QString& name : others)
        writeBytes(name, "keep\r\n");
    writeBytes(QStringLiteral("/CompletedInvoices/.1002.txt.saving-Xy34Zw"), "half");

    // A child writes a new customer file and is killed in the middle of it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ReplacementFile out(path(kCustomers));
        out.write(QByteArray(200 * 1024, 'n'));   // more than is held back: on the disk now
        (void)!::write(ready[1], "w", 1);
        for (;;)
            ::pause();
    }
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    const auto unfinished = [&] {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeIf([](const QString& n) { return !ReplacementFile::isUnfinishedSave(n); });
        return names;
    };
    ASSERT_EQ(unfinished().size(), 1);
    EXPECT_EQ(readBytes(kCustomers), customers());

    ASSERT_TRUE(OrvaneMasterModule::Main());
    EXPECT_TRUE(unfinished().isEmpty());
    EXPECT_FALSE(exists(QStringLiteral("/CompletedInvoices/.1002.txt.saving-Xy34Zw")));
    EXPECT_EQ(readBytes(kCustomers), customers());
    for (const QString& name : others)
        EXPECT_EQ(readBytes(name), QByteArray("keep\r\n")) << name.toStdString();
}

} // namespace
} // namespace orvane
