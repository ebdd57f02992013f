/*
 * Drives a FlexGrid from outside and checks that the texts, the Qt model behind its view and the
 * events it reports all agree. Most tests shape and fill a grid through fill(), change it, then
 * read the data rows back with column() or ask the view's model directly. Grid rows count the
 * heading rows and model rows do not, so the checks keep converting between the two by
 * FixedRows(). Refused calls are observed as RuntimeError numbers through errorNumber(). Tests
 * that depend on layout, painting, mouse or keys use a fixture whose grid has been shown first.
 * Block tests count how often a text is made, so there the order of reads matters.
 */
#include "platform/RuntimeError.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Twips.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLocale>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <optional>
#include <vector>

using namespace orvane;

// The printer sits in Qt's own namespace, if Qt was built with one, so that argument-dependent
// lookup finds it from inside googletest and a failed comparison shows readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// A grid of one heading row and n data rows; column 0 holds "r<row>".
void fill(FlexGrid& grid, int dataRows, int cols)
{
    // The shape is set before the texts so that the cells written below exist; the extra row is
    // the heading, so 3 data rows make Rows() 4.
    grid.setCols(cols);
    grid.setRows(dataRows + 1);
    for (int c = 0; c < cols; ++c)
        grid.setTextMatrix(0, c, QStringLiteral("H%1").arg(c));
    for (int r = 1; r <= dataRows; ++r)
        for (int c = 0; c < cols; ++c)
            grid.setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
}

// Returns the data rows of one column, heading left out, so entry 0 is grid row 1 when there is
// one fixed row. Reading goes through TextMatrix, which makes any on-demand text not yet made; a
// test that counts made texts must take its count before calling this.
std::vector<QString> column(const FlexGrid& grid, int col)
{
    std::vector<QString> texts;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        texts.push_back(grid.TextMatrix(r, col));
    return texts;
}

// Turns a RuntimeError into its number, and a call that throws nothing into 0, so an expected
// refusal that does not happen shows up as a mismatch. Other exception types pass through and fail
// the test.
int errorNumber(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// Googletest builds a new fixture for each test, so no scroll position, current cell or handler
// carries over from one test to the next.
struct ShownGrid : ::testing::Test {
    FlexGrid grid;
    void SetUp() override
    {
        grid.resize(400, 300);
        grid.show();
        // Delivers the pending show and resize events, so that row positions and the viewport size
        // are settled before a test asks for them.
        QApplication::processEvents();
    }
};

} // namespace

TEST(FlexGridShape, GrowingAndShrinkingKeepsTheTextsThatRemain)
{
    FlexGrid grid;
    fill(grid, 3, 3);
    // Rows 0 to 3 become 0 to 5 and columns 0 to 2 become 0 to 4; cell (5, 4) is new in both
    // directions and must read as empty.
    grid.setRows(6);
    grid.setCols(5);
    EXPECT_EQ(grid.TextMatrix(3, 2), "r3c2");
    EXPECT_EQ(grid.TextMatrix(5, 4), "");
    EXPECT_EQ(grid.TextMatrix(0, 1), "H1");

    // Leaves rows 0 to 2 and columns 0 to 1, so row 3 and column 2 are the first indices outside
    // and are tested separately.
    grid.setRows(3);
    grid.setCols(2);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.TextMatrix(2, 1), "r2c1");
    EXPECT_EQ(errorNumber([&] { grid.TextMatrix(3, 0); }), RuntimeError::SubscriptOutOfRange);
    EXPECT_EQ(errorNumber([&] { grid.TextMatrix(0, 2); }), RuntimeError::SubscriptOutOfRange);

    // Cut back to the heading row alone, then regrown: the new row is empty.
    grid.setRows(1);
    grid.setRows(2);
    EXPECT_EQ(grid.TextMatrix(1, 0), "");
    EXPECT_EQ(grid.TextMatrix(0, 0), "H0");
}

TEST(FlexGridShape, ClearEmptiesEveryCellAndKeepsTheShape)
{
    FlexGrid grid;
    fill(grid, 2, 2);
    // Clearing takes the heading texts too, as the check of cell (0, 0) shows, while the row count
    // stays at two data rows plus the heading.
    grid.Clear();
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 0), "");
    EXPECT_EQ(grid.TextMatrix(2, 1), "");
}

TEST(FlexGridShape, FixedRowIsTheHeadingBandNotARowOfTheTable)
{
    FlexGrid grid;
    fill(grid, 4, 2);
    QAbstractItemModel* model = grid.view()->model();
    // Five grid rows with one fixed give four model rows, and model row 0 is grid row 1. Heading
    // texts come out as header data instead of as model cells.
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "H1");
    EXPECT_EQ(model->index(0, 0).data().toString(), "r1c0");

    grid.setTextMatrix(0, 1, "Price");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Price");

    // With no fixed row the former heading becomes model row 0, its text intact, and each data row
    // moves down one place in the model.
    grid.setFixedRows(0);
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->index(0, 1).data().toString(), "Price");
}

TEST(FlexGridRows, AddItemSplitsTabsAtTheEndOrAtAnIndex)
{
    FlexGrid grid;
    fill(grid, 2, 3);
    // Four pieces meet three columns; the first three land in columns 0 to 2 and the surplus one
    // must not disturb them.
    grid.AddItem("a\tb\tc\textra");
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(3, 0), "a");
    EXPECT_EQ(grid.TextMatrix(3, 2), "c");

    // The index is a grid row, so 1 puts the new row directly below the heading and pushes the
    // others down. Two pieces for three columns leave column 2 empty.
    grid.AddItem("x\ty", 1);
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(column(grid, 0), (std::vector<QString>{"x", "r1c0", "r2c0", "a"}));
    EXPECT_EQ(grid.TextMatrix(1, 2), "");

    // Rows() is 5 here, so valid rows end at 4 and appending would be at 5; 6 lies beyond both.
    EXPECT_EQ(errorNumber([&] { grid.AddItem("z", 6); }), RuntimeError::SubscriptOutOfRange);
}

