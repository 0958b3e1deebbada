// Where a window manager stacks the windows (X11, and any platform without code of its own
// here): the stay-on-top flag (on X11 _NET_WM_STATE_ABOVE) keeps a window in the topmost group;
// raising or lowering places it within its group.
#include "ui/platform/z_order.h"

#include <QWidget>

namespace platform {

void MoveInZOrder(QWidget& window, InsertAfter insert_after) {
  if (!window.isVisible()) return;  // the flag takes effect with the first show
  if (insert_after == InsertAfter::Bottom) {
    window.lower();
  } else {
    window.raise();
  }
}

}  // namespace platform
