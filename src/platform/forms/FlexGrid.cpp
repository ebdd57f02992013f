#include "platform/forms/FlexGrid.h"

#include "platform/forms/Control.h"

#include "platform/RuntimeError.h"
#include "platform/forms/Twips.h"

#include <QAbstractTableModel>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane {
namespace {

// Blank space left and right of a heading's text when the format string sizes a column.
constexpr int HeadingMarginPx = 8;

// A cell reads as a number when the whole text is one in the user's locale, a currency
// text (either negative form) included.
std::optional<double> readNumber(const QString& text, const QLocale& locale, const QString& symbol)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A text that begins with a letter, other than one of the currency symbol's, is no
    // number: names, the most of what lists sort, are told apart without asking the locale.
    if (trimmed[0].isLetter() && !symbol.startsWith(trimmed[0], Qt::CaseInsensitive))
        return std::nullopt;
    auto finite = [](double v, bool ok) { return ok && std::isfinite(v); };
    bool ok = false;
    double value = locale.toDouble(trimmed, &ok);
    if (finite(value, ok))
        return value;

    QString s = trimmed;
    bool negative = false;
    if (s.size() > 2 && s.startsWith(u'(') && s.endsWith(u')')) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    if (!symbol.isEmpty() && s.contains(symbol)) {
        s.remove(symbol);
        s = s.trimmed();
        value = locale.toDouble(s, &ok);
        if (finite(value, ok))
            return negative ? -value : value;
    }
    value = QLocale::c().toDouble(trimmed, &ok);
    if (finite(value, ok))
        return value;
    return std::nullopt;
}

std::optional<double> readNumber(const QString& text)
{
    const QLocale locale;
    return readNumber(text, locale, locale.currencySymbol());
}

Qt::Alignment toQtAlignment(int alignment, const QString& text)
{
    if (alignment < flexAlignLeftTop || alignment > flexAlignRightBottom) {
        const Qt::Alignment side = readNumber(text) ? Qt::AlignRight : Qt::AlignLeft;
        return side | Qt::AlignVCenter;
    }
    static constexpr Qt::AlignmentFlag horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter,
                                                        Qt::AlignRight};
    static constexpr Qt::AlignmentFlag vertical[] = {Qt::AlignTop, Qt::AlignVCenter,
                                                      Qt::AlignBottom};
    return horizontal[alignment / 3] | vertical[alignment % 3];
}

int vbButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// The character code a key-press event hands the program, 0 for keys that type nothing.
int keyAscii(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    const QString text = event->text();
    if (text.isEmpty() || text.at(0).unicode() == 127)
        return 0;
    return text.at(0).unicode();
}

