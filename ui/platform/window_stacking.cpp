#include "ui/platform/window_stacking.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "ui/platform/z_order.h"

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

}  // namespace platform
