#pragma once

#include <QObject>
#include <QPointer>

namespace orvane {

class FlexGrid;
class Form;

// The grid helpers of the windows that hold lists: moving a row's texts up or down, and
// turning the mouse wheel into page scrolling of one grid at a time.
namespace FlexGridRoutines {

constexpr int MoveUp = -1;
constexpr int MoveDown = 0;

// Exchanges the texts of columns 0 to columnCount - 1 of the current row with the row
// above (MoveUp) or below (MoveDown). Does nothing at the edges, on an empty first cell,
// or on a heading row; the current row number stays where it was.
void MoveGridRow(FlexGrid& grid, int direction, int columnCount);

// From now on the wheel over this grid scrolls it a page per notch (and only this grid:
// whatever was hooked before is released first). The grid's own wheel scrolling is off
// while it is hooked.
void HookGridWheel(Form& form, FlexGrid& grid);
// Releases whatever is hooked; harmless when nothing is, or the grid is gone.
void UnhookGridWheel();

// One page towards the end (delta negative) or the start (delta positive). A page is the
// grid's height over its heading row's height, at least 10 rows. A delta of 0 scrolls
// nothing. Key state and position are not used.
void ScrollGridByWheel(int keys, int delta, int x, int y, FlexGrid& grid);

// The rows one wheel page moves.
int WheelPage(const FlexGrid& grid);

// The hook state of a run; the Program owns the one instance.
class WheelHook : public QObject {
public:
    QPointer<Form> HookedForm;
    QPointer<FlexGrid> WheelGrid;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend void HookGridWheel(Form& form, FlexGrid& grid);
    friend void UnhookGridWheel();
    QPointer<QObject> m_viewport;
    bool m_gridScrolledItself = true;
    // What a touchpad's small steps have added up to since the last page.
    int m_pendingDelta = 0;
};

} // namespace FlexGridRoutines
} // namespace orvane
