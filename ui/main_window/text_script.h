// The script of the windows' texts, faces and summaries, which the program chooses once at start
// from the user's language.
#pragma once

#include "core/script.h"

namespace main_window {

// The script set at start; Simplified until one is set.
core::Script TextScript();

// Sets the script for every window, font and summary made from now on.
void SetTextScript(core::Script script);

}  // namespace main_window