// A focus change to a popup or another window is none in the program's eyes.
bool countsAsFocusChange(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// The cells of every row, fixed ones included, row after row in one block of numbers into
// the grid's texts: a grid of half a million rows is one allocation, and filling, clearing,
// moving or sorting rows moves numbers, not strings. A cell written alone takes a number
// of the grid's own table, in which text 0 is the empty text; a text no cell shows any
// more stays there until the table has grown to twice the cells, when it is swept. Rows
// written as a block show the texts of the block, held while a cell shows one of them: a
// text standing in many rows is held once. A block's texts are either a list, shared as
// it stands, or made one by one by the block's source when a cell is first read.
class CellStore {
public:
    CellStore(int rows, int cols) : m_rows(rows), m_cols(cols), m_cells(count(rows, cols), 0) {}

    const QString& at(int row, int col) const
    {
        const int text = m_cells[index(row, col)];
        return text >= 0 ? m_texts[text] : m_block.at(blockText(text));
    }
    void set(int row, int col, const QString& text)
    {
        m_cells[index(row, col)] = text.isEmpty() ? 0 : add(text);
        sweepWhenStale();
    }
    // Rows from `firstRow` on take their texts from the block: cell i of the rows, row
    // after row, shows the block's text cells[i]. The texts are the list `texts`, or,
    // when `source` makes them, its texts 0 to count - 1.
    void setRows(int firstRow, const QStringList& texts, FlexTextSource source,
                 std::span<const int> cells)
    {
        const auto block = m_cells.begin() + std::ptrdiff_t(index(firstRow, 0));
        // The cells outside the rows that show texts of the block before keep them in
        // the grid's own table.
        if (!m_block.isEmpty()) {
            std::vector<int> kept(std::size_t(m_block.size()), -1);
            const auto keep = [&](int& cell) {
                if (cell >= 0)
                    return;
                int& to = kept[std::size_t(blockText(cell))];
                if (to < 0)
                    to = add(m_block.at(blockText(cell)));
                cell = to;
            };
            std::for_each(m_cells.begin(), block, keep);
            std::for_each(block + std::ptrdiff_t(cells.size()), m_cells.end(), keep);
        }
        m_block = source.text ? Block(std::move(source)) : Block(texts);
        std::transform(cells.begin(), cells.end(), block, [](int text) { return -1 - text; });
        sweepWhenStale();
    }

    void insertRows(int at, int rows)
    {
        m_cells.insert(m_cells.begin() + std::ptrdiff_t(index(at, 0)), count(rows, m_cols), 0);
        m_rows += rows;
    }
    void eraseRows(int at, int rows)
    {
        const auto first = m_cells.begin() + std::ptrdiff_t(index(at, 0));
        m_cells.erase(first, first + std::ptrdiff_t(count(rows, m_cols)));
        m_rows -= rows;
        if (!m_block.isEmpty() && std::none_of(m_cells.begin(), m_cells.end(), [](int text) { return text < 0; }))
            m_block = {};
        sweepWhenStale();
    }
    // Each row keeps its first cells; new cells are empty.
    void setCols(int cols)
    {
        std::vector<int> cells(count(m_rows, cols), 0);
        const int kept = std::min(cols, m_cols);
        for (int r = 0; r < m_rows; ++r) {
            for (int c = 0; c < kept; ++c)
                cells[count(r, cols) + std::size_t(c)] = m_cells[index(r, c)];
        }
        m_cells = std::move(cells);
        m_cols = cols;
        sweepWhenStale();
    }
    void clear()
    {
        std::fill(m_cells.begin(), m_cells.end(), 0);
        m_texts = {QString()};
        m_block = {};
    }
    // Puts row first + order[i] at row first + i.
    void permuteRows(int first, const std::vector<int>& order)
    {
        std::vector<int> moved;
        moved.reserve(count(int(order.size()), m_cols));
        for (int from : order) {
            const auto row = m_cells.begin() + std::ptrdiff_t(index(first + from, 0));
            moved.insert(moved.end(), row, row + m_cols);
        }
        std::copy(moved.begin(), moved.end(), m_cells.begin() + std::ptrdiff_t(index(first, 0)));
    }

private:
    // The texts of the rows written as a block. Made texts stay where they were put, so
    // a text read once may be looked at again while other texts are made.
    class Block {
    public:
        Block() = default;
        explicit Block(const QStringList& texts) : m_texts(texts), m_count(texts.size()) {}
        explicit Block(FlexTextSource source) : m_source(std::move(source.text)), m_count(source.count) {}

        bool isEmpty() const { return m_count == 0; }
        qsizetype size() const { return m_count; }
        const QString& at(qsizetype text) const
        {
            if (!m_source)
                return std::as_const(m_texts)[text];
            if (m_made.empty()) {
                m_texts.resize(m_count);
                m_made.assign(std::size_t(m_count), false);
            }
            if (!m_made[std::size_t(text)]) {
                m_texts[text] = m_source(text);
                m_made[std::size_t(text)] = true;
            }
            return std::as_const(m_texts)[text];
        }

    private:
        mutable QStringList m_texts;
        std::function<QString(qsizetype)> m_source;
        qsizetype m_count = 0;
        mutable std::vector<bool> m_made;
    };

    static std::size_t count(int rows, int cols) { return std::size_t(rows) * std::size_t(cols); }
    std::size_t index(int row, int col) const { return count(row, m_cols) + std::size_t(col); }
    // A cell of a block holds -1 - the number of its text in the block.
    static qsizetype blockText(int cell) { return -1 - cell; }

    int add(const QString& text)
    {
        m_texts.append(text);
        return int(m_texts.size() - 1);
    }
    // Keeps only the own texts some cell shows, in the order of their cells; the sweep
    // looks at every cell, and is done when the table has grown to twice them, so each
    // write pays for it once.
    void sweepWhenStale()
    {
        if (std::size_t(m_texts.size()) <= 2 * m_cells.size() + 64)
            return;
        std::vector<int> kept(std::size_t(m_texts.size()), -1);
        QStringList texts{QString()};
        kept[0] = 0;
        for (int& cell : m_cells) {
            if (cell < 0)
                continue;
            int& to = kept[std::size_t(cell)];
            if (to < 0) {
                texts.append(m_texts[cell]);
                to = int(texts.size() - 1);
            }
            cell = to;
        }
        m_texts = std::move(texts);
    }

    int m_rows;
    int m_cols;
    std::vector<int> m_cells;
    QStringList m_texts{QString()};
    Block m_block;
};

int sign(int v) { return (v > 0) - (v < 0); }
int compareDoubles(double a, double b) { return (a > b) - (a < b); }

// Appends a text as a comparison without regard to case sees it: each UTF-16 unit folded on
// its own, the second unit of a surrogate pair standing for the whole folded character.
// Folded once per cell, the units in order, the shorter text first where one begins the
// other, order exactly as QString::compare(Qt::CaseInsensitive) orders the texts, which
// folds both texts again at every comparison. False when a folded value does not fit a
// Unit: a text with a character beyond the first plane needs 32-bit units.
template <typename Unit>
bool appendFolded(std::basic_string<Unit>& out, QStringView text)
{
    char16_t last = 0;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        char32_t folded;
        if (c < 0x80) {
            folded = c >= u'A' && c <= u'Z' ? char32_t(c + (u'a' - u'A')) : char32_t(c);
        } else {
            char32_t ucs4 = c;
            if (QChar::isLowSurrogate(c) && QChar::isHighSurrogate(last))
                ucs4 = QChar::surrogateToUcs4(last, c);
            folded = QChar::toCaseFolded(ucs4);
            if constexpr (sizeof(Unit) < sizeof(char32_t)) {
                if (folded > 0xffff)
                    return false;
            }
        }
        last = c;
        out.push_back(Unit(folded));
    }
    return true;
}

