// POSIX systems: the locale of messages, in the order setlocale(LC_MESSAGES, "") reads it.
#include "ui/platform/user_language.h"

#include <cstdlib>

namespace platform {

std::string UserLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
}

}  // namespace platform
