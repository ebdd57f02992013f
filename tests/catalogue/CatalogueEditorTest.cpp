/*
 * Drives the catalogue window through its buttons, text boxes and grids, and checks what the
 * grids, the data files, the invoice window's lists and the beep counter then show. A test puts
 * its data files in place before Load, because Load fills the grids from them. Add New or Modify
 * opens an entry panel, the boxes are filled, and Save copies them to a grid row or refuses.
 * Button 0 or SaveCatalogue then writes the grids to the files, while a confirmed Delete changes
 * the files at once. Expected messages are queued before the click that raises them.
 */
#include "catalogue/CatalogueFixture.h"
#include "catalogue/CatalogueRecords.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {
const QString kItems = QStringLiteral("/OIInventoriedItems.txt");
const QString kServices = QStringLiteral("/Services.txt");
const QString kCustom = QStringLiteral("/CustomItems.txt");

// The buttons of each panel.
struct PanelButtons {
    int addNew, modify, remove, save, cancel;
};
// The values follow the member order: add, modify, remove, save, cancel. In the services panel
// Modify is button 3 and Delete button 2, the reverse of the order in the other two panels, so the
// numbers must not be sorted.
constexpr PanelButtons kServicesButtons{1, 3, 2, 4, 7};
constexpr PanelButtons kItemsButtons{8, 9, 10, 13, 14};
constexpr PanelButtons kCustomButtons{18, 19, 20, 22, 23};
} // namespace

class CatalogueEditor : public CatalogueFixture {
protected:
    // Leaves the time as Add New set it and does not check that Save worked, so the tests of
    // refused entries can use it too.
    void addService(const QString& description, const QString& charge)
    {
        click(kServicesButtons.addNew);
        frm().txtDescription()(0).setText(description);
        frm().txtCharge()(0).setText(charge);
        click(kServicesButtons.save);
    }
    // Opens an item entry with every box that must hold a value filled.
    void openItem(const QString& description)
    {
        // Leaves the entry open and unsaved, so a test can replace one box before it clicks Save.
        // The category, the cost and the reorder and discount counts are not touched.
        click(kItemsButtons.addNew);
        frm().txtDescription()(1).setText(description);
        frm().txtCharge()(1).setText(QStringLiteral("$10.00"));
        frm().txtCharge()(2).setText(QStringLiteral("$9.00"));
        frm().txtOnHand().setText(QStringLiteral("4"));
    }
    // Takes the same button number as click().
    bool enabled(int index) { return frm().cmdServices()(index).isEnabled(); }
};

TEST_F(CatalogueEditor, AddedServiceShowsItsChargeAsCurrencyAndItsTime_ThenSavesOnMenu)
{
    // With no data files the grids hold their header row alone, so the first entry added becomes
    // row 1.
    frm().Load();
    addService(QStringLiteral("Tune-up"), QStringLiteral("45"));

    FlexGrid& grid = frm().fgServices();
    // Header plus the new row. The assertion stops the test here, before cells of a missing row
    // are read.
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 0), "Tune-up");
    EXPECT_EQ(grid.TextMatrix(1, 1), "$45.00");
    EXPECT_EQ(grid.TextMatrix(1, 2), "0:00") << "Add New selects the first time";
    EXPECT_FALSE(enabled(kServicesButtons.save));
    EXPECT_TRUE(enabled(kServicesButtons.modify));
    EXPECT_FALSE(exists(kServices)) << "only the grid changes before Menu";

    // Button 0 goes back to the menu: it writes the files, reloads the lists from them and hides
    // the window.
    click(0);
    ASSERT_TRUE(exists(kServices));
    // Save had put 0:00 in this cell, so the changed text shows that the grid was filled again
    // from the file.
    EXPECT_EQ(column(grid, 2), QStringList({"0:15"})) << "reloaded from the file";
    EXPECT_EQ(entries(inv().cboDescription()(0)), QStringList({"Tune-up"}));
    EXPECT_FALSE(frm().isVisible());
}

