#pragma once

class QWidget;

// The wheel rule of the screens' flex grids: a wheel notch over a grid scrolls it by one row.
namespace controls {

class FlexGrid;

// Routes the wheel over every flex grid of `window` to MouseWheel, in place of the grid's own
// scrolling; hooking a window again changes nothing. Grids added to the window later are not hooked.
void HookMouseWheel(QWidget *window);
// Gives the grids of `window` their own wheel scrolling back; a window never hooked is left alone.
void UnhookMouseWheel(QWidget *window);

// Scrolls every flex grid of `window` whose rectangle holds the screen point (xpos, ypos). Rotation
// above 0 is the wheel turned away from the user; the mouse keys are passed through.
void MouseWheel(QWidget *window, int mouseKeys, int rotation, int xpos, int ypos);
// Moves the grid's top row one row up (rotation above 0) or down, as far as its rows are visible.
void ScrollFlexGrid(FlexGrid &grid, int mouseKeys, int rotation, int x, int y);
// True when the screen point lies in the widget's rectangle, its edges included.
bool IsPointInWindow(const QWidget *window, int x, int y);

} // namespace controls