TEST(FlexGridRows, RemoveItemMovesTheRowsBelowUpAndKeepsTheCurrentRowNumber)
{
    FlexGrid grid;
    fill(grid, 5, 2);
    grid.setRow(3);
    // Old row 4 slides into row 3. The current row is kept as a number, not as a row's identity,
    // so Text() now gives what used to be one row lower.
    grid.RemoveItem(3);
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(column(grid, 0), (std::vector<QString>{"r1c0", "r2c0", "r4c0", "r5c0"}));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Text(), "r4c0");

    // Removing the last row while it is current leaves the new last row current.
    grid.setRow(4);
    grid.RemoveItem(4);
    EXPECT_EQ(grid.Row(), 3);
    // Row 0 exists but is fixed, so the refusal is about the value and not about the subscript
    // range.
    EXPECT_EQ(errorNumber([&] { grid.RemoveItem(0); }), RuntimeError::InvalidPropertyValue);
}

TEST(FlexGridRows, EveryChangeOfTheCellsIsReported_AWriteOfTheSameTextIsNot)
{
    // Each case pairs a change with the exact number of notices it causes: one per call however
    // many cells it touches, and none when the call leaves the cells as they were.
    const struct {
        const char* change;
        std::function<void(FlexGrid&)> run;
        int notices;
    } cases[] = {
        {"a cell written", [](FlexGrid& g) { g.setTextMatrix(2, 1, "new"); }, 1},
        {"the current cell written", [](FlexGrid& g) { g.setRow(1); g.setText("new"); }, 1},
        {"the same text written again", [](FlexGrid& g) { g.setTextMatrix(2, 1, "r2c1"); }, 0},
        {"cleared", [](FlexGrid& g) { g.Clear(); }, 1},
        {"a row added", [](FlexGrid& g) { g.AddItem("a\tb"); }, 1},
        {"a row removed", [](FlexGrid& g) { g.RemoveItem(2); }, 1},
        {"fewer rows", [](FlexGrid& g) { g.setRows(2); }, 1},
        {"the same rows", [](FlexGrid& g) { g.setRows(4); }, 0},
        {"fewer columns", [](FlexGrid& g) { g.setCols(1); }, 1},
        {"sorted", [](FlexGrid& g) { g.sortByColumn(0, flexSortStringDescending); }, 1},
        {"rows written as a block", [](FlexGrid& g) { g.setTextBlock(1, {"a", "b"}, std::vector{0, 1, 1, 0}); }, 1},
    };
    for (const auto& c : cases) {
        FlexGrid grid;
        // Three data rows make Rows() 4 and put "r2c1" in cell (2, 1); the two cases that expect
        // no notice rely on exactly these values.
        fill(grid, 3, 2);
        int notices = 0;
        // The handler is attached after filling, so the writes made by fill() are not counted.
        grid.CellsChanged = [&] { ++notices; };
        c.run(grid);
        EXPECT_EQ(notices, c.notices) << c.change;
    }
}

TEST(FlexGridRows, ABlockOfRowsShowsItsTextsThroughEveryLaterChange)
{
    FlexGrid grid;
    fill(grid, 4, 2);
    const QStringList texts = {"day", "b", "a", ""};
    // The numbers index into texts and run row by row. Six numbers over two columns are three
    // rows: {0, 1} puts "day", "b" in row 2, {0, 2} puts "day", "a" in row 3, and {3, 0} puts "",
    // "day" in row 4. Row 1 is outside the block and keeps its own texts.
    grid.setTextBlock(2, texts, std::vector{0, 1, 0, 2, 3, 0});
    EXPECT_EQ(column(grid, 0), (std::vector<QString>{"r1c0", "day", "day", ""}));
    EXPECT_EQ(column(grid, 1), (std::vector<QString>{"r1c1", "b", "a", "day"}));
    EXPECT_EQ(grid.view()->model()->index(1, 1).data().toString(), "b");
    EXPECT_EQ(grid.TextMatrix(0, 1), "H1");

    // Texts shown no more are dropped as the cells are written again and again; what the
    // cells show stays what was written last.
    for (int round = 0; round < 200; ++round)
        grid.setTextMatrix(1 + round % 8 / 2, round % 2, QStringLiteral("w%1").arg(round));
    // Eight rounds visit the eight cells once, so the last eight, 192 to 199, decide what remains.
    // Round 192 gives 192 % 8 / 2 = 0, row 1, column 0; round 199 gives 7 / 2 = 3, row 4, column
    // 1.
    EXPECT_EQ(column(grid, 0), (std::vector<QString>{"w192", "w194", "w196", "w198"}));
    EXPECT_EQ(column(grid, 1), (std::vector<QString>{"w193", "w195", "w197", "w199"}));
    // Rows 1 and 2 become "day", "day" and "b", "day", while rows 3 and 4 keep w196 to w199.
    // Sorting column 1 downwards brings w199 and w197 to the top, and the two rows tied on "day"
    // stay in their earlier order.
    grid.setTextBlock(1, texts, std::vector{0, 0, 1, 0});
    grid.sortByColumn(1, flexSortStringDescending);
    grid.setCols(3);
    EXPECT_EQ(column(grid, 0), (std::vector<QString>{"w198", "w196", "day", "b"}));
    EXPECT_EQ(column(grid, 1), (std::vector<QString>{"w199", "w197", "day", "day"}));
    EXPECT_EQ(column(grid, 2), (std::vector<QString>(4, "")));

    // There are three columns by now, so two numbers do not make a whole row.
    EXPECT_EQ(errorNumber([&] { grid.setTextBlock(1, texts, std::vector{0, 1}); }),
              RuntimeError::InvalidPropertyValue);
    // Six numbers are two rows; starting at row 4 they would need row 5, but the last row is 4.
    EXPECT_EQ(errorNumber([&] { grid.setTextBlock(4, texts, std::vector(6, 0)); }),
              RuntimeError::SubscriptOutOfRange);
    // Four texts allow indices 0 to 3, so 4 is the first one outside.
    EXPECT_EQ(errorNumber([&] { grid.setTextBlock(1, texts, std::vector{0, 1, 4}); }),
              RuntimeError::SubscriptOutOfRange);
    // All three refused calls leave the cells alone, including the last one, whose first two
    // indices were valid.
    EXPECT_EQ(grid.TextMatrix(1, 0), "w198");
}

