// Windows: the user's display language, which Windows' own texts follow.
#include "ui/platform/user_language.h"

#include <QLocale>

namespace platform {

std::string UserLanguage() {
  return QLocale::system().uiLanguages().value(0).toStdString();
}

}  // namespace platform
