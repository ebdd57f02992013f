/*
 * Follows the catalogue from its data files to the screen and back. Load decodes fixed-length
 * records into the grids, the invoice window's pick lists and the volume tables; SaveCatalogue
 * writes the grid rows as records and refills the lists from the new file. The tests therefore
 * install or build their files before Load, then compare lists, and often the saved bytes with a
 * golden file. Grid order and file order can differ until a save makes them the same.
 */
#include "catalogue/CatalogueFixture.h"
#include "catalogue/CatalogueRecords.h"
#include "invoice/InvoiceState.h"
#include "shell/DataContext.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {
const QString kItems = QStringLiteral("/OIInventoriedItems.txt");
const QString kServices = QStringLiteral("/Services.txt");
const QString kCustom = QStringLiteral("/CustomItems.txt");

// Amounts are given in ten-thousandths: 123500 is $12.35.
Currency money(qint64 tenThousandths) { return Currency::fromTenThousandths(tenThousandths); }
} // namespace

class CatalogueFiles : public CatalogueFixture {};

TEST_F(CatalogueFiles, Items_FillCategoriesPickListsAndVolumeTablesInFileOrder)
{
    install("items.rec", kItems);
    frm().Load();

    EXPECT_EQ(entries(inv().lstCategories()), QStringList({"All", "Tools"}));
    EXPECT_EQ(entries(frm().cboCategory()), QStringList({"Tools"}));
    EXPECT_EQ(entries(inv().cboDescription()(1)), QStringList({"Item A", "Item B", "Item C"}));
    EXPECT_EQ(entries(inv().cboPrice()(1)), QStringList({"$19.99", "$2.50", "$149.50"}));

    // Three items make four entries. Entry 0 is an unused zero, so record n of the file has its
    // values at index n.
    ASSERT_EQ(prog->data().catalogue().ItemVolumePrice.size(), 4u);
    ASSERT_EQ(prog->data().catalogue().ItemVolumeUnits.size(), 4u);
    EXPECT_EQ(prog->data().catalogue().ItemVolumePrice[0], Currency());
    EXPECT_EQ(prog->data().catalogue().ItemVolumePrice[1], money(123500)) << "rounded as its currency text shows";
    EXPECT_EQ(prog->data().catalogue().ItemVolumeUnits[1], 10);
    EXPECT_EQ(prog->data().catalogue().ItemVolumeUnits[2], 0);
    EXPECT_EQ(prog->data().catalogue().ItemVolumePrice[3], money(1400000));
    EXPECT_EQ(prog->data().catalogue().ItemVolumeUnits[3], 5);

    // The grid shows the rows by category, the uncategorised first.
    FlexGrid& grid = frm().fgItems();
    // The empty category sorts before Tools, so Item B is grid row 1 although it is record 2 in
    // the file and in the volume tables.
    EXPECT_EQ(column(grid, 0), QStringList({"Item B", "Item A", "Item C"}));
    const QStringList rowA = {"Item A", "Tools", "$5.00", "$19.99", "12", "$12.35", "10", "20", "3"};
    for (int c = 0; c < grid.Cols(); ++c)
        EXPECT_EQ(grid.TextMatrix(2, c), rowA[c]) << "column " << c;
    // A negative count on hand is shown as it is stored.
    EXPECT_EQ(grid.TextMatrix(1, 4), "-1");
    EXPECT_TRUE(frm().cmdServices()(9).isEnabled());
}

TEST_F(CatalogueFiles, Items_SaveWritesTheGridOrderByteForByte_AndTheListsFollowTheFile)
{
    install("items.rec", kItems);
    frm().Load();
    frm().SaveCatalogue();

    EXPECT_EQ(readBytes(kItems), catalogueFixture("items_saved.rec"));
    // Three records of 104 bytes.
    EXPECT_EQ(readBytes(kItems).size(), 312);
    EXPECT_EQ(entries(inv().cboDescription()(1)), QStringList({"Item B", "Item A", "Item C"}));
    // Index 2 held Item B with 0 units before the save. Item A is now the second record, so its 10
    // units stand there.
    EXPECT_EQ(prog->data().catalogue().ItemVolumeUnits[2], 10);
    // The names posting records sales by follow each save.
    EXPECT_EQ(prog->data().invoice().SalesItems.names(), QStringList({"Item B", "Item A", "Item C"}));
}

