#pragma once

namespace platform {

// Before the process ends at once, hands what the user copied to the desktop, as a normal end
// would: within a short time limit, and running no handler of the program's windows.
void KeepClipboard();

}  // namespace platform
