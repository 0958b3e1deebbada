// Where nothing can be asked of a window manager: the flags that Qt's platform window was given,
// or, before it exists, the flags it will be created with.
#include <QWidget>
#include <QWindow>

#include "ui/platform/window_stacking.h"

namespace platform {

bool IsTopmost(const QWidget& window) {
  const QWindow* native = window.windowHandle();
  const Qt::WindowFlags flags = native ? native->flags() : window.windowFlags();
  return flags.testFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace platform