TEST(FlexGridRows, RowsOutsideALaterBlockKeepTheTextsOfTheEarlierOne)
{
    FlexGrid grid;
    fill(grid, 4, 1);
    // The four rows read x, y, x, y; the next block covers rows 2 and 3 and gives x, z, z, y. Rows
    // 1 and 4 still show texts of the first block, which therefore has to stay available after the
    // second arrives.
    grid.setTextBlock(1, QStringList{"x", "y"}, std::vector{0, 1, 0, 1});
    grid.setTextBlock(2, QStringList{"z"}, std::vector{0, 0});
    EXPECT_EQ(column(grid, 0), (std::vector<QString>{"x", "z", "z", "y"}));
    grid.RemoveItem(2);
    grid.setTextBlock(1, QStringList{"w"}, std::vector{0});
    EXPECT_EQ(column(grid, 0), (std::vector<QString>{"w", "z", "y"}));
    // Cutting to two data rows drops "y" for good: the rows grown back afterwards are empty
    // instead of showing block texts again.
    grid.setRows(3);
    grid.setRows(5);
    EXPECT_EQ(column(grid, 0), (std::vector<QString>{"w", "z", "", ""}));
    EXPECT_EQ(grid.TextMatrix(0, 0), "H0");
}

// A block of rows 1 to 3 whose texts are made on demand: text i is "t<i>", text 2 empty,
// text 4 shown by no cell. `made` counts how often each text was asked for.
struct MadeBlock {
    // One counter per text, indexed like the texts of the source.
    std::vector<int> made = std::vector<int>(5, 0);
    // The returned source holds a pointer to this object, so the block must stay in place for as
    // long as the grid may still ask for texts.
    FlexTextSource source()
    {
        return {5, [this](qsizetype i) {
                    ++made[std::size_t(i)];
                    return i == 2 ? QString() : QStringLiteral("t%1").arg(i);
                }};
    }
    // Lists the texts made so far in ascending order, whatever order they were asked for in; the
    // expected lists in the cases are written that way too.
    std::vector<int> asked() const
    {
        std::vector<int> texts;
        for (std::size_t i = 0; i < made.size(); ++i) {
            if (made[i] > 0)
                texts.push_back(int(i));
        }
        return texts;
    }
};

TEST(FlexGridRows, ABlockMakesATextOnceWhenACellShowingItIsFirstRead_AndReadsAsAListWould)
{
    // In each case `asked` covers the change alone, before the columns are read back. Sorting or
    // fitting asks for the texts of the one column concerned; adding, removing or clearing rows
    // asks for none.
    const struct {
        const char* change;
        std::function<void(FlexGrid&)> run;
        std::vector<int> asked; // the texts made by the change itself
        std::vector<QString> col0, col1;
    } cases[] = {
        {"nothing", [](FlexGrid&) {}, {}, {"t0", "", "t3", "r4c0"}, {"t1", "t1", "t0", "r4c1"}},
        {"a cell read", [](FlexGrid& g) { (void)g.TextMatrix(2, 1); }, {1},
         {"t0", "", "t3", "r4c0"}, {"t1", "t1", "t0", "r4c1"}},
        {"the view asked", [](FlexGrid& g) { (void)g.view()->model()->index(2, 0).data(); }, {3},
         {"t0", "", "t3", "r4c0"}, {"t1", "t1", "t0", "r4c1"}},
        {"sorted", [](FlexGrid& g) { g.sortByColumn(0, flexSortStringDescending); }, {0, 2, 3},
         {"t3", "t0", "r4c0", ""}, {"t0", "t1", "r4c1", "t1"}},
        {"a column fitted", [](FlexGrid& g) { g.fitColWidth(1); }, {0, 1},
         {"t0", "", "t3", "r4c0"}, {"t1", "t1", "t0", "r4c1"}},
        {"rows added and removed", [](FlexGrid& g) { g.AddItem("a\tb", 2); g.RemoveItem(1); g.setRows(4); }, {},
         {"a", "", "t3"}, {"b", "t1", "t0"}},
        {"cleared", [](FlexGrid& g) { g.Clear(); }, {}, {"", "", "", ""}, {"", "", "", ""}},
        {"a column added", [](FlexGrid& g) { g.setCols(3); }, {},
         {"t0", "", "t3", "r4c0"}, {"t1", "t1", "t0", "r4c1"}},
        {"a cell written", [](FlexGrid& g) { g.setTextMatrix(1, 0, "w"); }, {0},
         {"w", "", "t3", "r4c0"}, {"t1", "t1", "t0", "r4c1"}},
        // The rows outside a later block keep the texts they showed, made now.
        {"a later block", [](FlexGrid& g) { g.setTextBlock(2, QStringList{"n"}, std::vector{0, 0}); },
         {0, 1, 3}, {"t0", "n", "t3", "r4c0"}, {"t1", "n", "t0", "r4c1"}},
    };
    for (const auto& c : cases) {
        FlexGrid grid;
        fill(grid, 4, 2);
        MadeBlock block;
        // Two columns make this three rows: t0, t1 in row 1, the empty text and t1 in row 2, t3
        // and t0 in row 3. Row 4 keeps its own cells. Texts 0 and 1 are each shown by two cells,
        // which is what tests that a text is made once and shared.
        grid.setTextBlock(1, block.source(), std::vector{0, 1, 2, 1, 3, 0});
        c.run(grid);
        // This check has to precede the two column() calls, which read the remaining cells and so
        // make their texts as well.
        EXPECT_EQ(block.asked(), c.asked) << c.change;
        EXPECT_EQ(column(grid, 0), c.col0) << c.change;
        EXPECT_EQ(column(grid, 1), c.col1) << c.change;
        // Reading after the change must not make a text again. That holds for text 2 as well, so
        // an empty result has to count as made and not as still missing.
        EXPECT_TRUE(std::all_of(block.made.begin(), block.made.end(), [](int n) { return n <= 1; }))
            << c.change;
        EXPECT_EQ(block.made[4], 0) << c.change;
    }
    FlexGrid grid;
    fill(grid, 2, 1);
    MadeBlock block;
    // Five texts allow indices 0 to 4. The index is refused at the call, without waiting for the
    // cell to be read.
    EXPECT_EQ(errorNumber([&] { grid.setTextBlock(1, block.source(), std::vector{0, 5}); }),
              RuntimeError::SubscriptOutOfRange);
    // The count of 1 covers index 0, so what is refused here is the empty function, which could
    // not make any text.
    EXPECT_EQ(errorNumber([&] { grid.setTextBlock(1, FlexTextSource{1, {}}, std::vector{0}); }),
              RuntimeError::InvalidPropertyValue);
    EXPECT_EQ(column(grid, 0), (std::vector<QString>{"r1c0", "r2c0"}));
}

