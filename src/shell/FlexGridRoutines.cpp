#include "shell/FlexGridRoutines.h"

#include "platform/RuntimeError.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "shell/Program.h"

#include <QEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace orvane::FlexGridRoutines {

namespace {
constexpr int kMinimumPage = 10;
// One notch of an ordinary mouse wheel, in eighths of a degree.
constexpr int kNotch = 120;
} // namespace

void MoveGridRow(FlexGrid& grid, int direction, int columnCount)
{
    const int row = grid.Row();
    const int columns = std::min(columnCount, grid.Cols());
    // A heading row is never moved, nor moved into.
    if (row < grid.FixedRows() || row >= grid.Rows() || columns <= 0)
        return;
    if (grid.TextMatrix(row, 0).isEmpty())
        return;
    int other = -1;
    if (direction == MoveUp) {
        if (row <= 1 || row - 1 < grid.FixedRows())
            return;
        other = row - 1;
    } else if (direction == MoveDown) {
        if (row >= grid.Rows() - 1 || grid.TextMatrix(row + 1, 0).isEmpty())
            return;
        other = row + 1;
    } else {
        return;
    }
    for (int col = 0; col < columns; ++col) {
        const QString kept = grid.TextMatrix(row, col);
        grid.setTextMatrix(row, col, grid.TextMatrix(other, col));
        grid.setTextMatrix(other, col, kept);
    }
}

int WheelPage(const FlexGrid& grid)
{
    const int heading = grid.Rows() > 0 ? grid.RowHeight(0) : 0;
    const int page = heading > 0 ? grid.Height() / heading : 0;
    return std::max(page, kMinimumPage);
}

void ScrollGridByWheel(int keys, int delta, int x, int y, FlexGrid& grid)
{
    (void)keys;
    (void)x;
    (void)y;
    // A sideways wheel or a touchpad's sideways swipe has no vertical turn.
    if (delta == 0)
        return;
    try {
        const int page = WheelPage(grid);
        const int last = grid.Rows() - 1;
        const int top = delta < 0 ? std::min(grid.TopRow() + page, last)
                                  : std::max(grid.TopRow() - page, 1);
        grid.setTopRow(top);
    } catch (const RuntimeError&) {
        // A grid without data rows: the wheel does nothing.
    }
}

void HookGridWheel(Form& form, FlexGrid& grid)
{
    UnhookGridWheel();
    WheelHook& hook = program().gridWheel();
    hook.HookedForm = &form;
    hook.WheelGrid = &grid;
    hook.m_viewport = grid.viewport();
    hook.m_gridScrolledItself = grid.wheelScrolling();
    hook.m_pendingDelta = 0;
    grid.setWheelScrolling(false);
    grid.viewport()->installEventFilter(&hook);
}

void UnhookGridWheel()
{
    if (!Program::exists())
        return;
    WheelHook& hook = program().gridWheel();
    if (hook.m_viewport)
        hook.m_viewport->removeEventFilter(&hook);
    if (hook.WheelGrid)
        hook.WheelGrid->setWheelScrolling(hook.m_gridScrolledItself);
    hook.HookedForm.clear();
    hook.WheelGrid.clear();
    hook.m_viewport.clear();
    hook.m_pendingDelta = 0;
}

bool WheelHook::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched == m_viewport && WheelGrid) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        // A touchpad turns in small steps: a page goes by for each notch's worth, and a
        // change of direction starts the count again.
        if (delta != 0) {
            if ((delta < 0) != (m_pendingDelta < 0))
                m_pendingDelta = 0;
            m_pendingDelta += delta;
            if (std::abs(m_pendingDelta) >= kNotch) {
                m_pendingDelta = 0;
                const QPoint at = wheel->position().toPoint();
                ScrollGridByWheel(int(wheel->buttons()), delta, at.x(), at.y(), *WheelGrid);
            }
        }
    }
    // Every event goes on to the grid as before; its own wheel scrolling is off.
    return QObject::eventFilter(watched, event);
}

} // namespace orvane::FlexGridRoutines