int compareFolded(std::u16string_view a, std::u16string_view b)
{
    return sign(QStringView(a).compare(QStringView(b), Qt::CaseSensitive));
}
int compareFolded(std::u32string_view a, std::u32string_view b) { return sign(a.compare(b)); }

bool foldsText(int order)
{
    return order == flexSortGenericAscending || order == flexSortGenericDescending
        || order == flexSortStringNoCaseAscending || order == flexSortStringNoCaseDescending;
}

bool isDescending(int order)
{
    return order == flexSortGenericDescending || order == flexSortNumericDescending
        || order == flexSortStringNoCaseDescending || order == flexSortStringDescending;
}

// The keys of the sorted cells, read once per cell rather than once per comparison: a row
// after row block of `cols` keys each, in the rows' places before the sort.
template <typename Unit>
class SortKeys {
public:
    // False when a text needs wider units than Unit.
    bool read(const CellStore& cells, int firstRow, int count, int firstCol, int lastCol, int order)
    {
        m_order = order;
        m_cols = lastCol - firstCol + 1;
        const bool numbers = order <= flexSortNumericDescending;
        const bool fold = foldsText(order);
        const QLocale locale;
        const QString symbol = numbers ? locale.currencySymbol() : QString();
        std::vector<std::size_t> foldEnds;
        m_keys.reserve(std::size_t(count) * std::size_t(m_cols));
        for (int r = firstRow; r < firstRow + count; ++r) {
            for (int c = firstCol; c <= lastCol; ++c) {
                const QString& text = cells.at(r, c);
                if (fold) {
                    if (!appendFolded(m_folded, text))
                        return false;
                    foldEnds.push_back(m_folded.size());
                }
                m_keys.push_back({numbers ? readNumber(text, locale, symbol) : std::nullopt, text, {}});
            }
        }
        // The folded texts are viewed once the buffer has stopped growing.
        std::size_t start = 0;
        for (std::size_t k = 0; k < foldEnds.size(); ++k) {
            m_keys[k].folded = std::basic_string_view<Unit>(m_folded).substr(start, foldEnds[k] - start);
            start = foldEnds[k];
        }
        return true;
    }

    // Whether the row in place a goes before the row in place b.
    bool before(int a, int b) const
    {
        const Key* ka = &m_keys[std::size_t(a) * std::size_t(m_cols)];
        const Key* kb = &m_keys[std::size_t(b) * std::size_t(m_cols)];
        for (int k = 0; k < m_cols; ++k) {
            if (const int r = compare(ka[k], kb[k]))
                return isDescending(m_order) ? r > 0 : r < 0;
        }
        return false;
    }

private:
    struct Key {
        std::optional<double> number;
        QStringView text;
        std::basic_string_view<Unit> folded;
    };

    int compare(const Key& a, const Key& b) const
    {
        switch (m_order) {
        case flexSortGenericAscending:
        case flexSortGenericDescending:
            if (a.number && b.number)
                return compareDoubles(*a.number, *b.number);
            if (a.number || b.number)
                return a.number ? -1 : 1;
            if (const int r = compareFolded(a.folded, b.folded))
                return r;
            return sign(a.text.compare(b.text, Qt::CaseSensitive));
        case flexSortNumericAscending:
        case flexSortNumericDescending:
            return compareDoubles(a.number.value_or(0.0), b.number.value_or(0.0));
        case flexSortStringNoCaseAscending:
        case flexSortStringNoCaseDescending:
            return compareFolded(a.folded, b.folded);
        default:
            return sign(a.text.compare(b.text, Qt::CaseSensitive));
        }
    }

    int m_order = flexSortNone;
    int m_cols = 0;
    std::vector<Key> m_keys;
    std::basic_string<Unit> m_folded;
};

// Sorts `order` (the places 0 .. count - 1) stably on the keys of the rows' cells.
template <typename Unit>
bool sortOnKeys(std::vector<int>& order, const CellStore& cells, int firstRow, int firstCol,
                int lastCol, int sortOrder)
{
    SortKeys<Unit> keys;
    if (!keys.read(cells, firstRow, int(order.size()), firstCol, lastCol, sortOrder))
        return false;
    const auto before = [&](int a, int b) { return keys.before(a, b); };
    // Rows sorted already, as when a list is sorted again on a finer order, cost one pass.
    if (!std::is_sorted(order.begin(), order.end(), before))
        std::stable_sort(order.begin(), order.end(), before);
    return true;
}

} // namespace


// ---------------------------------------------------------------------------------------
// The cells. The view sees the non-fixed rows; the fixed rows are its heading band.

class FlexGrid::Model : public QAbstractTableModel {
public:
    explicit Model(FlexGrid& grid) : m_grid(grid)
    {
        colAlign.assign(cols, flexAlignGeneral);
        fixedAlign.assign(cols, -1);
    }