TEST(FlexGridRows, AHeadingWrittenWhileNotRedrawnIsShownAtTheRedrawAndOnlyThen)
{
    FlexGrid grid;
    fill(grid, 2, 2);
    QAbstractItemModel* model = grid.view()->model();
    int headingNotices = 0;
    QObject::connect(model, &QAbstractItemModel::headerDataChanged, [&] { ++headingNotices; });
    // A data cell written while redrawing is off must not cause a heading notice later; this round
    // sets the baseline of 0 for the next one.
    grid.setRedraw(false);
    grid.setTextMatrix(1, 1, "cell");
    grid.setRedraw(true);
    EXPECT_EQ(headingNotices, 0);

    // The heading write is held back while redrawing is off and comes out as a single notice when
    // it is turned on again.
    grid.setRedraw(false);
    grid.setTextMatrix(0, 1, "Price");
    EXPECT_EQ(headingNotices, 0);
    grid.setRedraw(true);
    EXPECT_EQ(headingNotices, 1);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Price");
}

// Sorting: keys in column 0, each row's original position in column 1.
struct SortCase {
    const char* name;
    int order;
    std::vector<QString> keys;
    std::vector<QString> sortedKeys;
    // Gives the starting places, from 0, in sorted order. Keys "2", "1", "2.0", "3" sorted
    // downwards by value give 3, 0, 2, 1: the equal "2" and "2.0" keep their order. Left empty
    // where no two keys tie.
    std::vector<QString> sortedPositions; // checked when not empty
};

// Lets googletest name a failing case instead of dumping the bytes of the struct.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class FlexGridSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(FlexGridSort, SortsTheDataRowsStablyAndLeavesTheHeading)
{
    const SortCase& c = GetParam();
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(static_cast<int>(c.keys.size()) + 1);
    grid.setTextMatrix(0, 0, "Key");
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
        grid.setTextMatrix(static_cast<int>(i) + 1, 0, c.keys[i]);
        // The starting place travels with its row, so equal keys can still be told apart after
        // sorting.
        grid.setTextMatrix(static_cast<int>(i) + 1, 1, QString::number(i));
    }
    // The current column is the sort key. Row and RowSel are left as they are in a new grid, and
    // the sort then covers all data rows.
    grid.setCol(0);
    grid.setSort(c.order);
    EXPECT_EQ(column(grid, 0), c.sortedKeys);
    if (!c.sortedPositions.empty()) {
        EXPECT_EQ(column(grid, 1), c.sortedPositions);
    }
    EXPECT_EQ(grid.TextMatrix(0, 0), "Key");
}

