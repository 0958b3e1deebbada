// How the program starts, up to its first window: the one start that main() runs and the tests
// run too.
#pragma once

class QApplication;

namespace main_window {
class Form1;
}

namespace app {

// What must be settled before the QApplication exists: the display platform, and the names that
// tie the windows to the launcher (the window class on X11, the application id on Wayland).
void BeforeApplication();

// Chooses the script from the user's language (the core's rule, as for the web page: Traditional
// for Taiwan, Hong Kong, Macau and zh-Hant), sets the faces and loads Qt's and the windows'
// texts in it, and shows the main window, which deletes itself once closed.
main_window::Form1& ShowMainWindow(QApplication& application);

}  // namespace app
