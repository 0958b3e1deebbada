// Windows: the window's place in the z-order is set with SetWindowPos on its handle.
#include "ui/platform/win32/set_window_pos.h"
#include "ui/platform/z_order.h"

#include <QWidget>

namespace platform {

void MoveInZOrder(QWidget& window, InsertAfter insert_after) {
  void* handle = reinterpret_cast<void*>(window.winId());
  // HWND_BOTTOM should take a window out of the topmost group too, but not every
  // implementation does (Wine keeps it there): leave the group first, then go to the bottom.
  if (insert_after == InsertAfter::Bottom) {
    win32::SetWindowPos(handle, static_cast<int>(InsertAfter::NoTopmost));
  }
  win32::SetWindowPos(handle, static_cast<int>(insert_after));
}

bool IsTopmost(const QWidget& window) {
  return win32::IsTopmost(reinterpret_cast<void*>(window.winId()));
}

}  // namespace platform