TEST_F(CatalogueEditor, SaveRefusesBlankDescriptionsAndMissingOrOversizedAmounts)
{
    frm().Load();
    struct Case {
        const char* what;
        QString description, charge;
    };
    // The last charge has twenty digits. Currency counts ten-thousandths in 64 bits, which ends
    // near 922 trillion, so the text is a number but no amount of money.
    const Case cases[] = {
        {"blanks only", QStringLiteral("   "), QStringLiteral("$5.00")},
        {"no charge", QStringLiteral("Wash"), QString()},
        {"blank charge", QStringLiteral("Wash"), QStringLiteral("  ")},
        {"too large for money", QStringLiteral("Wash"), QStringLiteral("99999999999999999999")},
    };
    for (const Case& c : cases) {
        // The counter adds up over the loop, so it is cleared to let each case expect exactly one
        // beep.
        host.beeps = 0;
        addService(c.description, c.charge);
        EXPECT_EQ(frm().fgServices().Rows(), 1) << c.what;
        EXPECT_EQ(host.beeps, 1) << c.what;
        EXPECT_TRUE(enabled(kServicesButtons.save)) << c.what << ": the panel stays open";
        // A refused Save keeps the panel open. Cancel closes it so that the next case starts from
        // a fresh Add New.
        click(kServicesButtons.cancel);
    }
}

TEST_F(CatalogueEditor, ServiceChargeLongerThanItsFieldIsRefusedWithAMessage)
{
    frm().Load();
    // The formatted text is what is measured: 100000 is typed with six characters, but $100,000.00
    // has eleven, one more than the field holds.
    host.expectMessage(QStringLiteral("The charge $100,000.00 is too long to be kept: a service "
                                      "charge may take at most 10 characters."),
                       QStringLiteral("Orvane Invoicer"));
    addService(QStringLiteral("Overhaul"), QStringLiteral("100000"));
    EXPECT_EQ(frm().fgServices().Rows(), 1);
    EXPECT_TRUE(host.scriptDone());

    // The description is still in the open panel, so a new charge is enough. $99,999.99 has
    // exactly ten characters, the longest that fits.
    frm().txtCharge()(0).setText(QStringLiteral("99999.99"));
    click(kServicesButtons.save);
    EXPECT_EQ(frm().fgServices().TextMatrix(1, 1), "$99,999.99");
}

TEST_F(CatalogueEditor, SavedItemRoundsItsCountsAndFillsWhatWasLeftEmpty)
{
    frm().Load();
    openItem(QStringLiteral("Hammer"));
    frm().cboCategory().setText(QStringLiteral("Tools"));
    // Replaces the 4 from openItem. The grid must show 2, where rounding halves up would give 3.
    frm().txtOnHand().setText(QStringLiteral("2.5"));
    click(kItemsButtons.save);

    FlexGrid& grid = frm().fgItems();
    ASSERT_EQ(grid.Rows(), 2);
    // In column order: description, category, cost, sell price, count on hand, discount price,
    // discount quantity and the two reorder counts. The cost and the last three counts were never
    // typed, and come out as zero.
    const QStringList row = {"Hammer", "Tools", "$0.00", "$10.00", "2", "$9.00", "0", "0", "0"};
    for (int c = 0; c < grid.Cols(); ++c)
        EXPECT_EQ(grid.TextMatrix(1, c), row[c]) << "column " << c;
    // A new category reaches this list and the invoice window's list on Save, before any file is
    // written.
    EXPECT_EQ(entries(frm().cboCategory()), QStringList({"Tools"}));
    EXPECT_EQ(entries(inv().lstCategories()).last(), "Tools");
    // Clearing for the next item keeps the category, the cost and the discount price.
    EXPECT_EQ(frm().cboCategory().Text(), "Tools");
    // The sell price is emptied, so the next item needs its own.
    EXPECT_EQ(frm().txtCharge()(1).Text(), "");
    EXPECT_EQ(frm().txtCharge()(2).Text(), "$9.00");
    EXPECT_EQ(frm().txtCost().Text(), "$0.00");
}

