#include "ui/platform/window_stacking.h"

#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WIN
#include "ui/platform/win32/set_window_pos.h"
#endif

namespace platform {

#ifdef Q_OS_WIN

void SetWindowPos(QWidget& window, InsertAfter insert_after) {
  win32::SetWindowPos(reinterpret_cast<void*>(window.winId()), static_cast<int>(insert_after));
}

bool IsTopmost(const QWidget& window) {
  return win32::IsTopmost(reinterpret_cast<void*>(window.winId()));
}

#else

void SetWindowPos(QWidget& window, InsertAfter insert_after) {
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, insert_after == InsertAfter::Topmost);
  if (QWindow* native = window.windowHandle(); native && window.isVisible()) {
    // QWidget::setWindowFlags would hide the window; the native window takes the new state
    // (on X11 _NET_WM_STATE_ABOVE) while it stays mapped, and the widget is told afterwards.
    native->setFlags(flags);
    window.overrideWindowFlags(flags);
    if (insert_after == InsertAfter::Bottom) {
      window.lower();
    } else {
      window.raise();
    }
  } else {
    window.setWindowFlags(flags);
  }
}

bool IsTopmost(const QWidget& window) {
  return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

#endif

}  // namespace platform