    int rows = 2;
    int cols = 2;
    int fixedRows = 1;
    int fixedCols = 0;
    CellStore cells{rows, cols};
    std::vector<int> colAlign;
    std::vector<int> fixedAlign;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : rows - fixedRows;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : cols;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const QString& text = cells.at(index.row() + fixedRows, index.column());
        const bool fixedCol = index.column() < fixedCols;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return text;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(toQtAlignment(
                fixedCol ? fixedAlignment(index.column()) : colAlign[index.column()], text));
        case Qt::BackgroundRole:
            return fixedCol ? QVariant(m_grid.palette().button()) : QVariant();
        case Qt::ForegroundRole:
            return fixedCol ? QVariant(m_grid.palette().buttonText()) : QVariant();
        case Qt::ToolTipRole:
            return m_grid.toolTip().isEmpty() ? QVariant() : QVariant(m_grid.toolTip());
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= cols)
            return {};
        if (role == Qt::DisplayRole) {
            QStringList lines;
            for (int r = 0; r < fixedRows; ++r)
                lines << cells.at(r, section);
            return lines.join(u'\n');
        }
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(toQtAlignment(
                fixedAlignment(section), fixedRows > 0 ? cells.at(0, section) : QString()));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        if (index.column() < fixedCols)
            return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    int fixedAlignment(int col) const
    {
        return fixedAlign[col] >= 0 ? fixedAlign[col] : colAlign[col];
    }

    void cellChanged(int row, int col)
    {
        if (row < fixedRows) {
            headingChanged(col, col);
        } else if (m_grid.m_redraw) {
            const QModelIndex i = index(row - fixedRows, col);
            emit dataChanged(i, i);
        }
    }

    void rowsChanged(int firstRow, int lastRow)
    {
        if (!m_grid.m_redraw || cols == 0)
            return;
        firstRow = std::max(firstRow, fixedRows);
        if (lastRow >= firstRow)
            emit dataChanged(index(firstRow - fixedRows, 0), index(lastRow - fixedRows, cols - 1));
    }

    // The heading band is laid out again whenever it changes, so a change made while the
    // grid is not redrawn waits for the redraw, and a redraw that finds none leaves it.
    void headingChanged(int firstCol, int lastCol)
    {
        if (!m_grid.m_redraw) {
            m_headingStale = true;
            return;
        }
        if (cols > 0)
            emit headerDataChanged(Qt::Horizontal, firstCol, lastCol);
    }

    void allChanged()
    {
        rowsChanged(fixedRows, rows - 1);
        headingChanged(0, cols - 1);
    }

    void redrawn()
    {
        rowsChanged(fixedRows, rows - 1);
        if (std::exchange(m_headingStale, false))
            headingChanged(0, cols - 1);
    }

    // Rows and columns come and go at a grid index at or after the fixed rows. Rows that
    // come into a table of none, or every row of the table going, are one reset of the
    // table: no row stays whose place or height the view would keep, and the view lays its
    // rows out again at once instead of moving them section by section.
    void insertGridRows(int at, int count)
    {
        const bool whole = rows == fixedRows;
        whole ? beginResetModel() : beginInsertRows({}, at - fixedRows, at - fixedRows + count - 1);
        cells.insertRows(at, count);
        rows += count;
        whole ? endResetModel() : endInsertRows();
    }
    void removeGridRows(int at, int count)
    {
        const bool whole = at == fixedRows && count == rows - fixedRows;
        whole ? beginResetModel() : beginRemoveRows({}, at - fixedRows, at - fixedRows + count - 1);
        cells.eraseRows(at, count);
        rows -= count;
        whole ? endResetModel() : endRemoveRows();
    }
    void setColumnCount(int count)
    {
        if (count > cols)
            beginInsertColumns({}, cols, count - 1);
        else
            beginRemoveColumns({}, count, cols - 1);
        const int old = cols;
        cells.setCols(count);
        colAlign.resize(count, flexAlignGeneral);
        fixedAlign.resize(count, -1);
        cols = count;
        if (count > old)
            endInsertColumns();
        else
            endRemoveColumns();
    }
    void setFixedRowCount(int count)
    {
        if (count > fixedRows) {
            beginRemoveRows({}, 0, count - fixedRows - 1);
            fixedRows = count;
            endRemoveRows();
        } else {
            beginInsertRows({}, 0, fixedRows - count - 1);
            fixedRows = count;
            endInsertRows();
        }
        if (cols > 0)
            emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
    }
    void setFixedColCount(int count)
    {
        fixedCols = count;
        if (rows > fixedRows && cols > 0)
            emit dataChanged(index(0, 0), index(rows - fixedRows - 1, cols - 1));
    }

private:
    FlexGrid& m_grid;
    bool m_headingStale = false;
};

// ---------------------------------------------------------------------------------------
// The heading band. The grid fixes its height, so the table, which asks for its size at
// every layout of the rows, is told that height instead of having every heading's text
// measured again.
class Heading : public QHeaderView {
public:
    explicit Heading(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    QSize sizeHint() const override
    {
        if (minimumHeight() == maximumHeight())
            return {length(), minimumHeight()};
        return QHeaderView::sizeHint();
    }
};

// The table that shows the cells and hands the user's keys and clicks to the program.

class FlexGrid::View : public QTableView {
public:
    explicit View(FlexGrid& grid) : QTableView(&grid), m_grid(grid) {}

    void keyboardSearch(const QString&) override {}

    void refreshGeometry()
    {
        executeDelayedItemsLayout();
        updateGeometries();
    }