TEST_F(CatalogueEditor, ItemCountThatIsNoNumberOrOutOfRangeBecomesZeroAndNothingIsSaved)
{
    frm().Load();
    // Pointers to the accessors let one loop put the bad text in a different box each time. The
    // counts are 16-bit: 32768 is one above the highest value and -40000 is below the lowest,
    // -32768. 3000000000 does not even fit in a signed 32-bit number.
    const std::pair<TextBox& (frmServices::*)(), QString> cases[] = {
        {&frmServices::txtOnHand, QStringLiteral("abc")},
        {&frmServices::txtOnHand, QStringLiteral("32768")},
        {&frmServices::txtReorderAmount, QStringLiteral("-40000")},
        {&frmServices::txtReorderAt, QStringLiteral("x")},
        {&frmServices::txtDiscountQty, QStringLiteral("3000000000")},
    };
    for (const auto& [box, text] : cases) {
        host.beeps = 0;
        // Must run before the bad text is set, since it fills the count on hand itself and would
        // overwrite that case.
        openItem(QStringLiteral("Saw"));
        (frm().*box)().setText(text);
        click(kItemsButtons.save);
        EXPECT_EQ(frm().fgItems().Rows(), 1) << text.toStdString();
        // The refused Save also resets the box at fault to 0, while the grid still holds its
        // header alone.
        EXPECT_EQ((frm().*box)().Text(), "0") << text.toStdString();
        EXPECT_EQ(host.beeps, 1) << text.toStdString();
        // Closes the entry so that the bad value of one case cannot reach the next.
        click(kItemsButtons.cancel);
    }
}

TEST_F(CatalogueEditor, CustomItemNeedsNumericPricesAndAWholeDiscountQuantity)
{
    frm().Load();
    click(kCustomButtons.addNew);
    frm().txtDescription()(2).setText(QStringLiteral("Bracket"));
    frm().txtCharge()(3).setText(QStringLiteral("$4.00"));
    // The first price is valid, so this discount price alone makes Save refuse.
    frm().txtCharge()(4).setText(QStringLiteral("cheap"));
    click(kCustomButtons.save);
    EXPECT_EQ(frm().fgCustom().Rows(), 1);

    // The panel kept its description and first price, so replacing the one bad box is enough for
    // the second Save.
    frm().txtCharge()(4).setText(QStringLiteral("3.5"));
    click(kCustomButtons.save);
    ASSERT_EQ(frm().fgCustom().Rows(), 2);
    EXPECT_EQ(frm().fgCustom().TextMatrix(1, 2), "$3.50");
    // The test never fills the discount quantity, and the row still gets a whole number.
    EXPECT_EQ(frm().fgCustom().TextMatrix(1, 3), "0");
}

TEST_F(CatalogueEditor, AFullListRefusesAnotherEntryWithAMessage)
{
    frm().Load();
    FlexGrid& grid = frm().fgCustom();
    // The extra row is the header: 254 entries make 255 rows. Filling the grid directly avoids 254
    // passes through the panel.
    grid.setRows(frmServices::MaxListRecords + 1);
    // The rows need descriptions, because SaveCatalogue leaves out a row without one and the file
    // size below would come out short.
    for (int row = 1; row < grid.Rows(); ++row)
        grid.setTextMatrix(row, 0, QStringLiteral("Item %1").arg(row));
    host.expectMessage(QStringLiteral("This list already holds 254 entries, the most it can "
                                      "keep. Delete an entry before adding a new one."),
                       QStringLiteral("Orvane Invoicer"));
    click(kCustomButtons.addNew);
    EXPECT_TRUE(host.scriptDone());
    // Add New stopped at the message and opened no entry, so there is nothing to save.
    EXPECT_FALSE(enabled(kCustomButtons.save));

    frm().SaveCatalogue();
    // Records have a fixed length, so the size counts them: a list at its limit is still written
    // whole.
    EXPECT_EQ(readBytes(kCustom).size(), 254 * CustomItemRecord::Length);
}

