/*
 * Keeps the script in one plain variable without a lock, so both functions belong on one thread.
 */
#include "ui/main_window/text_script.h"

namespace main_window {
namespace {

core::Script text_script = core::Script::kSimplified;

}  // namespace

core::Script TextScript() {
  return text_script;
}

void SetTextScript(core::Script script) {
  text_script = script;
}

}  // namespace main_window
