#pragma once

namespace platform {

// Call before the QApplication exists. Where the user has not chosen a Qt platform and an X
// server is reachable (on a Wayland desktop through XWayland), asks Qt for X11 first and for
// Wayland only where X is not there. The user's own QT_QPA_PLATFORM always wins.
void PreferX11WhereOffered();

}  // namespace platform