TEST_F(CatalogueFiles, Items_CategoriesCompareExactly_AndAnEmptyFileLeavesAllAlone)
{
    InventoryItemRecord r;
    QByteArray bytes;
    // Holds one exact repeat, one that differs only in case and one blank. Two categories must
    // remain: the repeat is merged and the blank is not listed.
    for (const char* category : {"tools", "Tools", "", "tools"}) {
        r.Description = QStringLiteral("x");
        r.Category = QString::fromLatin1(category);
        bytes += r.encode();
    }
    writeBytes(kItems, bytes);
    frm().Load();
    EXPECT_EQ(entries(inv().lstCategories()), QStringList({"All", "tools", "Tools"}));
    EXPECT_EQ(frm().cboCategory().ListCount(), 2);

    writeBytes(kItems, {});
    // Reloads the items alone. Lists and tables must be emptied before they are filled, or the
    // entries of the first load would stay.
    frm().LoadAdditionalItems();
    EXPECT_EQ(entries(inv().lstCategories()), QStringList({"All"}));
    EXPECT_EQ(frm().fgItems().Rows(), 1);
    EXPECT_EQ(prog->data().catalogue().ItemVolumePrice.size(), 1u);
    EXPECT_EQ(prog->data().catalogue().ItemVolumeUnits.size(), 1u);
}

TEST_F(CatalogueFiles, CustomItems_DescriptionsSortedEachCarryingItsPricePosition)
{
    install("custom.rec", kCustom);
    frm().Load();

    ComboBox& descriptions = inv().cboDescription()(2);
    EXPECT_EQ(entries(descriptions), QStringList({"Brass", "Zinc"}));
    // The descriptions are sorted but the prices stay in file order. Brass is first by name and
    // carries 1, the position of its $7.25.
    EXPECT_EQ(descriptions.ItemData(0), 1);
    EXPECT_EQ(descriptions.ItemData(1), 0);
    EXPECT_EQ(entries(inv().cboPrice()(2)), QStringList({"$3.00", "$7.25"}));
    // The volume tables count from 1, so Zinc has position 0 in the price list and index 1 here.
    EXPECT_EQ(prog->data().catalogue().CustomVolumePrice[1], money(25000)) << "Zinc, record 1";
    EXPECT_EQ(prog->data().catalogue().CustomVolumeUnits[1], 100);
    EXPECT_EQ(prog->data().catalogue().CustomVolumeUnits[2], 50);

    frm().SaveCatalogue();
    EXPECT_EQ(readBytes(kCustom), catalogueFixture("custom_saved.rec"));
}

TEST_F(CatalogueFiles, Services_ListedByNameWithTheirCharges_StoredTimesShownAsValidTimes)
{
    install("services.rec", kServices);
    frm().Load();

    // The sort ignores case: alpha would otherwise come after Gamma.
    EXPECT_EQ(entries(inv().cboDescription()(0)), QStringList({"alpha", "Beta", "Gamma"}));
    EXPECT_EQ(entries(inv().cboPrice()(0)), QStringList({"$12.50", "$45.00", "$100.00"}));
    // A time of 0 shows 0:15; one past the list (another program's) shows its last entry.
    EXPECT_EQ(column(frm().fgServices(), 2), QStringList({"1:30", "0:15", "8:00"}));

    frm().SaveCatalogue();
    EXPECT_EQ(readBytes(kServices), catalogueFixture("services_saved.rec"));

    // A text that is not in the list of times is stored as 0.
    frm().fgServices().setTextMatrix(1, 2, QStringLiteral("9:99"));
    frm().SaveCatalogue();
    // One service record takes 72 bytes, so this decodes the first record, which grid row 1 was
    // written to.
    EXPECT_EQ(ServiceRecord::decode(readBytes(kServices).left(72)).AllottedTime, 0);
}