    // Scrolls to the current cell and shows it, when that waited for the redraw.
    void showDeferredCurrent()
    {
        if (!std::exchange(m_currentDeferred, false))
            return;
        // The scroll needs the rows as they are now.
        executeDelayedItemsLayout();
        QTableView::currentChanged(currentIndex(), {});
    }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        // Scrolling to a new current cell lays out the rows; while the grid is not redrawn
        // that waits for the redraw, so that a fill that moves the current cell lays them
        // out once.
        if (m_grid.m_redraw)
            QTableView::currentChanged(current, previous);
        else
            m_currentDeferred = true;
        if (current.isValid())
            m_grid.onViewCurrentChanged(current.row(), current.column());
    }

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        QModelIndex next = QTableView::moveCursor(action, modifiers);
        const int fixedCols = m_grid.m_model->fixedCols;
        if (next.isValid() && next.column() < fixedCols) {
            if (fixedCols >= m_grid.m_model->cols)
                return currentIndex();
            next = model()->index(next.row(), fixedCols);
        }
        return next;
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const int code = keyCodeOf(*event);
        int keyCode = code;
        if (code != 0 && m_grid.KeyDown)
            runEventProcedure(&m_grid, [&] { m_grid.KeyDown(keyCode, shiftOf(event->modifiers())); });
        int ascii = keyAscii(event);
        if (ascii != 0 && m_grid.KeyPress)
            runEventProcedure(&m_grid, [&] { m_grid.KeyPress(ascii); });
        // Keys that type nothing move the current cell, unless KeyDown refused them.
        if (code != 0 && keyAscii(event) == 0 && keyCode != 0)
            QTableView::keyPressEvent(event);
        event->accept();
    }

    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (event->isAutoRepeat())
            return;
        int code = keyCodeOf(*event);
        if (code != 0 && m_grid.KeyUp)
            m_grid.KeyUp(code, shiftOf(event->modifiers()));
        event->accept();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint pos = event->position().toPoint();
        const QModelIndex index = indexAt(pos);
        m_grid.noteMouse(index.isValid() ? index.row() + m_grid.m_model->fixedRows : -1,
                         index.isValid() ? index.column() : -1);
        // Only a left click on a cell that is not fixed moves the current cell.
        if (event->button() == Qt::LeftButton && index.isValid()
            && index.column() >= m_grid.m_model->fixedCols)
            QTableView::mousePressEvent(event);
        else
            setFocus(Qt::MouseFocusReason);
        event->accept();
        m_doubleClicked = false;
        m_grid.fireMouse(m_grid.MouseDown, event->button(), event->modifiers(), viewport(), pos);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QTableView::mouseReleaseEvent(event);
        const QPoint pos = event->position().toPoint();
        m_grid.fireMouse(m_grid.MouseUp, event->button(), event->modifiers(), viewport(), pos);
        if (event->button() == Qt::LeftButton && !m_doubleClicked && m_grid.Click)
            runEventProcedure(&m_grid, m_grid.Click);
        m_doubleClicked = false;
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        mousePressEvent(event);
        m_doubleClicked = true;
        if (event->button() == Qt::LeftButton && m_grid.DblClick)
            runEventProcedure(&m_grid, m_grid.DblClick);
    }

    void wheelEvent(QWheelEvent* event) override
    {
        if (m_grid.m_wheelScrolling)
            QTableView::wheelEvent(event);
        else
            event->accept();
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QTableView::focusInEvent(event);
        if (countsAsFocusChange(event->reason()) && m_grid.GotFocus)
            runEventProcedure(&m_grid, m_grid.GotFocus);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QTableView::focusOutEvent(event);
        if (countsAsFocusChange(event->reason()) && m_grid.LostFocus)
            runEventProcedure(&m_grid, m_grid.LostFocus);
    }

private:
    FlexGrid& m_grid;
    bool m_doubleClicked = false;
    bool m_currentDeferred = false;
};

// ---------------------------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget* parent)
    : QWidget(parent), m_model(std::make_unique<Model>(*this))
{
    m_view = new View(*this);
    m_view->setHorizontalHeader(new Heading(m_view));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    setFocusPolicy(Qt::StrongFocus);

    m_view->setModel(m_model.get());
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setTabKeyNavigation(false);
    m_view->setWordWrap(false);
    m_view->setTextElideMode(Qt::ElideNone);
    m_view->setCornerButtonEnabled(false);
    m_view->setDragEnabled(false);

    const int rowPx = QFontMetrics(m_view->font()).height() + 6;
    QHeaderView* rowsHeader = m_view->verticalHeader();
    rowsHeader->hide();
    rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowsHeader->setMinimumSectionSize(0);
    rowsHeader->setDefaultSectionSize(rowPx);

    QHeaderView* heading = m_view->horizontalHeader();
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    heading->setSectionResizeMode(QHeaderView::Fixed);
    heading->setStretchLastSection(false);
    heading->setMinimumSectionSize(0);
    heading->setDefaultSectionSize(twipsToPixelsX(960));
    m_headingViewport = heading->viewport();
    m_headingViewport->installEventFilter(this);
    m_fixedRowHeightPx = rowPx;
    applyFixedRowHeight();

    clampCurrent();
    syncCurrentToView();
}

FlexGrid::~FlexGrid()
{
    // The view goes before the model it shows, and sends us nothing while it goes.
    m_headingViewport->removeEventFilter(this);
    delete m_view;
    m_view = nullptr;
}

int FlexGrid::Rows() const { return m_model->rows; }
int FlexGrid::Cols() const { return m_model->cols; }
int FlexGrid::FixedRows() const { return m_model->fixedRows; }
int FlexGrid::FixedCols() const { return m_model->fixedCols; }

