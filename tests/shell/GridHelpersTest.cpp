/*
 * Checks the exchange of grid rows, the size of a wheel page, and scrolling by wheel, first by
 * direct call and then through the hook. The MoveGridRow and WheelPage tests build bare grids,
 * while the GridWheel tests share a shown grid of 201 rows with a page of 12, so the expected top
 * rows run 1, 13, 25. Simulated wheel events go to the grid's viewport, and the hook's state is
 * read back from prog->gridWheel(). That state outlasts the hooking call, so TearDown unhooks
 * before it destroys the grid.
 */
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Twips.h"
#include "shell/FlexGridRoutines.h"
#include "shell/frmStartup.h"
#include "support/ProgramFixture.h"

#include <QApplication>
#include <QWheelEvent>
#include <memory>

using namespace orvane;
using namespace orvane::FlexGridRoutines;

namespace {

// Heading row, then a data row per text in column 0; column 1 carries the row's own mark.
void fill(FlexGrid& grid, const QStringList& firstColumn)
{
    grid.setCols(2);
    grid.setRows(int(firstColumn.size()) + 1);
    grid.setTextMatrix(0, 0, QStringLiteral("Name"));
    grid.setTextMatrix(0, 1, QStringLiteral("Mark"));
    for (int r = 1; r <= firstColumn.size(); ++r) {
        grid.setTextMatrix(r, 0, firstColumn[r - 1]);
        // "a" gets the mark "a1", which shows whether column 1 travelled along with column 0. An
        // empty text leaves both cells of its row empty.
        grid.setTextMatrix(r, 1, firstColumn[r - 1].isEmpty() ? QString() : firstColumn[r - 1] + "1");
    }
}

QStringList column(const FlexGrid& grid, int col)
{
    QStringList texts;
    for (int r = 1; r < grid.Rows(); ++r)
        texts << grid.TextMatrix(r, col);
    return texts;
}

// The delta goes in as Qt's angle delta, where 120 is one notch of an ordinary wheel; the pixel
// delta stays null. sendEvent delivers at once, so the caller can read TopRow on its next line.
void turnWheel(FlexGrid& grid, QPoint delta)
{
    const QPointF at(20, 20);
    QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), QPoint(), delta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &wheel);
}

struct WheelCounter : QObject {
    int wheels = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        wheels += e->type() == QEvent::Wheel;
        // False lets the event travel on; true would swallow the wheel and change what the test
        // measures.
        return false;
    }
};

} // namespace

TEST(MoveGridRow, ExchangesWithTheNeighbour_NothingAtTheEdges)
{
    struct Case {
        int row;
        int direction;
        QStringList after;
    };
    const Case cases[] = {
        {2, MoveUp, {"b", "a", "c", ""}},
        {2, MoveDown, {"a", "c", "b", ""}},
        {1, MoveUp, {"a", "b", "c", ""}},       // first data row up
        {3, MoveDown, {"a", "b", "c", ""}},     // the row below has an empty first cell
        {4, MoveUp, {"a", "b", "c", ""}},       // empty first cell
        {4, MoveDown, {"a", "b", "c", ""}},     // last row down
        {2, 1, {"a", "b", "c", ""}},            // no such direction
        {0, MoveDown, {"a", "b", "c", ""}},     // the heading never moves
    };
    for (const Case& c : cases) {
        FlexGrid grid;
        // A new grid per case keeps one exchange from feeding the next. Row 2 moved up gives b, a,
        // c, and the current row is still 2, which now holds a.
        fill(grid, {"a", "b", "c", ""});
        grid.setRow(c.row);
        MoveGridRow(grid, c.direction, 2);
        EXPECT_EQ(column(grid, 0), c.after) << "row " << c.row << " direction " << c.direction;
        EXPECT_EQ(grid.TextMatrix(0, 0), "Name");
        EXPECT_EQ(grid.Row(), c.row) << "the current row number stays";
    }
}