// Descending orders reverse the comparison but not the ties: "b" at place 0 stays ahead of "B" at
// place 3. Generic order puts numbers before text, and "$5.00" counts among the numbers, ahead of
// 9. The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Orders, FlexGridSort,
    ::testing::Values(
        SortCase{"NumericByValue", flexSortNumericAscending, {"10", "9", "9.5"}, {"9", "9.5", "10"}, {}},
        SortCase{"NumericDescendingEqualValuesKeepOrder", flexSortNumericDescending,
                 {"2", "1", "2.0", "3"}, {"3", "2", "2.0", "1"}, {"3", "0", "2", "1"}},
        SortCase{"GenericNumbersBeforeTextByValue", flexSortGenericAscending,
                 {"Banana", "10", "apple", "9", "$5.00"}, {"$5.00", "9", "10", "apple", "Banana"}, {}},
        SortCase{"GenericDescending", flexSortGenericDescending,
                 {"9", "b", "10", "a"}, {"b", "a", "10", "9"}, {}},
        SortCase{"GenericEqualKeysKeepOrder", flexSortGenericAscending,
                 {"x", "a", "x", "a"}, {"a", "a", "x", "x"}, {"1", "3", "0", "2"}},
        SortCase{"NoCaseEqualKeysKeepOrder", flexSortStringNoCaseAscending,
                 {"b", "A", "a", "B"}, {"A", "a", "b", "B"}, {"1", "2", "0", "3"}},
        SortCase{"NoCaseDescending", flexSortStringNoCaseDescending,
                 {"b", "A", "a", "B"}, {"b", "B", "A", "a"}, {"0", "3", "1", "2"}},
        SortCase{"CaseSensitive", flexSortStringAscending,
                 {"b", "A", "a", "B"}, {"A", "B", "a", "b"}, {}},
        SortCase{"StringsCompareAsText", flexSortStringAscending,
                 {"10", "9", "100"}, {"10", "100", "9"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The grid's sort against the plain QString comparisons it must agree with, over texts
// where folding case goes wrong easily: accents, letters that fold to others, digits,
// blanks, empty cells, lone surrogates and characters beyond the first plane. Every order,
// keyed on two columns, the rows holding each text twice so that ties show the tie order.
class FlexGridSortAgreesWithQString : public ::testing::TestWithParam<bool> {};

TEST_P(FlexGridSortAgreesWithQString, InEveryOrder)
{
    std::vector<QString> texts = {
        "", " ", "  a", "a", "A", "a ", "ab", "aB", "AB", "Ab", "b", "B", "z", "Z", "_", "~",
        "\u00e1", "\u00c1", "a\u0301", "\u00df", "SS", "ss", "\u1e9e", "Stra\u00dfe", "STRASSE",
        "K", "k", "\u212a", "\u01c4", "\u01c5", "\u01c6", "\u03a3", "\u03c3", "\u03c2", "\u0130",
        "i", "\u0131", "I", "\u2126", "\u03a9", "\u00ff", "\u0178", "a\uffff", "a\ufffd",
        "10", "9", "1.0", "1", "-3", " 7 ", "b2", "B10", "0", "00"};
    if (GetParam()) {
        // Lone halves of surrogate pairs cannot be written as literals.
        const auto units = [](std::initializer_list<char16_t> u) {
            // The length is passed explicitly and the units are copied as they are, which keeps an
            // unpaired surrogate in the string.
            return QString::fromUtf16(std::data(u), qsizetype(u.size()));
        };
        const QString beyond[] = {
            "\U00010400", "\U00010428", "a\U00010400", "A\U00010428", "\U0001f600",
            "\U0001e900", "\U0001e922", units({u'a', 0xd800}), units({u'a', 0xdc00}),
            units({0xd801}), units({0xd801, u'x'}), units({0xd801, 0xdc00, u'b'}),
            units({0xdc00, 0xd801})};
        texts.insert(texts.end(), std::begin(beyond), std::end(beyond));
    }
    // Taken after the optional texts are appended: 54 texts without them, 67 with them.
    const int n = int(texts.size());
    // Column 0 holds the row's place, columns 1 and 2 the keys: each text twice, beside
    // a second key that ties for half of the rows.
    const auto key1 = [&](int i) { return texts[std::size_t(i % n)]; };
    // Rows 0 to n - 1 step through the texts by sevens; rows from n on all have "a". With 54
    // texts, row 10 has "b" and texts[70 % 54 = 16], and row 64 has "b" and "a". Since 7 divides
    // neither 54 nor 67, the first half uses each text once as second key; a count divisible by 7
    // would cover fewer of them.
    const auto key2 = [&](int i) { return i < n ? texts[std::size_t((i * 7) % n)] : QString("a"); };
    // Surrounding blanks are ignored, so " 7 " is 7, and "1" and "1.0" are the same number. Empty,
    // unreadable or non-finite input yields no number and is treated as text.
    const auto number = [](const QString& text) -> std::optional<double> {
        bool ok = false;
        const double v = QLocale().toDouble(text.trimmed(), &ok);
        return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    };
    // Gives the ascending result for both directions of an order; the caller turns the sign round
    // for descending.
    const auto compare = [&](const QString& a, const QString& b, int order) {
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        const auto na = number(a), nb = number(b);
        switch (order) {
        case flexSortGenericAscending:
        case flexSortGenericDescending:
            // Two numbers are settled by value alone, so "1" and "1.0" tie here and do not fall
            // through to the text comparison.
            if (na && nb)
                return (*na > *nb) - (*na < *nb);
            // A number goes before any text, so "10" precedes "" and "a" alike.
            if (na || nb)
                return na ? -1 : 1;
            if (const int r = QString::compare(a, b, Qt::CaseInsensitive))
                return sign(r);
            // Reached when the texts differ at most in case: "ab" and "AB" tie above, and here
            // "AB" goes first because 'A' has the lower code.
            return sign(QString::compare(a, b, Qt::CaseSensitive));
        case flexSortNumericAscending:
        case flexSortNumericDescending:
            // Text counts as 0, so "z", "", "0" and "00" all tie and fall to the second key, then
            // to their original order.
            return (na.value_or(0) > nb.value_or(0)) - (na.value_or(0) < nb.value_or(0));
        case flexSortStringNoCaseAscending:
        case flexSortStringNoCaseDescending:
            return sign(QString::compare(a, b, Qt::CaseInsensitive));
        default:
            return sign(QString::compare(a, b, Qt::CaseSensitive));
        }
    };

    // Counts through the constants from the first order to the last, so it relies on them being
    // consecutive.
    for (int order = flexSortGenericAscending; order <= flexSortStringDescending; ++order) {
        // Adds the order to any failure message, since all orders share the same expectation line.
        SCOPED_TRACE(order);
        FlexGrid grid;
        grid.setCols(3);
        grid.setRows(2 * n + 1);
        for (int i = 0; i < 2 * n; ++i) {
            grid.setTextMatrix(i + 1, 0, QString::number(i));
            grid.setTextMatrix(i + 1, 1, key1(i));
            grid.setTextMatrix(i + 1, 2, key2(i));
        }
        // Selects columns 1 to 2 as keys, the left one deciding first, in step with the comparison
        // of key1 and then key2 below.
        grid.setCol(1);
        grid.setColSel(2);
        grid.setSort(order);

        // Relies on ascending and descending constants alternating, with the descending ones even.
        const bool descending = order % 2 == 0;
        std::vector<int> expected(std::size_t(2 * n));
        std::iota(expected.begin(), expected.end(), 0);
        // Sorts row places instead of texts. Descending asks for r > 0 rather than reversing an
        // ascending result, because reversing would also turn round the rows that tie.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            int r = compare(key1(a), key1(b), order);
            if (r == 0)
                r = compare(key2(a), key2(b), order);
            return descending ? r > 0 : r < 0;
        });
        std::vector<QString> expectedPlaces;
        for (int i : expected)
            expectedPlaces.push_back(QString::number(i));
        EXPECT_EQ(column(grid, 0), expectedPlaces);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, FlexGridSortAgreesWithQString, ::testing::Bool(),
                         [](const auto& info) {
                             return std::string(info.param ? "BeyondTheFirstPlane" : "FirstPlaneOnly");
                         });

TEST(FlexGridSortRange, RowToRowSelLimitsTheRowsAndSortByColumnTakesAnyColumn)
{
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(6);
    const char* keys[] = {"e", "d", "c", "b", "a"};
    for (int r = 1; r <= 5; ++r)
        grid.setTextMatrix(r, 1, keys[r - 1]);

    // Rows 2 to 4 hold d, c, b and become b, c, d; "e" above and "a" below are outside the range
    // and stay.
    grid.setCol(1);
    grid.setRow(2);
    grid.setRowSel(4);
    grid.setSort(flexSortStringAscending);
    EXPECT_EQ(column(grid, 1), (std::vector<QString>{"e", "b", "c", "d", "a"}));

    // The rows' earlier places come back, so a window can keep what it holds per row in step.
    EXPECT_EQ(grid.sortByColumn(1, flexSortGenericAscending), (std::vector<int>{4, 1, 2, 3, 0}));
    // Before this sort the rows read e, b, c, d, a. Entry k of the returned list is the old place,
    // counted from 0 at the first data row, of the row now at place k: "a" came from 4 and "e"
    // from 0. All five rows took part, although the earlier selection covered three.
    EXPECT_EQ(column(grid, 1), (std::vector<QString>{"a", "b", "c", "d", "e"}));
    // With no order asked for, the list maps each row to itself, so a caller can apply it without
    // a special case.
    EXPECT_EQ(grid.sortByColumn(1, flexSortNone), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(FlexGridGeometry, WidthsAndHeightsRoundTripInTwipsWithinAPixel)
{
    FlexGrid grid;
    fill(grid, 3, 2);
    // A twip size need not fall on a whole pixel, so the size read back may differ by up to one.
    // At 15 twips to the pixel, for instance, 2345 lies between 156 pixels (2340) and 157 (2355).
    const int onePixel = pixelsToTwipsX(1);
    for (int twips : {0, 240, 1000, 2345}) {
        grid.setColWidth(1, twips);
        EXPECT_NEAR(grid.ColWidth(1), twips, onePixel) << twips;
        grid.setRowHeight(2, twips);
        EXPECT_NEAR(grid.RowHeight(2), twips, onePixel) << twips;
        // Row 0 is drawn as the heading band and not as a table row, yet its height is set and
        // read through the same calls.
        grid.setRowHeight(0, twips);
        EXPECT_NEAR(grid.RowHeight(0), twips, onePixel) << twips;
    }
}

TEST(FlexGridGeometry, HeightAndHeadingHeightGiveTheWheelPage)
{
    FlexGrid grid;
    grid.resize(200, twipsToPixelsY(3000));
    grid.setRowHeight(0, 240);
    EXPECT_NEAR(grid.Height(), 3000, pixelsToTwipsY(1));
    // The whole-number quotient is wanted: 3000 / 240 is 12.5, which gives 12 full rows.
    EXPECT_EQ(grid.Height() / grid.RowHeight(0), 12);
}

TEST(FlexGridGeometry, FormatStringSetsHeadingsAlignmentAndWidths)
{
    FlexGrid grid;
    // Bars part the columns. A leading ^, < or > sets the alignment and is left out of the
    // heading, while trailing blanks stay in it and make the column wider, as the two width checks
    // confirm.
    grid.setFormatString("^Units|<Name      |>Amount|Plain");
    ASSERT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 0), "Units");
    EXPECT_EQ(grid.TextMatrix(0, 1), "Name      ");
    EXPECT_EQ(grid.ColAlignment(0), flexAlignCenterCenter);
    EXPECT_EQ(grid.ColAlignment(1), flexAlignLeftCenter);
    EXPECT_EQ(grid.ColAlignment(2), flexAlignRightCenter);
    EXPECT_EQ(grid.ColAlignment(3), flexAlignGeneral);
    EXPECT_GT(grid.ColWidth(1), grid.TextWidth("Name"));
    EXPECT_GE(grid.ColWidth(1), grid.TextWidth("Name      "));
}

TEST(FlexGridGeometry, ColumnAlignmentReachesTheCells)
{
    FlexGrid grid;
    fill(grid, 1, 3);
    grid.setTextMatrix(1, 2, "12.50");
    grid.setColAlignment(0, flexAlignRightCenter);
    QAbstractItemModel* model = grid.view()->model();
    // Takes a column and looks at the first data row; the role's value arrives as a plain number
    // and has to be made into alignment flags before testing them.
    auto alignment = [&](int c) {
        return Qt::Alignment(model->index(0, c).data(Qt::TextAlignmentRole).toInt());
    };
    EXPECT_TRUE(alignment(0) & Qt::AlignRight);
    EXPECT_TRUE(alignment(1) & Qt::AlignLeft);  // general: text to the left
    EXPECT_TRUE(alignment(2) & Qt::AlignRight); // general: numbers to the right
    // 10 is refused as a value although column 0 exists.
    EXPECT_EQ(errorNumber([&] { grid.setColAlignment(0, 10); }),
              RuntimeError::InvalidPropertyValue);
}

TEST_F(ShownGrid, TopRowScrollsAndReadsTheFirstRowInView)
{
    fill(grid, 200, 2);
    EXPECT_EQ(grid.TopRow(), 1);
    grid.setTopRow(50);
    EXPECT_EQ(grid.TopRow(), 50);
    // The view counts from the first data row, so FixedRows() is added to compare with the grid's
    // numbering.
    EXPECT_EQ(grid.view()->rowAt(0) + grid.FixedRows(), 50);

    // The last row can come no higher than the bottom of the view.
    grid.setTopRow(200);
    // How many rows fit depends on their height, so the result is held between bounds: below 200
    // because the view stops at its end, above 150 because it must still have scrolled nearly all
    // the way.
    const int top = grid.TopRow();
    EXPECT_LT(top, 200);
    EXPECT_GT(top, 150);
    const QRect last = grid.cellRect(200, 0);
    EXPECT_LE(last.bottom(), grid.viewport()->height());

    grid.setTopRow(0); // a fixed row: the first data row comes to the top
    EXPECT_EQ(grid.TopRow(), 1);
}

TEST_F(ShownGrid, ACurrentRowSetWhileNotRedrawnIsScrolledToAtTheRedraw)
{
    for (const bool redrawOff : {false, true}) {
        // Both passes use the same grid. Going back to one data row at the top undoes the
        // scrolling of the first pass, which would otherwise let the second succeed without
        // scrolling.
        grid.setRows(2);
        grid.setRow(1);
        grid.setTopRow(1);
        // The first pass leaves redrawing on and serves as the reference for the second, where the
        // rows are added and the current row set while it is off.
        grid.setRedraw(!redrawOff);
        fill(grid, 200, 2);
        grid.setRow(180);
        grid.setRedraw(true);
        EXPECT_EQ(grid.view()->currentIndex().row() + grid.FixedRows(), 180) << redrawOff;
        EXPECT_GT(grid.TopRow(), 150) << redrawOff;
        EXPECT_LE(grid.cellRect(180, 0).bottom(), grid.viewport()->height()) << redrawOff;
    }
}

TEST_F(ShownGrid, DrawingABlockMakesTheTextsOfTheRowsInViewOnly)
{
    constexpr int lines = 2000;
    std::vector<int> made(lines, 0);
    grid.setCols(1);
    grid.setRows(lines + 1);
    std::vector<int> cells(lines);
    std::iota(cells.begin(), cells.end(), 0);
    // Cell i shows text i in a single column, so grid row r shows text r - 1.
    grid.setTextBlock(1, {lines, [&](qsizetype i) { ++made[std::size_t(i)]; return QString::number(i); }}, cells);
    const auto drawn = [&] {
        // Repainting happens at once instead of being queued, so the counts are complete when the
        // list is built.
        grid.viewport()->repaint();
        std::vector<int> rows;
        for (int i = 0; i < lines; ++i) {
            if (made[std::size_t(i)] > 0)
                rows.push_back(i);
        }
        return rows;
    };
    const std::vector<int> first = drawn();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), 0);
    // The limit is generous because row height varies; what matters is that far fewer than 2000
    // texts are made for a view this small.
    EXPECT_LT(first.size(), 100u);
    grid.setTopRow(1500);
    const std::vector<int> later = drawn();
    // The counters are not reset in between, so this list also holds the rows of the first
    // drawing; hence the higher limit.
    EXPECT_LT(later.size(), 200u);
    EXPECT_TRUE(std::find(later.begin(), later.end(), 1499) != later.end());
    // Row 1500 was drawn already, so this read must use the text made then; the last check would
    // catch a second making.
    EXPECT_EQ(grid.TextMatrix(1500, 0), "1499");
    EXPECT_TRUE(std::all_of(made.begin(), made.end(), [](int n) { return n <= 1; }));
}

