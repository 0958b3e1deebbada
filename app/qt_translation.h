#pragma once

#include "core/script.h"

class QCoreApplication;

namespace app {

// Loads Qt's own Chinese texts (context menus of the text boxes, standard buttons) whatever the
// machine's language, since the whole program speaks Chinese: Simplified, or Taiwan's
// Traditional for either Traditional script (Qt has no Hong Kong catalogue). From the program's
// resources where the build embeds them (Windows), else from the installed Qt. Gives whether the
// translation was found.
bool LoadQtChineseTranslation(QCoreApplication& application,
                              core::Script script = core::Script::kSimplified);

// Loads the windows' texts in a Traditional script from the program's resources. Under
// Simplified it loads nothing: the sources' texts are Simplified. Gives whether the windows'
// texts are in `script`.
bool LoadProgramTranslation(QCoreApplication& application, core::Script script);

}  // namespace app
