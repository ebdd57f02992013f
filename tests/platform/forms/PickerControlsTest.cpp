/*
 * Drives the date picker, the up-down arrows and the tab control as a form would, from code and
 * with simulated clicks and keys, and checks both the resulting value and the handlers that ran.
 * The tests assign lambdas to the event members and count the calls or log them in order, so a
 * missing, doubled or misplaced event fails. The rule common to the three controls is that a value
 * which ends up unchanged raises no change event. The tab tests share a fixture with four
 * captioned pages.
 */
#include "platform/RuntimeError.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/UpDown.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <vector>

using namespace orvane;

TEST(DatePicker, ValueIsHeldWithinMinDateAndMaxDate)
{
    DatePicker picker;
    int changes = 0;
    picker.Change = [&] { ++changes; };
    const QDate today(2024, 3, 15);
    picker.setValue(today);
    EXPECT_EQ(changes, 1);
    picker.setMaxDate(today);
    // 16 March is past MaxDate, so it is held at the 15th. That is the value already there, so
    // Change does not run.
    picker.setValue(today.addDays(1));
    EXPECT_EQ(picker.Value(), today);

    picker.setValue(today.addDays(-10));
    picker.setMaxDate(today.addDays(-20)); // pulls the value down with it
    EXPECT_EQ(picker.Value(), today.addDays(-20));
    picker.setMinDate(QDate(2020, 1, 1));
    picker.setValue(QDate(2019, 6, 1));
    EXPECT_EQ(picker.Value(), QDate(2020, 1, 1));
    // The four changes are 15 March, 5 March, 24 February when MaxDate moved, and 1 January 2020
    // when MinDate held the value. Moving a limit past the value therefore counts as a change.
    EXPECT_EQ(changes, 4);
}

TEST(DatePicker, DayMonthAndYearSetOneAtATime)
{
    DatePicker picker;
    picker.setValue(QDate(2024, 3, 31));
    picker.setMonth(2); // 31 February does not exist: the month's last day
    EXPECT_EQ(picker.Value(), QDate(2024, 2, 29));
    // The day goes first: 29 February does not exist in 2023, so setting the year first would also
    // bring the month-end rule into play.
    picker.setDay(1);
    picker.setYear(2023);
    EXPECT_EQ(picker.Value(), QDate(2023, 2, 1));
    EXPECT_EQ(picker.Day(), 1);
    EXPECT_EQ(picker.Month(), 2);
    EXPECT_EQ(picker.Year(), 2023);
}

TEST(DatePicker, ShowsTheShortDateWithAFourDigitYear)
{
    DatePicker picker;
    picker.setValue(QDate(2024, 3, 5));
    EXPECT_EQ(picker.text(), "3/5/2024");
}

TEST(DatePicker, PickingFromTheCalendarChangesTheDateThenClosesUp)
{
    DatePicker picker;
    picker.setValue(QDate(2024, 3, 15));
    picker.show();
    QApplication::processEvents();
    std::vector<QString> events;
    // Set after the starting date, so that date is not logged. Both handlers read Value
    // themselves, which proves that the new date is in place before either runs.
    picker.Change = [&] { events.push_back("change " + picker.Value().toString(Qt::ISODate)); };
    picker.CloseUp = [&] { events.push_back("closeup " + picker.Value().toString(Qt::ISODate)); };

    // The calendar is built when it first drops down, not with the box.
    ASSERT_EQ(picker.findChild<QCalendarWidget*>(), nullptr);
    // The drop-down arrow sits at the right end of the box.
    QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(picker.width() - 4, picker.height() / 2));
    QCalendarWidget* calendar = picker.calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    calendar->setSelectedDate(QDate(2024, 3, 10));
    // Selecting a date in code leaves the calendar open; Return in its inner table confirms the
    // date and closes it.
    QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Return);

    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(events, (std::vector<QString>{"change 2024-03-10", "closeup 2024-03-10"}));
}

