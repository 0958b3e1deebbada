// X11: where an X server is reachable, the program runs on it.
#include "ui/platform/display_platform.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform {

void PreferX11WhereOffered() {
  // Wayland lets no program keep its window on top; X11 (XWayland included) does, for 顶置.
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY")) {
    return;
  }
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
}

}  // namespace platform
