// Windows: the user's display languages, which Windows' own texts follow, most preferred first.
#include "ui/platform/user_languages.h"

#include <QLocale>

namespace platform {

std::vector<std::string> UserLanguages() {
  std::vector<std::string> languages;
  for (const QString& language : QLocale::system().uiLanguages()) {
    languages.push_back(language.toStdString());
  }
  return languages;
}

}  // namespace platform
