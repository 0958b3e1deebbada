// The two fonts of the main window, each naming the first installed face of a list: its named
// face where installed, otherwise a like face (on Linux, where the Windows faces are usually
// absent). Each in the faces of the script set at start (TextScript): Simplified faces, or
// Traditional ones with Taiwan's or Hong Kong's glyph forms (微軟正黑體 and 新細明體 on Windows,
// Noto CJK TC or HK and AR PL UMing TW or HK on Linux).
#pragma once

#include <QFont>

namespace main_window {

// The interface font: 9 pt (12 pixels at 96 dpi), a sans face with Chinese glyphs. The captions
// are laid out for Chinese characters of at most 12 pixels.
QFont InterfaceFont();

// The font of the result fields and the discount tab's saving: "宋体" (SimSun) at 10.5 pt, or
// another Song/Ming face.
QFont ResultFont();

}  // namespace main_window
