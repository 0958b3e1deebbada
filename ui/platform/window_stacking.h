// Moves a top-level window into or out of the topmost group, the way SetWindowPos does on
// Windows: position and size stay as they are, and the window is neither hidden nor re-shown.
#pragma once

class QWidget;

namespace platform {

// The insert-after values of SetWindowPos that the program uses.
enum class InsertAfter : int {
  Topmost = -1,    // HWND_TOPMOST: above every window that is not topmost, and stays there
  NoTopmost = -2,  // HWND_NOTOPMOST: leaves the topmost group, above the other ordinary windows
  Bottom = 1,      // HWND_BOTTOM: leaves the topmost group, behind all other windows
};

// SetWindowPos(window, insert_after, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE). Works before the
// window is first shown too; then it takes effect with the first show.
void SetWindowPos(QWidget& window, InsertAfter insert_after);

// Whether the window asked to stay above all ordinary windows.
bool IsTopmost(const QWidget& window);

}  // namespace platform
