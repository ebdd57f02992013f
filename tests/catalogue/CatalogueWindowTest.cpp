/*
 * Drives the services and products window through its controls and compares the files it leaves
 * with fixtures. A test writes its files first, since Load reads them, then sets texts, clicks
 * buttons by index or calls the focus handlers, and checks the controls or the bytes on disk.
 * Messages are scripted on the host before the action that raises them, and scriptDone then tells
 * whether they came. The close test also covers the order of saving and backup, and the wheel test
 * the grid pointer shared through the program.
 */
#include "catalogue/CatalogueFixture.h"
#include "shell/FlexGridRoutines.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {
const QString kLabor = QStringLiteral("/Labor.txt");
}

class CatalogueWindow : public CatalogueFixture {};

TEST_F(CatalogueWindow, FirstRunOffersGeneralLaborAtZero_AndSavesThreeLines)
{
    frm().Load();
    EXPECT_EQ(frm().txtLabor()(0).Text(), "General Labor");
    EXPECT_EQ(frm().txtLabor()(1).Text(), "");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(frm().txtLaborRate()(i).Text(), "$0.00");
    // Button 16 is disabled when Load finds no labor file; the tests that write or save one before
    // loading find it enabled.
    EXPECT_FALSE(frm().cmdServices()(16).isEnabled());
    EXPECT_EQ(frm().tabServices().Tab(), 4) << "Instructions first";

    // Button 17 writes the labor file and moves from the Instructions page to page 0.
    click(17);
    EXPECT_EQ(readBytes(kLabor), catalogueFixture("labor_first_run.txt"));
    EXPECT_EQ(frm().tabServices().Tab(), 0);
}

TEST_F(CatalogueWindow, LaborRatesRoundTrip_QuotesNeverReachTheFile_EmptyRatesSaveAsZero)
{
    frm().Load();
    frm().txtLabor()(0).setText(QStringLiteral("Plumbing, Heating"));
    frm().txtLaborRate()(0).setText(QStringLiteral("$40.00"));
    // Double quotes enclose the fields in the file, so one inside a heading is stored as a single
    // quote. The comma in the first heading needs no such change, as the quotes around the field
    // protect it.
    frm().txtLabor()(1).setText(QStringLiteral("Say \"hi\""));
    frm().txtLaborRate()(1).setText(QString());
    click(17);
    EXPECT_EQ(readBytes(kLabor), QByteArray("\"Plumbing, Heating\",\"$40.00\"\r\n"
                                            "\"Say 'hi'\",\"$0.00\"\r\n"
                                            "\"\",\"$0.00\"\r\n"));

    // The file is read back when the window next loads.
    frm().Unload();
    frm().Load();
    EXPECT_TRUE(frm().cmdServices()(16).isEnabled());
    EXPECT_EQ(frm().txtLabor()(0).Text(), "Plumbing, Heating");
    EXPECT_EQ(frm().txtLaborRate()(0).Text(), "$40.00");
    EXPECT_EQ(frm().txtLaborRate()(1).Text(), "$0.00");
}

