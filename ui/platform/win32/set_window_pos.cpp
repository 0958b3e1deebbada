/*
 * Reorders a window and reads back its topmost style bit through the raw handle.
 */
#include "ui/platform/win32/set_window_pos.h"

#include <windows.h>

namespace platform::win32 {

// INT_PTR sign-extends -1 to a full 64-bit handle value.
void SetWindowPos(void* window, int insert_after) {
  ::SetWindowPos(static_cast<HWND>(window),
                 reinterpret_cast<HWND>(static_cast<INT_PTR>(insert_after)), 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE);
}

bool IsTopmost(void* window) {
  return (GetWindowLongPtrW(static_cast<HWND>(window), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

}  // namespace platform::win32
