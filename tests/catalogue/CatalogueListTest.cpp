// The catalogue files' module on its own: lists loaded and saved whole.
#include "catalogue/CatalogueFiles.h"

#include "catalogue/CatalogueGoldenFiles.h"
#include "support/DataFixture.h"

namespace orvane::test {
namespace {

class CatalogueList : public DataFixture {};

TEST_F(CatalogueList, SaveWritesTheGoldenBytesAndLoadReadsThemBackInOrder)
{
    const QByteArray golden = catalogueFixture("services.rec");
    makeFolder("/Backup");
    // The old copy is planted so that its absence after SaveList is the work of the save.
    writeBytes("/Backup/Services.txt", "old copy");
    CatalogueFiles::SaveList(CatalogueFiles::ServicesFile(), golden);
    EXPECT_EQ(readBytes("/Services.txt"), golden);
    EXPECT_FALSE(exists("/Backup/Services.txt")) << "the copy of the old list goes";

    // Each record is read into the room of the one before: a record kept from a visit
    // stays as it was read.
    std::vector<ServiceRecord> services;
    // ForEachRecord decodes each record into the shared ServiceRec, so the callback has to copy
    // what it wants to keep; push_back does that.
    CatalogueFiles::ForEachRecord(CatalogueFiles::ServicesFile(), data->catalogue().ServiceRec,
                                  [&](const ServiceRecord& r) { services.push_back(r); });
    ASSERT_EQ(services.size(), 3u);
    EXPECT_EQ(services[0].Description.trimmed(), "Beta");
    QByteArray again;
    // Encoding the copies in visiting order and comparing whole files catches a lost field as well
    // as a changed order.
    for (const ServiceRecord& r : services)
        again += r.encode();
    EXPECT_EQ(again, golden);
    EXPECT_EQ(data->catalogue().ServiceRec.encode(), services.back().encode());
    EXPECT_FALSE(data->files().isOpen(data->FileNumber));
}

TEST_F(CatalogueList, AnEmptyListLeavesNoFile_AndAPartialRecordIsNoItem)
{
    // Seven bytes follow three whole records. They are fewer than a record needs, so the visit
    // still counts 3.
    writeBytes("/OIInventoriedItems.txt", catalogueFixture("items.rec") + QByteArray(7, 'x'));
    int items = 0;
    CatalogueFiles::ForEachRecord(CatalogueFiles::ItemsFile(), data->catalogue().ItemRec,
                                  [&](const InventoryItemRecord&) { ++items; });
    EXPECT_EQ(items, 3);

    writeBytes("/Backup/CustomItems.txt", "copy");
    writeBytes("/CustomItems.txt", catalogueFixture("custom.rec"));
    // An empty list is saved by removing the file, not by writing one of zero bytes, and its
    // backup copy is removed with it.
    CatalogueFiles::SaveList(CatalogueFiles::CustomItemsFile(), QByteArray());
    EXPECT_FALSE(exists("/CustomItems.txt"));
    EXPECT_FALSE(exists("/Backup/CustomItems.txt"));
}

} // namespace
} // namespace orvane::test
