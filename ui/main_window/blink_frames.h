// Keeps a blinking cursor cheap in a long text: Qt lays out the whole text on every painting.
#pragma once

class QWidget;

namespace main_window {

// For every text box among the window's children.
void PaintBlinksFromPictures(QWidget& window);

}  // namespace main_window
