// The design's fixed colours in form1.ui, red for the results and their captions and blue for the
// contact line, on the window's palette: on a dark one (KDE's Breeze Dark, a dark Fusion palette)
// they would fall below 4.5:1 against its ground, so there each is lightened to one that keeps it.
#pragma once

class QWidget;

namespace main_window {

// Sets the colours for `window`'s palette now and again whenever it changes; the window owns
// what watches it.
void KeepDesignColoursLegible(QWidget* window);

}  // namespace main_window
