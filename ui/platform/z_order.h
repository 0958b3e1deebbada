// The part of moving a window in the z-order that differs between platforms; one file per
// platform defines it (win32/, or plain/ where a window manager stacks the windows).
#pragma once

#include "ui/platform/window_stacking.h"

namespace platform {

// Moves the window to `insert_after`; its stay-on-top flag already says whether it is topmost.
void MoveInZOrder(QWidget& window, InsertAfter insert_after);

}  // namespace platform