TEST_F(CatalogueFiles, Loaders_ShowEachTextTrimmed_WhateverPadsOrFillsItsField)
{
    // The padding of a field is skipped in steps of four; blanks of every kind around a
    // text, and a text that fills its field, show as the plain trim shows them.
    const QString fills = QStringLiteral("F") + QString(59, u'f');
    // No-break spaces and tabs are trimmed like plain spaces, but the blanks inside a text stay.
    const QString blanks[] = {QStringLiteral("   a"), QStringLiteral("b\t"), QStringLiteral("c\t \t "),
                              QStringLiteral("\u00a0d e\u00a0"), QStringLiteral("e   x"),
                              QStringLiteral("   "), fills};
    QByteArray bytes;
    for (const QString& text : blanks) {
        ServiceRecord r;
        r.Description = text;
        r.Charge = QStringLiteral(" $2.00\t");
        bytes += r.encode();
    }
    writeBytes(kServices, bytes);
    frm().Load();
    // The text of blanks alone is still listed, as an empty entry that sorts first.
    EXPECT_EQ(entries(inv().cboDescription()(0)),
              QStringList({"", "a", "b", "c", "d e", "e   x", fills}));
    EXPECT_EQ(entries(inv().cboPrice()(0)), QStringList(7, QStringLiteral("$2.00")));
}

TEST_F(CatalogueFiles, Save_SkipsRowsWithoutADescriptionAndWritesEveryOther)
{
    install("items.rec", kItems);
    frm().Load();
    FlexGrid& grid = frm().fgItems();
    ASSERT_EQ(grid.TextMatrix(1, 0), "Item B");
    // A description of blanks counts as none, so the row is left out of the save.
    grid.setTextMatrix(1, 0, QStringLiteral("   "));
    frm().SaveCatalogue();

    const QByteArray saved = catalogueFixture("items_saved.rec");
    // Item B was the first record of the golden file. Skipping its 104 bytes leaves what must be
    // written.
    EXPECT_EQ(readBytes(kItems), saved.mid(104)) << "Item A and Item C, nothing lost";
    EXPECT_EQ(entries(inv().cboDescription()(1)), QStringList({"Item A", "Item C"}));
}

TEST_F(CatalogueFiles, Loaders_ReadListsPastTheOldEightBitLimit_AndIgnoreAPartialRecord)
{
    QByteArray bytes;
    ServiceRecord r;
    r.Charge = QStringLiteral("$1.00");
    r.AllottedTime = 4;
    for (int i = 1; i <= 300; ++i) {
        // The number is padded to three digits so that sorting by name keeps the file order: 002
        // comes before 010. The byte comparison at the end depends on it.
        r.Description = QStringLiteral("Service %1").arg(i, 3, 10, QLatin1Char('0'));
        bytes += r.encode();
    }
    // Thirty bytes are less than one record of 72, so they must neither become a row nor return in
    // the saved file.
    writeBytes(kServices, bytes + QByteArray(30, 'z'));
    frm().Load();
    // 300 services and the header. Loading is not held to the 254 entries at which Add New stops.
    EXPECT_EQ(frm().fgServices().Rows(), 301);
    EXPECT_EQ(inv().cboDescription()(0).ListCount(), 300);

    frm().SaveCatalogue();
    EXPECT_EQ(readBytes(kServices), bytes);
}

TEST_F(CatalogueFiles, ASaveWithoutRowsRemovesTheFileAndItsBackupAndEmptiesThePickLists)
{
    install("items.rec", kItems);
    install("items.rec", "/Backup" + kItems);
    install("custom.rec", kCustom);
    install("custom.rec", "/Backup" + kCustom);
    frm().Load();
    // One row is the header alone, so these lists are empty.
    frm().fgItems().setRows(1);
    frm().fgCustom().setRows(1);
    frm().SaveCatalogue();

    for (const QString& name : {kItems, kCustom}) {
        EXPECT_FALSE(exists(name)) << name.toStdString();
        EXPECT_FALSE(exists("/Backup" + name)) << name.toStdString();
    }
    EXPECT_EQ(inv().cboDescription()(1).ListCount(), 0);
    EXPECT_EQ(inv().cboPrice()(2).ListCount(), 0);
    EXPECT_EQ(entries(inv().lstCategories()), QStringList({"All"}));
}