TEST_F(CatalogueWindow, LaborHeadingRefusesATypedDoubleQuote)
{
    frm().Load();
    TextBox& heading = frm().txtLabor()(2);
    host.expectMessage(QStringLiteral("This character, (\") is invalid for this field"),
                       QStringLiteral("Invalid Key entry"));
    // The keys go to the inner editor so that the key handling runs. The quote is refused with a
    // message and the letters on both sides of it stay.
    QTest::keyClicks(heading.editor(), QStringLiteral("a\"b"));
    EXPECT_EQ(heading.Text(), "ab");
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(CatalogueWindow, AShortLaborFileFillsTheMissingCategoriesEmptyAtZero)
{
    // One line is given for three categories; the other two must come up empty at $0.00 and not as
    // a failed load.
    writeBytes(kLabor, "\"Welding\",\"$55.00\"\r\n");
    frm().Load();
    EXPECT_TRUE(frm().cmdServices()(16).isEnabled());
    EXPECT_EQ(frm().txtLabor()(0).Text(), "Welding");
    EXPECT_EQ(frm().txtLaborRate()(0).Text(), "$55.00");
    EXPECT_EQ(frm().txtLabor()(2).Text(), "");
    EXPECT_EQ(frm().txtLaborRate()(2).Text(), "$0.00");
}

TEST_F(CatalogueWindow, LeavingARateBoxShowsCurrency_AnEmptyOneIsRefusedWithAMessage)
{
    frm().Load();
    // Button 12 empties the first rate and leaves its heading, which gives the empty box needed
    // below.
    click(12);
    EXPECT_EQ(frm().txtLabor()(0).Text(), "General Labor");
    TextBox& rate = frm().txtLaborRate()(0);
    EXPECT_EQ(rate.Text(), "");

    host.expectMessage(QStringLiteral("Labor Rate must be greater than Zero"),
                       QStringLiteral("Orvane Invoicer"));
    rate.LostFocus();
    // Pending events are run before the script is checked, so a message that is put off until
    // after the focus change counts too.
    QApplication::processEvents();
    EXPECT_TRUE(host.scriptDone());

    rate.setText(QStringLiteral("25"));
    rate.LostFocus();
    EXPECT_EQ(rate.Text(), "$25.00");
    // Despite the wording of the message, only the empty box is refused: 0 is formatted like any
    // other rate, and no message is scripted for it.
    rate.setText(QStringLiteral("0"));
    rate.LostFocus();
    EXPECT_EQ(rate.Text(), "$0.00") << "zero is a rate";
}

TEST_F(CatalogueWindow, TimeListAndTheImageThatCyclesThePages)
{
    frm().Load();
    ListBox& times = frm().lstTime();
    ASSERT_EQ(times.ListCount(), 33);
    EXPECT_EQ(times.List(0), "0:00");
    EXPECT_EQ(times.List(4), "1:00");
    EXPECT_EQ(times.List(32), "8:00");

    // The window opens on page 4, so the first click wraps round to page 0 and four more lead back
    // to page 4.
    frm().Image1().Click();
    EXPECT_EQ(frm().tabServices().Tab(), 0);
    for (int n = 0; n < 4; ++n)
        frm().Image1().Click();
    EXPECT_EQ(frm().tabServices().Tab(), 4);
    EXPECT_EQ(frm().Caption(), "Services & Products Creation Screen");
}

TEST_F(CatalogueWindow, TheCloseBoxSavesEveryCatalogueFileBeforeTheExitBackup)
{
    makeFolder("/Backup");
    install("items.rec", "/OIInventoriedItems.txt");
    install("services.rec", "/Services.txt");
    install("custom.rec", "/CustomItems.txt");
    frm().Load();
    frm().txtLabor()(1).setText(QStringLiteral("Painting"));

    // Closing the window itself, unlike Unload, also ends the program and runs the exit backup.
    frm().window()->close();

    EXPECT_TRUE(prog->ended());
    const std::pair<const char*, const char*> saved[] = {
        {"/OIInventoriedItems.txt", "items_saved.rec"},
        {"/Services.txt", "services_saved.rec"},
        {"/CustomItems.txt", "custom_saved.rec"},
    };
    for (const auto& [file, fixture] : saved) {
        EXPECT_EQ(readBytes(file), catalogueFixture(fixture)) << file;
        EXPECT_EQ(readBytes(QStringLiteral("/Backup") + file), catalogueFixture(fixture)) << file;
    }
    // The heading was typed in this session and not saved before closing, so finding it in the
    // backup proves that the save came first.
    EXPECT_TRUE(readBytes("/Backup/Labor.txt").contains("\"Painting\",\"$0.00\""));
    EXPECT_FALSE(frm().isLoaded());
}

TEST_F(CatalogueWindow, TheWheelFollowsTheGridThatWasClickedAndIsReleasedOnUnload)
{
    frm().Load();
    const auto& hook = prog->gridWheel();
    frm().fgItems().Click();
    EXPECT_EQ(hook.WheelGrid.data(), &frm().fgItems());
    // The wheel follows focus as well as clicks: the services grid takes it over here and gives it
    // up when it loses focus.
    frm().fgServices().GotFocus();
    EXPECT_EQ(hook.WheelGrid.data(), &frm().fgServices());
    frm().fgServices().LostFocus();
    EXPECT_EQ(hook.WheelGrid.data(), nullptr);
    frm().fgCustom().Click();
    frm().Unload();
    // The custom grid held the wheel when the window was unloaded. The hook belongs to the
    // program, so it must not keep pointing at a grid of a window that is gone.
    EXPECT_EQ(hook.WheelGrid.data(), nullptr);
}
