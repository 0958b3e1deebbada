// Hands nothing over: a text only this program held ends with it, as without a manager.
#include "ui/platform/clipboard_keeper.h"

namespace platform {

void KeepClipboard() {}

}  // namespace platform
