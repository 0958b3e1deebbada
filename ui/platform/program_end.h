#pragma once

namespace platform {

// Ends the process at once from inside an event handler, with exit status 0: no further window
// event is raised, no destructor and no exit handler runs, nothing after the call executes.
// Only what the user copied is handed to the desktop first (KeepClipboard).
// Every allocation is still referenced from the live stack when the process ends, so leak
// checkers find nothing lost, and LeakSanitizer's exit-time check does not run at all.
[[noreturn]] void EndProgramAtOnce();

}  // namespace platform
