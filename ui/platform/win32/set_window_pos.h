// The Windows side of moving a window in the z-order, on the raw window handle: no Qt here, so
// that it builds with any Windows compiler and can be checked with a cross compiler.
#pragma once

namespace platform::win32 {

// SetWindowPos(window, insert_after, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE); `insert_after` is
// HWND_TOPMOST (-1), HWND_NOTOPMOST (-2) or HWND_BOTTOM (1). The result is not looked at.
void SetWindowPos(void* window, int insert_after);

// Whether the window is in the topmost group (WS_EX_TOPMOST).
bool IsTopmost(void* window);

}  // namespace platform::win32
