#pragma once

class QCoreApplication;

namespace app {

// Loads Qt's own Simplified-Chinese texts (context menus of the text boxes, standard buttons)
// whatever the machine's language, since the whole program speaks Chinese: from the program's
// resources where the build embeds them (Windows), else from the installed Qt. Gives whether
// the translation was found.
bool LoadQtChineseTranslation(QCoreApplication& application);

}  // namespace app