TEST_F(CatalogueEditor, DeleteAndModifyAreUnavailableWhileARowIsAddedOrModified)
{
    install("items.rec", kItems);
    install("services.rec", kServices);
    frm().Load();
    // setRow only moves the current row. The Click that follows is what makes Delete available for
    // it.
    frm().fgItems().setRow(2);
    frm().fgItems().Click();
    EXPECT_TRUE(enabled(kItemsButtons.remove));
    EXPECT_TRUE(enabled(kItemsButtons.modify));

    click(kItemsButtons.addNew);
    // An entry in one panel blocks more than its own buttons: adding an item also turns off Modify
    // for services.
    for (int index : {kItemsButtons.remove, kItemsButtons.modify, kServicesButtons.modify})
        EXPECT_FALSE(enabled(index)) << "button " << index;
    // A click on a grid normally enables Delete. During an open entry it must not, neither in the
    // same panel nor in another.
    frm().fgItems().Click();
    frm().fgServices().setRow(1);
    frm().fgServices().Click();
    EXPECT_FALSE(enabled(kItemsButtons.remove));
    EXPECT_FALSE(enabled(kServicesButtons.remove));
    click(kItemsButtons.cancel);
    // Cancel ends the entry and gives Modify back.
    EXPECT_TRUE(enabled(kItemsButtons.modify));

    click(kItemsButtons.modify);
    EXPECT_FALSE(enabled(kItemsButtons.remove));
    EXPECT_FALSE(enabled(kItemsButtons.modify));
    // The grid is locked while one of its rows is modified, so the row that Save will overwrite
    // cannot change meanwhile.
    EXPECT_FALSE(frm().fgItems().Enabled());
}

TEST_F(CatalogueEditor, ModifyOverwritesOnlyTheOpenedRow_CancelLeavesItAlone)
{
    install("custom.rec", kCustom);
    frm().Load();
    FlexGrid& grid = frm().fgCustom();
    // Modify works on the grid's current row, so no Click is needed before it.
    grid.setRow(2);   // Zinc
    click(kCustomButtons.modify);
    EXPECT_EQ(frm().txtDescription()(2).Text(), "Zinc");
    EXPECT_EQ(frm().txtCustomDiscItems().Text(), "100");
    frm().txtCharge()(3).setText(QStringLiteral("$3.10"));
    click(kCustomButtons.save);
    // Still two rows in the same order: Save replaced the price of row 2 and appended nothing.
    EXPECT_EQ(column(grid, 0), QStringList({"Brass", "Zinc"}));
    EXPECT_EQ(column(grid, 1), QStringList({"$7.25", "$3.10"}));
    EXPECT_TRUE(grid.Enabled());

    // The second half changes a price and cancels. The grid must keep $7.25, be unlocked again and
    // leave the boxes empty.
    grid.setRow(1);
    click(kCustomButtons.modify);
    frm().txtCharge()(3).setText(QStringLiteral("$1.00"));
    click(kCustomButtons.cancel);
    EXPECT_EQ(column(grid, 1), QStringList({"$7.25", "$3.10"}));
    EXPECT_TRUE(grid.Enabled());
    EXPECT_EQ(frm().txtDescription()(2).Text(), "");
}

TEST_F(CatalogueEditor, AnAddNewOnAnotherPageLeavesAModifyAModify)
{
    install("custom.rec", kCustom);
    frm().Load();
    FlexGrid& grid = frm().fgCustom();
    grid.setRow(2);   // Zinc
    click(kCustomButtons.modify);
    // Opens and cancels a service entry between Modify and Save of the custom item. If the panels
    // shared one add-or-modify state, the later Save would append a third row instead of replacing
    // Zinc.
    click(kServicesButtons.addNew);
    click(kServicesButtons.cancel);
    frm().txtCharge()(3).setText(QStringLiteral("$3.10"));
    click(kCustomButtons.save);
    EXPECT_EQ(column(grid, 0), QStringList({"Brass", "Zinc"}));
    EXPECT_EQ(column(grid, 1), QStringList({"$7.25", "$3.10"}));
}

