#include "ui/platform/display_platform.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform {

void PreferX11WhereOffered() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  // Wayland lets no program keep its window on top; X11 (XWayland included) does, for 顶置.
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY")) {
    return;
  }
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
#endif
}

}  // namespace platform
