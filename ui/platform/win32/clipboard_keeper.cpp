// Keeps what the user copied after the program ends: an unflushed OLE clipboard dies with it.
#include "ui/platform/clipboard_keeper.h"

#include <ole2.h>
#include <windows.h>

namespace platform {

void KeepClipboard() {
  const HWND owner = GetClipboardOwner();
  if (!owner) return;
  DWORD process = 0;
  GetWindowThreadProcessId(owner, &process);
  if (process == GetCurrentProcessId()) OleFlushClipboard();
}

}  // namespace platform