TEST_F(CatalogueEditor, ModifyItemKeepsATypedCategoryOnlyWhileDoNotClearIsTicked)
{
    install("items.rec", kItems);
    frm().Load();
    FlexGrid& grid = frm().fgItems();
    // Typed before Modify, while the tick that keeps the boxes is still set as it was after
    // loading. The item's own category, Tools, must then not replace it.
    frm().cboCategory().setText(QStringLiteral("Garden"));
    grid.setRow(2);   // Item A, Tools
    click(kItemsButtons.modify);
    EXPECT_EQ(frm().cboCategory().Text(), "Garden");
    click(kItemsButtons.cancel);

    // Without the tick, Modify on the same row takes the category from the grid.
    frm().ckClearItem().setValue(0);
    click(kItemsButtons.modify);
    EXPECT_EQ(frm().cboCategory().Text(), "Tools");
    EXPECT_TRUE(enabled(11)) << "Clear Item is offered while modifying";
    // Saving ends the modification, and Clear Item is no longer offered.
    click(kItemsButtons.save);
    EXPECT_FALSE(enabled(11));
}

TEST_F(CatalogueEditor, DeletingTheOnlyRowRemovesTheFileAtOnce_AnotherRowRewritesAllFiles)
{
    install("services.rec", kServices);
    install("custom.rec", kCustom);
    // A backup copy is put in place to show that deleting the last row removes both files.
    install("custom.rec", "/Backup" + kCustom);
    frm().Load();

    FlexGrid& services = frm().fgServices();
    services.setRow(2);   // Beta
    services.Click();
    // The answer is queued first, because Delete asks for confirmation within the click.
    host.expectMessage(QStringLiteral("This will DELETE the Selected Service"),
                       QStringLiteral("Delete Service Item"), MsgButtons::YesNo, MsgAnswer::Yes);
    click(kServicesButtons.remove);
    EXPECT_EQ(column(services, 0), QStringList({"alpha", "Gamma"}));
    EXPECT_EQ(readBytes(kServices).size(), 2 * ServiceRecord::Length);
    // Deleting a service rewrote the custom items as well: their file now holds the saved form, no
    // longer the bytes installed above.
    EXPECT_EQ(readBytes(kCustom), catalogueFixture("custom_saved.rec"));
    // Delete is turned off again after each use, so another row must be clicked first.
    EXPECT_FALSE(enabled(kServicesButtons.remove));

    FlexGrid& custom = frm().fgCustom();
    // Row 1 is deleted twice: once Brass is gone, Zinc has moved up into its place. Each round
    // needs its own queued answer.
    for (int n = 0; n < 2; ++n) {
        custom.setRow(1);
        custom.Click();
        host.expectMessage(QStringLiteral("This will DELETE the Selected Custom Item"),
                           QStringLiteral("Delete Sales Item"), MsgButtons::YesNo,
                           MsgAnswer::Yes);
        click(kCustomButtons.remove);
    }
    EXPECT_EQ(custom.Rows(), 1);
    // The file is gone without a return to the menu, since an empty list has nothing to write.
    EXPECT_FALSE(exists(kCustom));
    EXPECT_FALSE(exists("/Backup" + kCustom));
    EXPECT_TRUE(host.scriptDone());

    services.setRow(1);
    services.Click();
    // Answered with No this time, so the two remaining services and the header stay.
    host.expectMessage(QStringLiteral("This will DELETE the Selected Service"),
                       QStringLiteral("Delete Service Item"), MsgButtons::YesNo, MsgAnswer::No);
    click(kServicesButtons.remove);
    EXPECT_EQ(services.Rows(), 3);
}