// Every row going, or rows coming into a table of none, the view takes as one reset; the
// columns, the heading, the current cell and the rows' heights are what they are after
// rows come and go one by one.
TEST_F(ShownGrid, RowsComingIntoAnEmptyTableOrAllGoingKeepTheColumnsAndTheCurrentCell)
{
    fill(grid, 50, 3);
    grid.setColWidth(1, 2000);
    grid.setRow(40);
    grid.setCol(2);
    const int rowHeight = grid.RowHeight(5);
    QAbstractItemModel* model = grid.view()->model();
    int resets = 0;
    QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++resets; });

    // The first reset: the heading alone remains, the current row falls back to 0 and the view has
    // no current cell.
    grid.setRows(1);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_FALSE(grid.view()->currentIndex().isValid());
    grid.setRows(31);
    // One reset for emptying the table and one for all 30 rows arriving together, not one per row.
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(model->rowCount(), 30);
    EXPECT_NEAR(grid.ColWidth(1), 2000, 15);
    EXPECT_EQ(grid.RowHeight(30), rowHeight);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "H2");
    grid.setRow(30);
    // Grid row 30 is model row 29. Column 2 was chosen before the table was emptied and has to
    // survive the time without data rows.
    EXPECT_EQ(grid.view()->currentIndex(), model->index(29, 2));
    // A height of its own on one row shows whether the next change keeps the existing rows; a
    // reset would be counted and could lose it.
    grid.setRowHeight(3, 600);
    grid.AddItem("x");   // rows kept: one by one
    EXPECT_EQ(resets, 2);
    EXPECT_NEAR(grid.RowHeight(3), 600, 15);
    EXPECT_EQ(grid.TextMatrix(31, 0), "x");
    EXPECT_EQ(grid.view()->currentIndex(), model->index(29, 2));
}

