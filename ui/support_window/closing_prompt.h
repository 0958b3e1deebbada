#pragma once

class QWidget;

namespace support_window {

enum class ClosingAnswer { Yes, No };

// Asks, in a modal box titled "确认..." with the exclamation icon, whether to quit or to close
// only the support window. Its buttons read 是 (objectName "yes") and 否 ("no"); 否 is the
// default and has the focus, so Enter answers No. There is no way out without an answer: the box
// has no close button, and Escape and close requests do nothing.
ClosingAnswer AskClosingPrompt(QWidget* parent);

}  // namespace support_window
