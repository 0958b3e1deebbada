// Links the Windows layer of the z-order into a Windows program: it moves its own console
// window into the topmost group and back. Built by cross_compile.sh; not run here.
#include <windows.h>

#include "ui/platform/win32/set_window_pos.h"

int main() {
  void* window = GetConsoleWindow();
  platform::win32::SetWindowPos(window, -1);
  const bool topmost = platform::win32::IsTopmost(window);
  platform::win32::SetWindowPos(window, -2);
  return topmost ? 0 : 1;
}