void FlexGrid::setRows(int rows)
{
    if (rows < m_model->fixedRows)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    if (rows == m_model->rows)
        return;
    m_syncing = true;
    if (rows > m_model->rows)
        m_model->insertGridRows(m_model->rows, rows - m_model->rows);
    else
        m_model->removeGridRows(rows, m_model->rows - rows);
    m_syncing = false;
    clampCurrent();
    syncCurrentToView();
    cellsChanged();
}

void FlexGrid::setCols(int cols)
{
    if (cols < m_model->fixedCols)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    if (cols == m_model->cols)
        return;
    m_syncing = true;
    m_model->setColumnCount(cols);
    m_syncing = false;
    clampCurrent();
    syncCurrentToView();
    cellsChanged();
}

void FlexGrid::setFixedRows(int rows)
{
    if (rows < 0 || rows > m_model->rows)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    if (rows == m_model->fixedRows)
        return;
    m_syncing = true;
    m_model->setFixedRowCount(rows);
    m_syncing = false;
    applyFixedRowHeight();
    clampCurrent();
    syncCurrentToView();
}

void FlexGrid::setFixedCols(int cols)
{
    if (cols < 0 || cols > m_model->cols)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    m_model->setFixedColCount(cols);
    clampCurrent();
    syncCurrentToView();
}

void FlexGrid::checkColumn(int col) const
{
    if (col < 0 || col >= m_model->cols)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
}

void FlexGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= m_model->rows || col < 0 || col >= m_model->cols)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
}

void FlexGrid::checkAlignment(int alignment) const
{
    if (alignment < flexAlignLeftTop || alignment > flexAlignGeneral)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    return m_model->cells.at(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    if (m_model->cells.at(row, col) == text)
        return;
    m_model->cells.set(row, col, text);
    m_model->cellChanged(row, col);
    cellsChanged();
}

void FlexGrid::setTextBlock(int firstRow, const QStringList& texts, std::span<const int> cells)
{
    writeBlock(firstRow, texts.size(), cells, [&] { m_model->cells.setRows(firstRow, texts, {}, cells); });
}

void FlexGrid::setTextBlock(int firstRow, FlexTextSource texts, std::span<const int> cells)
{
    if (!texts.text)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    const qsizetype count = texts.count;
    writeBlock(firstRow, count, cells,
               [&] { m_model->cells.setRows(firstRow, {}, std::move(texts), cells); });
}

void FlexGrid::writeBlock(int firstRow, qsizetype textCount, std::span<const int> cells,
                          const std::function<void()>& store)
{
    const int cols = m_model->cols;
    if (cells.empty())
        return;
    if (cols == 0 || cells.size() % std::size_t(cols) != 0)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    const int lastRow = firstRow + int(cells.size() / std::size_t(cols)) - 1;
    checkCell(firstRow, 0);
    checkCell(lastRow, cols - 1);
    // The smallest and largest numbers, in one pass without a branch.
    int lowest = cells.front(), highest = cells.front();
    for (const int text : cells) {
        lowest = std::min(lowest, text);
        highest = std::max(highest, text);
    }
    if (lowest < 0 || highest >= textCount)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    store();
    if (firstRow < m_model->fixedRows)
        m_model->headingChanged(0, cols - 1);
    m_model->rowsChanged(firstRow, lastRow);
    cellsChanged();
}

QString FlexGrid::Text() const { return TextMatrix(m_row, m_col); }
void FlexGrid::setText(const QString& text) { setTextMatrix(m_row, m_col, text); }

void FlexGrid::Clear()
{
    m_model->cells.clear();
    m_model->allChanged();
    cellsChanged();
}

void FlexGrid::cellsChanged()
{
    if (CellsChanged)
        CellsChanged();
}

int FlexGrid::Row() const { return m_row; }
int FlexGrid::Col() const { return m_col; }
int FlexGrid::RowSel() const { return m_rowSel; }
int FlexGrid::ColSel() const { return m_colSel; }

void FlexGrid::setRow(int row)
{
    if (row < 0 || row >= m_model->rows)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    m_row = m_rowSel = row;
    m_colSel = m_col;
    syncCurrentToView();
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= m_model->cols)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    m_col = m_colSel = col;
    m_rowSel = m_row;
    syncCurrentToView();
}

void FlexGrid::setRowSel(int row)
{
    if (row < 0 || row >= m_model->rows)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    m_rowSel = row;
}

void FlexGrid::setColSel(int col)
{
    if (col < 0 || col >= m_model->cols)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    m_colSel = col;
}

void FlexGrid::clampCurrent()
{
    auto clamp = [](int v, int count) { return std::max(0, std::min(v, count - 1)); };
    m_row = clamp(m_row, m_model->rows);
    m_rowSel = clamp(m_rowSel, m_model->rows);
    m_col = clamp(m_col, m_model->cols);
    m_colSel = clamp(m_colSel, m_model->cols);
}

void FlexGrid::syncCurrentToView()
{
    QItemSelectionModel* selection = m_view->selectionModel();
    m_syncing = true;
    const Model& m = *m_model;
    if (m_row >= m.fixedRows && m_row < m.rows && m_col >= m.fixedCols && m_col < m.cols)
        selection->setCurrentIndex(m.index(m_row - m.fixedRows, m_col),
                                   QItemSelectionModel::ClearAndSelect);
    else
        selection->clear();
    m_syncing = false;
}

