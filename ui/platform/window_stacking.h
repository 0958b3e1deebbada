// Moves a top-level window into or out of the topmost group, the way SetWindowPos does on
// Windows: position and size stay as they are, and the window is neither hidden nor re-shown.
#pragma once

#include <QStringView>

class QWidget;

namespace platform {

// The insert-after values of SetWindowPos that the program uses.
enum class InsertAfter : int {
  Topmost = -1,    // HWND_TOPMOST: above every window that is not topmost, and stays there
  NoTopmost = -2,  // HWND_NOTOPMOST: leaves the topmost group, above the other ordinary windows
  Bottom = 1,      // HWND_BOTTOM: leaves the topmost group, behind all other windows
};

// Whether a program may move its own windows in the z-order on the Qt platform of that name:
// on Windows and X11 it may; a Wayland compositor keeps that to itself, and a platform not
// known here is taken to refuse too. "offscreen" keeps the window flags as its whole z-order.
bool PlatformCanStackWindows(QStringView platform_name);

// The same for the platform this program runs on.
bool CanSetWindowPos();

// SetWindowPos(window, insert_after, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE). Works before the
// window is first shown too; then it takes effect with the first show. Does nothing where
// CanSetWindowPos() is false.
void SetWindowPos(QWidget& window, InsertAfter insert_after);

// Whether the window system keeps the window above all ordinary windows, as far as it can be
// asked: Windows itself, on X11 the window manager.
bool IsTopmost(const QWidget& window);

}  // namespace platform