TEST_F(CatalogueEditor, DeletingEveryRowAndLeavingLeavesNoCatalogueFiles)
{
    install("items.rec", kItems);
    install("items.rec", "/Backup" + kItems);
    frm().Load();
    FlexGrid& grid = frm().fgItems();
    // Rows() counts the header, so the loop ends when no item is left.
    while (grid.Rows() > 1) {
        grid.setRow(1);
        grid.Click();
        host.expectMessage(QStringLiteral("This will DELETE the Selected Sales Item"),
                           QStringLiteral("Delete Sales Item"), MsgButtons::YesNo,
                           MsgAnswer::Yes);
        click(kItemsButtons.remove);
    }
    // Going back to the menu with an empty grid must not create the files again.
    click(0);
    EXPECT_FALSE(exists(kItems));
    EXPECT_FALSE(exists("/Backup" + kItems));
    EXPECT_EQ(inv().cboDescription()(1).ListCount(), 0);
    // "All" stands in the list whatever the records hold, so it survives an empty catalogue.
    EXPECT_EQ(entries(inv().lstCategories()), QStringList({"All"}));
}

TEST_F(CatalogueEditor, PriceBoxesShowCurrencyWhenLeft_ANonNumberFallsBack)
{
    frm().Load();
    click(kItemsButtons.addNew);
    TextBox& sell = frm().txtCharge()(1);
    TextBox& discount = frm().txtCharge()(2);
    sell.setText(QStringLiteral("12.5"));
    // The event procedure is called directly. It turns 12.5 into currency text, just as leaving
    // the box would.
    sell.LostFocus();
    EXPECT_EQ(sell.Text(), "$12.50");
    discount.setText(QString());
    discount.LostFocus();
    EXPECT_EQ(discount.Text(), "$12.50") << "takes the sell price";
    sell.setText(QStringLiteral("1e300"));
    sell.LostFocus();
    EXPECT_EQ(sell.Text(), "$0.00") << "too large for money is no number";
    // One beep for the empty discount price and one for 1e300. The valid 12.5 gave none.
    EXPECT_EQ(host.beeps, 2);

    // Button 25 resets the discount quantity and price, button 24 the cost and the sell price.
    click(25);
    EXPECT_EQ(frm().txtDiscountQty().Text(), "0");
    EXPECT_EQ(discount.Text(), "$0.00");
    frm().txtCost().setText(QStringLiteral("3"));
    click(24);
    EXPECT_EQ(frm().txtCost().Text(), "$0.00");
    EXPECT_EQ(sell.Text(), "$0.00");
}

TEST_F(CatalogueEditor, AnAmountWithItsGroupingOutOfPlaceIsNoNumber)
{
    frm().Load();
    click(kItemsButtons.addNew);
    TextBox& sell = frm().txtCharge()(1);
    // Groups after the first must have three digits. Dropping the commas unchecked would read
    // 19,99 as 1999, and a trailing comma has no group after it.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"1,999.00", "$1,999.00"}, {"1,999", "$1,999.00"}, {"12,345,678", "$12,345,678.00"},
        {"19,99", "$0.00"},        {"1,99,999", "$0.00"},  {"1999,", "$0.00"},
    };
    // A running total, because host.beeps is not cleared between the cases.
    int beeps = 0;
    for (const auto& c : cases) {
        sell.setText(QString::fromLatin1(c.typed));
        sell.LostFocus();
        EXPECT_EQ(sell.Text(), QString::fromLatin1(c.shown)) << c.typed;
        // A refused amount falls back to $0.00, and no valid case here is zero, so the expected
        // text tells whether a beep is due.
        beeps += QByteArray(c.shown) == "$0.00" ? 1 : 0;
        EXPECT_EQ(host.beeps, beeps) << c.typed;
    }

    // A custom item is checked only by its Save: the price is refused and nothing is kept.
    click(kCustomButtons.addNew);
    frm().txtDescription()(2).setText(QStringLiteral("Gasket"));
    frm().txtCharge()(3).setText(QStringLiteral("19,99"));
    // The discount price is valid, so the single extra beep can come only from the price.
    frm().txtCharge()(4).setText(QStringLiteral("$9.00"));
    click(kCustomButtons.save);
    EXPECT_EQ(host.beeps, beeps + 1);
    EXPECT_EQ(frm().fgCustom().Rows(), 1) << "no row with a price a hundred times too high";
    click(0);
    EXPECT_FALSE(exists(kCustom));
}