void FlexGrid::onViewCurrentChanged(int viewRow, int col)
{
    if (m_syncing)
        return;
    m_row = m_rowSel = viewRow + m_model->fixedRows;
    m_col = m_colSel = col;
}

int FlexGrid::TopRow() const
{
    return m_view->verticalScrollBar()->value() + m_model->fixedRows;
}

void FlexGrid::setTopRow(int row)
{
    if (row < 0 || row >= m_model->rows)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    m_view->refreshGeometry();
    m_view->verticalScrollBar()->setValue(std::max(0, row - m_model->fixedRows));
}

int FlexGrid::ColWidth(int col) const
{
    checkColumn(col);
    return pixelsToTwipsX(m_view->columnWidth(col));
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= m_model->cols)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    if (twips < 0)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    m_view->setColumnWidth(col, twipsToPixelsX(twips));
}

void FlexGrid::fitColWidth(int col)
{
    if (col < 0 || col >= m_model->cols)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    const QFontMetrics headings(m_view->horizontalHeader()->font());
    const QFontMetrics cells(m_view->font());
    int widest = 0;
    for (int r = 0; r < m_model->rows; ++r) {
        const QString& text = m_model->cells.at(r, col);
        if (!text.isEmpty())
            widest = std::max(widest, (r < m_model->fixedRows ? headings : cells).horizontalAdvance(text));
    }
    const int wanted = widest + 2 * HeadingMarginPx;
    if (m_view->columnWidth(col) < wanted)
        m_view->setColumnWidth(col, wanted);
}

int FlexGrid::RowHeight(int row) const
{
    if (row < 0 || row >= m_model->rows)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    if (row < m_model->fixedRows)
        return pixelsToTwipsY(m_fixedRowHeightPx);
    return pixelsToTwipsY(m_view->rowHeight(row - m_model->fixedRows));
}

void FlexGrid::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= m_model->rows)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    if (twips < 0)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    if (row < m_model->fixedRows) {
        m_fixedRowHeightPx = twipsToPixelsY(twips);
        applyFixedRowHeight();
    } else {
        m_view->setRowHeight(row - m_model->fixedRows, twipsToPixelsY(twips));
    }
}

void FlexGrid::applyFixedRowHeight()
{
    QHeaderView* heading = m_view->horizontalHeader();
    if (m_model->fixedRows == 0) {
        heading->hide();
    } else {
        heading->setFixedHeight(m_model->fixedRows * m_fixedRowHeightPx);
        heading->show();
    }
}

int FlexGrid::ColAlignment(int col) const
{
    checkColumn(col);
    return m_model->colAlign[col];
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= m_model->cols)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    checkAlignment(alignment);
    if (m_model->colAlign[col] == alignment)
        return;
    m_model->colAlign[col] = alignment;
    m_model->allChanged();
}

int FlexGrid::FixedAlignment(int col) const
{
    checkColumn(col);
    return m_model->fixedAlign[col];
}

void FlexGrid::setFixedAlignment(int col, int alignment)
{
    if (col < 0 || col >= m_model->cols)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    if (alignment != -1)
        checkAlignment(alignment);
    m_model->fixedAlign[col] = alignment;
    m_model->allChanged();
}

QString FlexGrid::FormatString() const { return m_formatString; }

void FlexGrid::setFormatString(const QString& format)
{
    m_formatString = format;
    // Row headings after ";" are not used by the program.
    const QStringList columns = format.section(u';', 0, 0).split(u'|');
    setCols(std::max<int>(columns.size(), m_model->fixedCols));
    const QFontMetrics metrics(m_view->horizontalHeader()->font());
    for (int c = 0; c < columns.size(); ++c) {
        QString heading = columns[c];
        int alignment = -1;
        if (!heading.isEmpty()) {
            switch (heading.at(0).unicode()) {
            case '<': alignment = flexAlignLeftCenter; break;
            case '^': alignment = flexAlignCenterCenter; break;
            case '>': alignment = flexAlignRightCenter; break;
            default: break;
            }
        }
        if (alignment >= 0) {
            heading.remove(0, 1);
            m_model->colAlign[c] = alignment;
            m_model->fixedAlign[c] = alignment;
        }
        if (m_model->fixedRows > 0)
            m_model->cells.set(0, c, heading);
        m_view->setColumnWidth(c, metrics.horizontalAdvance(heading) + 2 * HeadingMarginPx);
    }
    m_model->allChanged();
}

void FlexGrid::setSort(int order)
{
    if (order < flexSortNone || order > 9)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    const Model& m = *m_model;
    int first = std::min(m_row, m_rowSel);
    int last = std::max(m_row, m_rowSel);
    if (first == last) {
        first = m.fixedRows;
        last = m.rows - 1;
    }
    sortRange(std::max(first, m.fixedRows), last, std::min(m_col, m_colSel),
              std::max(m_col, m_colSel), order);
}

std::vector<int> FlexGrid::sortByColumn(int col, int order)
{
    if (col < 0 || col >= m_model->cols)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    if (order < flexSortNone || order > 9)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    return sortRange(m_model->fixedRows, m_model->rows - 1, col, col, order);
}

