// Without clipboard code for the platform: nothing is handed over. Ending at once then loses a
// text that only this program held, as it would for any program of that platform without a
// clipboard manager.
#include "ui/platform/clipboard_keeper.h"

namespace platform {

void KeepClipboard() {}

}  // namespace platform