TEST_F(ShownGrid, WheelCanBeTurnedOffAndIsSeenByAViewportFilter)
{
    fill(grid, 200, 2);
    QApplication::processEvents(); // lets the view lay the rows out
    struct WheelCounter : QObject {
        int wheels = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // Adds 1 for a wheel event and 0 for any other. Returning false lets the event travel
            // on, without which the second wheel turn below could not scroll.
            wheels += e->type() == QEvent::Wheel;
            return false;
        }
    } counter;
    grid.viewport()->installEventFilter(&counter);
    grid.setWheelScrolling(false);

    const QPointF at(20, 20);
    // An angle of -120 is one notch towards the user, which scrolls down from the top row if
    // scrolling is on.
    QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &wheel);
    // The filter still sees the wheel while the grid stays where it was, so a window can handle
    // scrolling itself.
    EXPECT_EQ(counter.wheels, 1);
    EXPECT_EQ(grid.TopRow(), 1);

    grid.setWheelScrolling(true);
    // A new event is built, since delivery may have changed the accepted state of the first.
    QWheelEvent again(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &again);
    EXPECT_GT(grid.TopRow(), 1);
}

TEST_F(ShownGrid, LeftClickMovesTheCurrentCellThenFiresClick)
{
    fill(grid, 5, 3);
    QStringList events;
    grid.MouseDown = [&](int b, int, double, double) { events << QStringLiteral("down%1").arg(b); };
    grid.MouseUp = [&](int b, int, double, double) { events << QStringLiteral("up%1").arg(b); };
    // Reads the current cell inside the handler, so the recorded text proves that the cell had
    // moved before Click ran.
    grid.Click = [&] { events << QStringLiteral("click r%1c%2").arg(grid.Row()).arg(grid.Col()); };

    // cellRect() gives viewport coordinates, which is why the click is sent to the viewport and
    // not to the grid.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(3, 2).center());
    EXPECT_EQ(events, QStringList({"down1", "up1", "click r3c2"}));
    EXPECT_EQ(grid.MouseRow(), 3);
    EXPECT_EQ(grid.MouseCol(), 2);

    // A right click reports its button and leaves the current cell alone.
    events.clear();
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, grid.cellRect(1, 0).center());
    // No click entry follows for the right button; MouseRow() still moves to the row under the
    // pointer while Row() stays at 3.
    EXPECT_EQ(events, QStringList({"down2", "up2"}));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.MouseRow(), 1);
}

