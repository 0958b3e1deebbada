/*
 * Hands over the clipboard first, because _Exit then skips all cleanup.
 */
#include "ui/platform/program_end.h"

#include <cstdlib>

#include "ui/platform/clipboard_keeper.h"

namespace platform {

void EndProgramAtOnce() {
  KeepClipboard();
  std::_Exit(0);
}

}  // namespace platform
