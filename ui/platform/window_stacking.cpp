#include "ui/platform/window_stacking.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WIN
#include "ui/platform/win32/set_window_pos.h"
#endif

namespace platform {
namespace {

// Keeps Qt's own idea of the window's flags in step with its place in the z-order. Qt applies
// its flags again whenever it shows a window or changes its frame (on Windows with
// SetWindowPos(HWND_NOTOPMOST) when the stay-on-top flag is absent), so a move it does not know
// of would be undone. A shown window keeps its native window: QWidget::setWindowFlags would
// hide it, so the native window takes the new flags and the widget is told afterwards.
void KeepStayOnTopFlag(QWidget& window, bool topmost) {
  Qt::WindowFlags flags = window.windowFlags();
  if (flags.testFlag(Qt::WindowStaysOnTopHint) == topmost) return;
  flags.setFlag(Qt::WindowStaysOnTopHint, topmost);
  if (QWindow* native = window.windowHandle(); native && window.isVisible()) {
    native->setFlags(flags);
    window.overrideWindowFlags(flags);
  } else {
    window.setWindowFlags(flags);
  }
}

#ifdef Q_OS_WIN

void MoveInZOrder(QWidget& window, InsertAfter insert_after) {
  void* handle = reinterpret_cast<void*>(window.winId());
  // HWND_BOTTOM should take a window out of the topmost group too, but not every
  // implementation does (Wine keeps it there): leave the group first, then go to the bottom.
  if (insert_after == InsertAfter::Bottom) {
    win32::SetWindowPos(handle, static_cast<int>(InsertAfter::NoTopmost));
  }
  win32::SetWindowPos(handle, static_cast<int>(insert_after));
}

#else

// The window manager stacks the windows: the stay-on-top flag (on X11 _NET_WM_STATE_ABOVE)
// keeps a window in the topmost group; raising or lowering places it within its group.
void MoveInZOrder(QWidget& window, InsertAfter insert_after) {
  if (!window.isVisible()) return;  // the flag takes effect with the first show
  if (insert_after == InsertAfter::Bottom) {
    window.lower();
  } else {
    window.raise();
  }
}

#endif

}  // namespace

bool PlatformCanStackWindows(QStringView platform_name) {
  return platform_name == u"windows" || platform_name == u"xcb" || platform_name == u"offscreen";
}

bool CanSetWindowPos() {
  return PlatformCanStackWindows(QGuiApplication::platformName());
}

void SetWindowPos(QWidget& window, InsertAfter insert_after) {
  if (!CanSetWindowPos()) return;
  KeepStayOnTopFlag(window, insert_after == InsertAfter::Topmost);
  MoveInZOrder(window, insert_after);
}

#ifdef Q_OS_WIN

bool IsTopmost(const QWidget& window) {
  return win32::IsTopmost(reinterpret_cast<void*>(window.winId()));
}

#else

bool IsTopmost(const QWidget& window) {
  return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

#endif

}  // namespace platform