TEST_F(ShownGrid, MousePositionIsInTwipsFromTheControlsCorner)
{
    fill(grid, 5, 3);
    // Starts at values the click cannot produce, so a handler that never runs fails the
    // comparison.
    double x = -1, y = -1;
    grid.MouseUp = [&](int, int, double X, double Y) { x = X; y = Y; };
    const QPoint at = grid.cellRect(2, 1).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    // Event positions are relative to the viewport; mapping to the grid adds whatever lies above
    // and to the left of it, such as the heading.
    const QPoint inGrid = grid.viewport()->mapTo(&grid, at);
    EXPECT_EQ(x, pixelsToTwipsX(inGrid.x()));
    EXPECT_EQ(y, pixelsToTwipsY(inGrid.y()));
}

TEST_F(ShownGrid, FixedColumnCannotBecomeCurrent)
{
    fill(grid, 5, 3);
    grid.setFixedCols(1);
    grid.setRow(2);
    grid.setCol(1);
    int clicks = 0;
    grid.Click = [&] { ++clicks; };
    // Column 0 is fixed: the click is reported, with MouseCol() 0, but the current cell does not
    // move to the clicked row either.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(4, 0).center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.MouseCol(), 0);

    // Column 1 is the leftmost one that can be current, so the key has nowhere to go.
    QTest::keyClick(grid.view(), Qt::Key_Left);
    EXPECT_EQ(grid.Col(), 1);
}

TEST_F(ShownGrid, CodeSetsTheCurrentCellWithoutClick)
{
    fill(grid, 5, 3);
    int clicks = 0;
    grid.Click = [&] { ++clicks; };
    grid.setRow(4);
    grid.setCol(2);
    // Writes to the current cell, which the two calls above have made (4, 2); none of the three
    // counts as a click.
    grid.setText("changed");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(grid.TextMatrix(4, 2), "changed");
    EXPECT_EQ(grid.view()->currentIndex().row() + grid.FixedRows(), 4);
}

TEST_F(ShownGrid, KeysArriveAsKeyDownKeyPressKeyUp)
{
    fill(grid, 5, 3);
    grid.setRow(2);
    QStringList events;
    grid.KeyDown = [&](int& code, int shift) { events << QStringLiteral("down%1/%2").arg(code).arg(shift); };
    grid.KeyPress = [&](int& ascii) { events << QStringLiteral("press%1").arg(ascii); };
    grid.KeyUp = [&](int& code, int shift) {
        // The shift state is written out only when it is not 0, so a plain release reads "up13"
        // and one with Ctrl held "up8/2".
        events << (shift ? QStringLiteral("up%1/%2").arg(code).arg(shift) : QStringLiteral("up%1").arg(code));
    };

    QTest::keyClick(grid.view(), Qt::Key_Return);
    EXPECT_EQ(events, QStringList({"down13/0", "press13", "up13"}));

    events.clear();
    QTest::keyClick(grid.view(), 'a');
    // KeyDown and KeyUp carry the key, 65 for A in either case, while KeyPress carries the
    // character typed, 97 for a lower-case a.
    EXPECT_EQ(events, QStringList({"down65/0", "press97", "up65"}));

    events.clear();
    QTest::keyClick(grid.view(), Qt::Key_Backspace, Qt::ControlModifier);
    // Ctrl is a key of its own, 17, sent before and after the other. Its press already reports
    // shift state 2, and its release reports none because Ctrl is up by then.
    EXPECT_EQ(events, QStringList({"down17/2", "down8/2", "press8", "up8/2", "up17"}));

    // Arrows type nothing and move the current row; the row stays put when KeyDown
    // refuses the key.
    events.clear();
    QTest::keyClick(grid.view(), Qt::Key_Down);
    EXPECT_EQ(events, QStringList({"down40/0", "up40"}));
    EXPECT_EQ(grid.Row(), 3);

    // The code is passed by reference, and setting it to 0 cancels the key, so the row stays at 3
    // where the previous press left it.
    grid.KeyDown = [](int& code, int) { code = 0; };
    QTest::keyClick(grid.view(), Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 3);
}

TEST(FlexGridCurrent, ShrinkingBelowTheCurrentRowMakesTheLastRowCurrent)
{
    FlexGrid grid;
    fill(grid, 10, 2);
    grid.setRow(9);
    // Five rows are 0 to 4, so current row 9 falls back to 4, and 5 is the first row that can no
    // longer be chosen.
    grid.setRows(5);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(errorNumber([&] { grid.setRow(5); }), RuntimeError::InvalidPropertyValue);
}