std::vector<int> FlexGrid::sortRange(int firstRow, int lastRow, int firstCol, int lastCol, int order)
{
    const int count = std::max(0, lastRow - firstRow + 1);
    std::vector<int> order_(count);
    std::iota(order_.begin(), order_.end(), 0);
    if (order < flexSortGenericAscending || order > flexSortStringDescending)
        return order_; // none, or the custom order the program never uses
    if (count < 2 || firstCol < 0 || lastCol >= m_model->cols)
        return order_;
    auto& cells = m_model->cells;

    // Texts are folded into 16-bit units unless one of them needs more.
    if (!sortOnKeys<char16_t>(order_, cells, firstRow, firstCol, lastCol, order))
        sortOnKeys<char32_t>(order_, cells, firstRow, firstCol, lastCol, order);

    cells.permuteRows(firstRow, order_);
    m_model->rowsChanged(firstRow, lastRow);
    cellsChanged();
    return order_;
}

void FlexGrid::AddItem(const QString& item, int index)
{
    const int at = index < 0 ? m_model->rows : index;
    if (at > m_model->rows)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    if (at < m_model->fixedRows)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    m_syncing = true;
    m_model->insertGridRows(at, 1);
    m_syncing = false;
    const QStringList fields = item.split(u'\t');
    const int n = std::min<int>(fields.size(), m_model->cols);
    for (int c = 0; c < n; ++c)
        m_model->cells.set(at, c, fields[c]);
    m_model->rowsChanged(at, at);
    clampCurrent();
    syncCurrentToView();
    cellsChanged();
}

void FlexGrid::RemoveItem(int row)
{
    if (row < 0 || row >= m_model->rows)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    if (row < m_model->fixedRows)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    m_syncing = true;
    m_model->removeGridRows(row, 1);
    m_syncing = false;
    clampCurrent();
    syncCurrentToView();
    cellsChanged();
}

int FlexGrid::MouseRow() const { return m_mouseRow; }
int FlexGrid::MouseCol() const { return m_mouseCol; }

void FlexGrid::noteMouse(int row, int col)
{
    m_mouseRow = row;
    m_mouseCol = col;
}

void FlexGrid::fireMouse(const std::function<void(int, int, double, double)>& handler,
                         Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                         QWidget* source, const QPoint& pos)
{
    if (!handler)
        return;
    const QPoint p = source->mapTo(this, pos);
    runEventProcedure(this, [&] {
        handler(vbButton(button), shiftOf(modifiers), pixelsToTwipsX(p.x()), pixelsToTwipsY(p.y()));
    });
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_headingViewport)
        return QWidget::eventFilter(watched, event);
    QHeaderView* heading = m_view->horizontalHeader();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        const int row = m_fixedRowHeightPx > 0
            ? std::min(pos.y() / m_fixedRowHeightPx, m_model->fixedRows - 1) : 0;
        noteMouse(row, heading->logicalIndexAt(pos.x()));
        m_view->setFocus(Qt::MouseFocusReason);
        fireMouse(MouseDown, mouse->button(), mouse->modifiers(), heading->viewport(), pos);
        m_headerDoubleClicked = event->type() == QEvent::MouseButtonDblClick;
        if (m_headerDoubleClicked && mouse->button() == Qt::LeftButton && DblClick)
            runEventProcedure(this, DblClick);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        fireMouse(MouseUp, mouse->button(), mouse->modifiers(), heading->viewport(),
                  mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && !m_headerDoubleClicked && Click)
            runEventProcedure(this, Click);
        m_headerDoubleClicked = false;
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void FlexGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Assistive technology talks to the table that holds the focus.
    if (!accessibleName().isEmpty())
        m_view->setAccessibleName(accessibleName());
    if (!toolTip().isEmpty())
        m_view->setAccessibleDescription(toolTip());
}

int FlexGrid::Height() const { return pixelsToTwipsY(height()); }
int FlexGrid::Width() const { return pixelsToTwipsX(width()); }

int FlexGrid::TextWidth(const QString& text) const
{
    return pixelsToTwipsX(QFontMetrics(m_view->font()).horizontalAdvance(text));
}

bool FlexGrid::Redraw() const { return m_redraw; }

void FlexGrid::setRedraw(bool redraw)
{
    if (redraw == m_redraw)
        return;
    m_redraw = redraw;
    m_view->setUpdatesEnabled(redraw);
    if (redraw) {
        m_model->redrawn();
        m_view->showDeferredCurrent();
    }
}

int FlexGrid::ScrollBars() const { return m_scrollBars; }

void FlexGrid::setScrollBars(int bars)
{
    if (bars < 0 || bars > 3)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    m_scrollBars = bars;
    m_view->setHorizontalScrollBarPolicy((bars & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy((bars & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool FlexGrid::wheelScrolling() const { return m_wheelScrolling; }
void FlexGrid::setWheelScrolling(bool on) { m_wheelScrolling = on; }

QTableView* FlexGrid::view() const { return m_view; }
QWidget* FlexGrid::viewport() const { return m_view->viewport(); }

QRect FlexGrid::cellRect(int row, int col) const
{
    checkCell(row, col);
    if (row < m_model->fixedRows)
        return {};
    return m_view->visualRect(m_model->index(row - m_model->fixedRows, col));
}

} // namespace orvane
