// Windows: Qt puts copied data on the clipboard as an OLE data object, which lives only as long
// as the process unless it is flushed. Flushing renders it into the clipboard itself.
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
