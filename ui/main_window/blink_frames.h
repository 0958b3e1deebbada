// Keeps a blinking text cursor cheap in a text box that holds a long text. Qt measures the whole
// text on every painting of a text box, so a blink in a field holding megabytes (a paste) would
// lay them all out twice a second for as long as the field has the focus. While nothing about a
// long-text box changes but the blink, a painting of the cursor's rectangle alone is served from
// pictures of the box's two blink states, which Qt painted itself into the window's backing
// store; any other painting is Qt's, and it, or any event or change of the box, takes new
// pictures. (A long-text box rendered elsewhere, by QWidget::grab say, shows as on screen.)
#pragma once

class QWidget;

namespace main_window {

// For every text box among the window's children.
void PaintBlinksFromPictures(QWidget& window);

}  // namespace main_window
