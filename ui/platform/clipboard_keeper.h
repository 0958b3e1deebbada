#pragma once

namespace platform {

// Before the process ends at once: where the program holds what the user copied, hands it to
// the desktop so that it outlives the program, as a normal end would. On Windows the OLE
// clipboard is flushed; on X11 a running clipboard manager takes the text, within a short time
// limit; with no manager, or on another platform, nothing happens. Runs no handler of the
// program's windows.
void KeepClipboard();

}  // namespace platform
