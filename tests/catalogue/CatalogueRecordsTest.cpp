/*
 * Checks the fixed-length catalogue records and the quarter-hour time list without a window or a
 * data folder. The two templates cut a fixture's bytes into records and join records back into
 * bytes, so a test can look at single fields and then demand that the whole file comes out
 * unchanged. The time list tests cover the texts of the entries, the search for a text and the
 * limits put on a stored index.
 */
#include "catalogue/CatalogueRecords.h"
#include "catalogue/CatalogueGoldenFiles.h"

#include <gtest/gtest.h>

using namespace orvane;
using orvane::test::catalogueFixture;

namespace {
template <typename Record>
std::vector<Record> decodeAll(const QByteArray& bytes)
{
    std::vector<Record> records;
    // The bound is tested on the end of the record, so a tail shorter than Record::Length is
    // dropped and not decoded.
    for (qsizetype at = 0; at + Record::Length <= bytes.size(); at += Record::Length)
        records.push_back(Record::decode(bytes.mid(at, Record::Length)));
    return records;
}

template <typename Record>
QByteArray encodeAll(const std::vector<Record>& records)
{
    QByteArray bytes;
    for (const Record& r : records)
        bytes += r.encode();
    return bytes;
}

// Amounts are whole ten-thousandths: 199900 stands for 19.99 and 123456 for 12.3456.
Currency money(qint64 tenThousandths) { return Currency::fromTenThousandths(tenThousandths); }
} // namespace

TEST(CatalogueRecords, InventoriedItems_ReadTheGoldenFileFieldByFieldAndWriteItBack)
{
    const QByteArray golden = catalogueFixture("items.rec");
    // decodeAll would pass over a cut tail in silence, so the exact size is checked first.
    ASSERT_EQ(golden.size(), 3 * InventoryItemRecord::Length);
    const auto items = decodeAll<InventoryItemRecord>(golden);
    ASSERT_EQ(items.size(), 3u);
    const InventoryItemRecord& a = items[0];
    EXPECT_EQ(a.Description.trimmed(), "Item A");
    // Decoded text keeps the blanks that fill its field, which is why the other checks trim it.
    EXPECT_EQ(a.Description.size(), 50);
    EXPECT_EQ(a.Category.trimmed(), "Tools");
    EXPECT_EQ(a.Cost, money(50000));
    EXPECT_EQ(a.Price, money(199900));
    EXPECT_EQ(a.OnHand, 12);
    EXPECT_EQ(a.DiscountPrice, money(123456));
    EXPECT_EQ(a.DiscountQty, 10);
    EXPECT_EQ(a.ReorderAmount, 20);
    EXPECT_EQ(a.ReorderAt, 3);
    EXPECT_EQ(items[1].Category.trimmed(), "");
    EXPECT_EQ(items[1].OnHand, -1);
    // 32767 is the largest signed 16-bit number; with the -1 above, it shows that the sign and the
    // full range survive.
    EXPECT_EQ(items[2].OnHand, 32767);
    EXPECT_EQ(encodeAll(items), golden);
}

TEST(CatalogueRecords, ServicesAndCustomItems_RoundTripTheirGoldenFiles)
{
    const QByteArray services = catalogueFixture("services.rec");
    const auto s = decodeAll<ServiceRecord>(services);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].Description.trimmed(), "Beta");
    EXPECT_EQ(s[0].Charge, "$45.00    ");
    EXPECT_EQ(s[1].AllottedTime, 6);
    EXPECT_EQ(s[2].AllottedTime, 40);
    EXPECT_EQ(encodeAll(s), services);

    const QByteArray custom = catalogueFixture("custom.rec");
    const auto c = decodeAll<CustomItemRecord>(custom);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].Description.trimmed(), "Zinc");
    EXPECT_EQ(c[0].Price, money(30000));
    EXPECT_EQ(c[0].DiscountPrice, money(25000));
    EXPECT_EQ(c[0].DiscountQty, 100);
    EXPECT_EQ(encodeAll(c), custom);
}

TEST(CatalogueRecords, TextLongerThanItsFieldIsCutToTheField)
{
    ServiceRecord r;
    r.Description = QString(70, QLatin1Char('x'));
    r.Charge = QStringLiteral("$1,234,567.00");
    const QByteArray bytes = r.encode();
    ASSERT_EQ(bytes.size(), ServiceRecord::Length);
    EXPECT_EQ(ServiceRecord::decode(bytes).Description, QString(60, QLatin1Char('x')));
    // The charge has 13 characters and its field holds 10, so the cents and their point are cut
    // off.
    EXPECT_EQ(ServiceRecord::decode(bytes).Charge, "$1,234,567");
}

TEST(TimeList, QuarterHoursFromNoneToEightHours)
{
    EXPECT_EQ(TimeList::entry(0), "0:00");
    EXPECT_EQ(TimeList::entry(1), "0:15");
    EXPECT_EQ(TimeList::entry(4), "1:00");
    EXPECT_EQ(TimeList::entry(7), "1:45");
    // Eight hours are 32 quarters, and 0:00 comes before them, so the last of the 33 entries has
    // index 32.
    EXPECT_EQ(TimeList::entry(TimeList::Entries - 1), "8:00");
    EXPECT_EQ(TimeList::indexOf("1:30"), 6);
    EXPECT_EQ(TimeList::indexOf("9:99"), -1);
}

TEST(TimeList, StoredIndexOutsideTheListReadsAsAValidTime)
{
    // Stored values below 1 read as 1, a quarter of an hour, and values above 32 read as 32, eight
    // hours. Index 0 is in the list but is not accepted as a stored time.
    const std::pair<qint16, int> cases[] = {{0, 1}, {-3, 1}, {1, 1}, {6, 6},
                                            {32, 32}, {33, 32}, {32767, 32}};
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(TimeList::storedIndex(stored), shown) << "stored " << stored;
}
