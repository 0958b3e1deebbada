// The Windows layer of the z-order against the window system itself: of two windows, the one
// moved into the topmost group stays above the other when that comes to the front, and once
// moved out of the group (as the program does, to the bottom) the other comes above it. The
// order is read from the window system's list of windows (GetWindow), not from the style bit
// the move sets. Run under Wine by stacking_check.sh; prints each step, and exits 1 on a failed
// one.
#include <windows.h>

#include <cstdio>

#include "ui/platform/win32/set_window_pos.h"

namespace {

constexpr int kTopmost = -1;    // HWND_TOPMOST
constexpr int kNoTopmost = -2;  // HWND_NOTOPMOST
constexpr int kBottom = 1;      // HWND_BOTTOM

HWND MakeWindow(const wchar_t* title) {
  HWND window = CreateWindowExW(0, L"STATIC", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  UpdateWindow(window);
  return window;
}

// Lets the window system and the window manager answer what was asked so far.
void Settle() {
  const DWORD end = GetTickCount() + 500;
  while (GetTickCount() < end) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(20);
  }
}

// Whether `upper` comes before `lower` in the z-order of top-level windows, top first.
bool IsAbove(HWND upper, HWND lower) {
  for (HWND below = GetWindow(upper, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT)) {
    if (below == lower) return true;
  }
  return false;
}

bool Holds(bool condition, const char* step) {
  std::printf("%s: %s\n", condition ? "ok" : "FAIL", step);
  return condition;
}

}  // namespace

int main() {
  HWND pinned = MakeWindow(L"pinned");
  HWND other = MakeWindow(L"other");
  if (!Holds(pinned && other, "two windows created")) return 1;
  Settle();

  platform::win32::SetWindowPos(pinned, kTopmost);
  ::SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
  SetForegroundWindow(other);
  Settle();
  bool held =
      Holds(platform::win32::IsTopmost(pinned), "the pinned window is in the topmost group");
  held &= Holds(IsAbove(pinned, other), "it stays above the other window brought to the front");

  // As the program leaves the group. Wine leaves the window where HWND_NOTOPMOST put it, above
  // the other one, so what is checked of "to the bottom" is that the window left the group.
  platform::win32::SetWindowPos(pinned, kNoTopmost);
  platform::win32::SetWindowPos(pinned, kBottom);
  ::SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
  SetForegroundWindow(other);
  Settle();
  held &= Holds(!platform::win32::IsTopmost(pinned), "unpinned, it has left the topmost group");
  held &= Holds(IsAbove(other, pinned), "and the other window brought to the front is above it");

  DestroyWindow(other);
  DestroyWindow(pinned);
  return held ? 0 : 1;
}
