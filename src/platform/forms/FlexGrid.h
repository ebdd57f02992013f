#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QTableView;

namespace orvane {

// The texts of rows written as a block that the grid makes one by one, each when a cell
// that shows it is first read, drawn, sorted or copied: a listing of many rows makes only
// the texts that are looked at. text(i), for i from 0 to count - 1, gives text i, the same
// each time; the grid keeps what it made while a cell shows it.
struct FlexTextSource {
    qsizetype count = 0;
    std::function<QString(qsizetype)> text;
};

// Cell alignment values, as the program stores them.
enum FlexAlignment : int {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9, // text to the left, numbers to the right
};

// Sort orders of the grid's Sort property.
enum FlexSort : int {
    flexSortNone = 0,
    flexSortGenericAscending = 1,   // numbers by value before text, text as text
    flexSortGenericDescending = 2,
    flexSortNumericAscending = 3,   // every cell as a number, text that is none as 0
    flexSortNumericDescending = 4,
    flexSortStringNoCaseAscending = 5,
    flexSortStringNoCaseDescending = 6,
    flexSortStringAscending = 7,    // case counts
    flexSortStringDescending = 8,
};

// The text grid. Every cell, fixed ones included, holds text addressed by row and column
// from 0. The fixed rows are drawn as the column heading band, which stays in place
// while the rows scroll; fixed columns are drawn grey and cannot become current.
// Geometry is in twips. Cells are never edited in place: the program reacts to the
// key events and writes the texts itself.
class FlexGrid : public QWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const;
    void setFixedRows(int rows);
    int FixedCols() const;
    void setFixedCols(int cols);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Writes whole rows at once, from `firstRow` on: cell c of row firstRow + r takes
    // texts[cells[r * Cols() + c]]. The grid holds each text once however many cells show
    // it, and the rows change with one notice.
    void setTextBlock(int firstRow, const QStringList& texts, std::span<const int> cells);
    // The same, with texts made only when a cell first needs one.
    void setTextBlock(int firstRow, FlexTextSource texts, std::span<const int> cells);
    // The text of the current cell.
    QString Text() const;
    void setText(const QString& text);
    void Clear(); // empties every cell; the shape stays

    // The current cell. Setting it from code fires no event and collapses the
    // selection (RowSel, ColSel) to the cell.
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    int RowSel() const;
    void setRowSel(int row);
    int ColSel() const;
    void setColSel(int col);

    // The first non-fixed row in view. Setting scrolls as far as the rows allow.
    int TopRow() const;
    void setTopRow(int row);

    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // Widens the column where needed, so that each of its texts, headings included, shows
    // whole.
    void fitColWidth(int col);
    // The height of a row; the fixed rows share one height.
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    // The alignment of a column's fixed cells; -1 (the default) follows ColAlignment.
    int FixedAlignment(int col) const;
    void setFixedAlignment(int col, int alignment);

    // Columns separated by "|", each with an optional alignment mark ("<" left,
    // "^" centre, ">" right) before its heading; the heading text, blanks included,
    // sets the column's width. Sets Cols and the first fixed row.
    QString FormatString() const;
    void setFormatString(const QString& format);

    // Sorts whole rows: the rows from Row to RowSel, or every non-fixed row when the two
    // are equal, keyed on the columns from Col to ColSel. Stable: equal rows keep
    // their order.
    void setSort(int order);
    // Sorts every non-fixed row on one column. Returns, for each non-fixed row in its new
    // order, the place (0 for the first non-fixed row) it held before.
    std::vector<int> sortByColumn(int col, int order);

    // Inserts a row at the index (-1: at the end), its cells from the tab-separated text.
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int row);

    // Row and column under the mouse at the last mouse event; -1 outside the cells.
    int MouseRow() const;
    int MouseCol() const;

    // The control's size in twips.
    int Height() const;
    int Width() const;
    // The width of a text in the grid's font, in twips.
    int TextWidth(const QString& text) const;

    // False stops repainting while the program fills the grid.
    bool Redraw() const;
    void setRedraw(bool redraw);
    // 0 none, 1 horizontal, 2 vertical, 3 both (shown when needed).
    int ScrollBars() const;
    void setScrollBars(int bars);

    // Off leaves the wheel to the program's own page scrolling; an event filter on
    // viewport() sees wheel events either way.
    bool wheelScrolling() const;
    void setWheelScrolling(bool on);

    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    bool Visible() const { return parentWidget() ? isVisibleTo(parentWidget()) : isVisible(); }

    QTableView* view() const;
    QWidget* viewport() const;
    // Where a cell of a non-fixed row lies, in viewport() coordinates.
    QRect cellRect(int row, int col) const;

    std::function<void()> Click, DblClick, GotFocus, LostFocus;
    std::function<void(int& KeyAscii)> KeyPress;
    std::function<void(int& KeyCode, int Shift)> KeyDown, KeyUp;
    std::function<void(int Button, int Shift, double X, double Y)> MouseDown, MouseUp;
    // Runs after the texts of the cells changed in any way: a cell written, the grid
    // cleared or sorted, rows added or removed. The one notice a window needs when
    // something depends on what its grid holds, whichever path changed it.
    std::function<void()> CellsChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Model;
    class View;
    friend class Model;
    friend class View;

    void checkCell(int row, int col) const;
    void writeBlock(int firstRow, qsizetype textCount, std::span<const int> cells,
                    const std::function<void()>& store);
    void cellsChanged();
    // The properties of a column need no row: a grid of no rows still has its columns.
    void checkColumn(int col) const;
    void checkAlignment(int alignment) const;
    void applyFixedRowHeight();
    void clampCurrent();
    void syncCurrentToView();
    void onViewCurrentChanged(int viewRow, int col);
    void noteMouse(int row, int col);
    void fireMouse(const std::function<void(int, int, double, double)>& handler,
                   Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                   QWidget* source, const QPoint& pos);
    std::vector<int> sortRange(int firstRow, int lastRow, int firstCol, int lastCol, int order);

    std::unique_ptr<Model> m_model;
    View* m_view = nullptr;
    QWidget* m_headingViewport = nullptr;
    int m_row = 0;
    int m_col = 0;
    int m_rowSel = 0;
    int m_colSel = 0;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    int m_fixedRowHeightPx = 0;
    int m_scrollBars = 3;
    bool m_wheelScrolling = true;
    bool m_redraw = true;
    bool m_syncing = false;
    bool m_headerDoubleClicked = false;
    QString m_formatString;
};

} // namespace orvane