TEST(UpDown, StaysWithinMinAndMaxAndFiresChangeOnlyOnAChange)
{
    UpDown spin;
    spin.setMin(360);
    spin.setMax(1800);
    spin.setIncrement(50);
    int changes = 0;
    spin.Change = [&] { ++changes; };

    // Code may set any value between the limits: 5000 becomes 1800 and -3 becomes 360, and neither
    // is rounded to a multiple of the increment.
    spin.setValue(5000);
    EXPECT_EQ(spin.Value(), 1800);
    EXPECT_EQ(changes, 1);
    spin.setValue(1800);
    EXPECT_EQ(changes, 1);
    spin.setValue(-3);
    EXPECT_EQ(spin.Value(), 360);
    EXPECT_EQ(changes, 2);
}

TEST(UpDown, ArrowsStepAndFireTheirClickAlsoAtALimit)
{
    UpDown spin;
    spin.setMax(3);
    spin.setIncrement(2);
    std::vector<QString> events;
    spin.Change = [&] { events.push_back(QStringLiteral("change %1").arg(spin.Value())); };
    spin.UpClick = [&] { events.push_back("up"); };
    spin.DownClick = [&] { events.push_back("down"); };

    spin.upButton()->click();
    spin.upButton()->click(); // 4 is past Max: held at 3
    spin.upButton()->click(); // at the limit: only the click
    spin.downButton()->click();
    // Starting at 0, the value goes 2, 3, 3, 1. The change is logged before the click, so a click
    // handler already reads the new value.
    EXPECT_EQ(events, (std::vector<QString>{"change 2", "up", "change 3", "up", "up", "change 1", "down"}));

    spin.setWrap(true);
    spin.downButton()->click(); // -1 is past Min: wraps to Max
    EXPECT_EQ(spin.Value(), 3);
    // 3 + 2 is past Max and lands on Min itself; the excess is not carried over, which would have
    // given 1.
    spin.upButton()->click();
    EXPECT_EQ(spin.Value(), 0);
}

struct TabControlTest : ::testing::Test {
    TabControl tabs;
    std::vector<int> clicks;
    void SetUp() override
    {
        for (const char* caption : {"General", "Taxes", "Options", "Logo"})
            tabs.addPage(caption);
        // The argument is the index of the tab being left; a handler reads Tab for the one
        // entered.
        tabs.Click = [this](int previous) { clicks.push_back(previous); };
    }
};

TEST_F(TabControlTest, AddingPagesFiresNoClickAndTheFirstIsCurrent)
{
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(tabs.Tab(), 0);
    EXPECT_EQ(tabs.Tabs(), 4);
    EXPECT_EQ(tabs.TabCaption(3), "Logo");
}

TEST_F(TabControlTest, SettingTheTabFromCodeClicksOnceWithThePreviousTab)
{
    tabs.setTab(2);
    EXPECT_EQ(clicks, std::vector<int>{0});
    EXPECT_EQ(tabs.Tab(), 2);
    EXPECT_EQ(tabs.currentWidget(), tabs.page(2));

    tabs.setTab(2); // unchanged: no click
    EXPECT_EQ(clicks, std::vector<int>{0});

    tabs.setTab((tabs.Tab() + 2) % tabs.Tabs());
    EXPECT_EQ(clicks, (std::vector<int>{0, 2}));
    EXPECT_EQ(tabs.Tab(), 0);
}

TEST_F(TabControlTest, UserClickOnATabFiresClick)
{
    tabs.resize(400, 300);
    tabs.show();
    // The tab bar needs its layout before tabRect gives a place that a click can hit.
    QApplication::processEvents();
    QTabBar* bar = tabs.tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(tabs.Tab(), 1);
    EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(TabControlTest, TabOutsideTheTabsIsAnInvalidValue)
{
    try {
        // Four pages have the indexes 0 to 3, so 4 is the first one refused, and the current tab
        // must survive the refusal.
        tabs.setTab(4);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), RuntimeError::InvalidPropertyValue);
    }
    EXPECT_EQ(tabs.Tab(), 0);
    tabs.setTabEnabled(3, false);
    EXPECT_FALSE(tabs.TabEnabled(3));
}
