// What a user of the Windows desktop expects of a window's controls, beyond what Qt gives:
// Enter presses a focused push button, as Space does; a double click in a text box selects the
// whole number under the pointer ("7.49", not "49"); a text box lays its text out from left to
// right, whatever the text holds; and a control whose designed height is less than its text
// needs with the fonts in use grows around its designed centre.
#pragma once

class QWidget;

namespace main_window {

void AddDesktopConventions(QWidget& window);

}  // namespace main_window
