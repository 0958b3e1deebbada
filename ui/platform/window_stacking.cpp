#include "ui/platform/window_stacking.h"

#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

#ifdef Q_OS_WIN

void SetWindowPos(QWidget& window, InsertAfter insert_after) {
  const HWND after = insert_after == InsertAfter::Topmost     ? HWND_TOPMOST
                     : insert_after == InsertAfter::NoTopmost ? HWND_NOTOPMOST
                                                              : HWND_BOTTOM;
  ::SetWindowPos(reinterpret_cast<HWND>(window.winId()), after, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE);
}

bool IsTopmost(const QWidget& window) {
  const auto style = GetWindowLongPtrW(reinterpret_cast<HWND>(window.winId()), GWL_EXSTYLE);
  return (style & WS_EX_TOPMOST) != 0;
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