TEST(MoveGridRow, MovesOnlyTheGivenColumnsAndReachesTheLastRow)
{
    FlexGrid grid;
    fill(grid, {"a", "b", "c"});
    grid.setRow(2);
    MoveGridRow(grid, MoveDown, 2);
    EXPECT_EQ(column(grid, 0), (QStringList{"a", "c", "b"}));
    EXPECT_EQ(column(grid, 1), (QStringList{"a1", "c1", "b1"}));

    MoveGridRow(grid, MoveDown, 1); // row 2 now holds c; only column 0 goes along
    // Row 2 went down with column 0 alone: c and b change places there, while the marks stay a1,
    // c1, b1. Names and marks are now out of step on purpose, so the last move can show both
    // columns travelling.
    EXPECT_EQ(column(grid, 0), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(column(grid, 1), (QStringList{"a1", "c1", "b1"}));

    grid.setRow(3);
    MoveGridRow(grid, MoveDown, 2);
    EXPECT_EQ(column(grid, 0), (QStringList{"a", "b", "c"})) << "the last row stays";
    MoveGridRow(grid, MoveUp, 9); // more columns than the grid has: all of them
    EXPECT_EQ(column(grid, 0), (QStringList{"a", "c", "b"}));
    EXPECT_EQ(column(grid, 1), (QStringList{"a1", "b1", "c1"}));
}

TEST(WheelPage, HeightOverTheHeadingRowAtLeastTen)
{
    struct Case {
        int heading;
        int page;
    };
    // The grid is 3000 twips high: 3000 / 240 = 12.5 gives 12 whole rows, while 3000 / 400 = 7.5
    // would give 7 and is raised to the minimum of 10.
    for (const Case& c : {Case{240, 12}, Case{400, 10}}) {
        FlexGrid grid;
        grid.setRows(2);
        grid.resize(200, twipsToPixelsY(3000));
        grid.setRowHeight(0, c.heading);
        EXPECT_EQ(WheelPage(grid), c.page) << c.heading;
    }
}

class GridWheel : public test::ProgramFixture {
protected:
    void SetUp() override
    {
        test::ProgramFixture::SetUp();
        grid = std::make_unique<FlexGrid>();
        grid->setCols(2);
        grid->setRows(201);
        grid->resize(400, twipsToPixelsY(3000));
        grid->setRowHeight(0, 240);
        grid->show();
        // Lets Qt work off the events of the showing before the page is measured.
        QApplication::processEvents();
        page = WheelPage(*grid);
        // The tests calculate with page; stopping here keeps a changed row height or scaling from
        // showing up as puzzling top rows later.
        ASSERT_EQ(page, 12);
    }
    void TearDown() override
    {
        // Runs even after a test that has unhooked or dropped the grid itself, so a repeated
        // unhook must do nothing. The base TearDown comes last, since the hook's state belongs to
        // the program.
        UnhookGridWheel();
        grid.reset();
        test::ProgramFixture::TearDown();
    }
    Form& form() { return prog->frmStartup(); }

    std::unique_ptr<FlexGrid> grid;
    int page = 0;
};

TEST_F(GridWheel, ScrollGridByWheel_APagePerCallWhateverTheDelta_ClampedAtBothEnds)
{
    // Only the sign of the delta counts: -120 goes from 1 to 13, -480 goes on to 25 and not four
    // pages, and +1 goes a full page back to 13. Of the two last calls the first reaches 1 and the
    // second is held there, as row 0 is the heading.
    ScrollGridByWheel(0, -120, 0, 0, *grid);
    EXPECT_EQ(grid->TopRow(), 1 + page);
    ScrollGridByWheel(0, -480, 0, 0, *grid);
    EXPECT_EQ(grid->TopRow(), 1 + 2 * page);
    ScrollGridByWheel(0, 1, 0, 0, *grid);
    EXPECT_EQ(grid->TopRow(), 1 + page);
    ScrollGridByWheel(0, 120, 0, 0, *grid);
    ScrollGridByWheel(0, 120, 0, 0, *grid);
    EXPECT_EQ(grid->TopRow(), 1);

    // Towards the end the last row comes no higher than the bottom of the view.
    grid->setTopRow(195);
    // Read back instead of assuming 195, because the grid may have limited the request.
    const int lowest = grid->TopRow();
    ScrollGridByWheel(0, -120, 0, 0, *grid);
    EXPECT_EQ(grid->TopRow(), lowest);
}

TEST_F(GridWheel, ScrollGridByWheel_ADeltaOfZeroScrollsNothing)
{
    // Row 50 leaves more than a page free both ways, so a scroll in either direction would show.
    grid->setTopRow(50);
    ScrollGridByWheel(0, 0, 0, 0, *grid);
    EXPECT_EQ(grid->TopRow(), 50);
}

TEST_F(GridWheel, ScrollGridByWheel_AGridWithoutDataRowsIsLeftAlone)
{
    FlexGrid empty;
    empty.setRows(1);
    ScrollGridByWheel(0, -120, 0, 0, empty);
    ScrollGridByWheel(0, 120, 0, 0, empty);
    EXPECT_EQ(empty.Rows(), 1);
}

TEST_F(GridWheel, HookedTwice_EachNotchScrollsOnePageAndGoesOnOnce_UnhookRestoresTheGrid)
{
    // Qt runs the filter installed last first, so this counter, installed ahead of the hook,
    // counts a wheel only if later filters let it through.
    WheelCounter after;
    grid->viewport()->installEventFilter(&after); // runs before the hook's: sees what arrives
    HookGridWheel(form(), *grid);
    HookGridWheel(form(), *grid);
    EXPECT_FALSE(grid->wheelScrolling()) << "the grid's own scrolling would add to the page";
    EXPECT_EQ(prog->gridWheel().HookedForm, &form());

    turnWheel(*grid, QPoint(0, -120));
    // Two stacked hooks would scroll twice and end at 25 instead of 13.
    EXPECT_EQ(grid->TopRow(), 1 + page);
    EXPECT_EQ(after.wheels, 1);
    turnWheel(*grid, QPoint(0, 120));
    EXPECT_EQ(grid->TopRow(), 1);

    UnhookGridWheel();
    EXPECT_TRUE(grid->wheelScrolling());
    EXPECT_EQ(prog->gridWheel().HookedForm, nullptr);
    turnWheel(*grid, QPoint(0, -120));
    EXPECT_GT(grid->TopRow(), 1) << "the grid scrolls by itself again";
    EXPECT_LT(grid->TopRow(), 1 + page) << "and no page is added";
}

TEST_F(GridWheel, SidewaysWheelScrollsNothing_SmallTouchpadStepsAddUpToOnePage)
{
    HookGridWheel(form(), *grid);
    turnWheel(*grid, QPoint(120, 0));
    EXPECT_EQ(grid->TopRow(), 1);

    // Four steps of -30 add up to -120, one notch and so one page. The three after them reach only
    // -90, and the step back drops that sum, so the top row stays at 13.
    for (int step = 0; step < 4; ++step)
        turnWheel(*grid, QPoint(0, -30));
    EXPECT_EQ(grid->TopRow(), 1 + page);
    for (int step = 0; step < 3; ++step)
        turnWheel(*grid, QPoint(0, -30));
    turnWheel(*grid, QPoint(0, 30)); // turning back starts the count again
    EXPECT_EQ(grid->TopRow(), 1 + page);
}

TEST_F(GridWheel, HookingAnotherGridReleasesTheFirst_AGoneGridIsHarmless)
{
    FlexGrid second;
    second.setRows(50);
    second.show();
    HookGridWheel(form(), *grid);
    HookGridWheel(form(), second);
    EXPECT_TRUE(grid->wheelScrolling());
    EXPECT_FALSE(second.wheelScrolling());
    EXPECT_EQ(prog->gridWheel().WheelGrid, &second);

    // The hook moves back to the first grid, which is then destroyed while still hooked. Both
    // unhook calls must cope with that, and the pointer must end up null.
    HookGridWheel(form(), *grid);
    grid.reset();
    UnhookGridWheel();
    UnhookGridWheel();
    EXPECT_EQ(prog->gridWheel().WheelGrid, nullptr);
}
