// POSIX systems: the languages of messages, in the order gettext reads them.
#include "ui/platform/user_languages.h"

#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

// The locale of messages, in the order setlocale(LC_MESSAGES, "") reads it.
std::string_view MessagesLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
}

}  // namespace

std::vector<std::string> UserLanguages() {
  const std::string_view locale = MessagesLocale();
  std::vector<std::string> languages;
  // gettext ignores LANGUAGE under the C locale, which asks for the program's own texts.
  const char* list = std::getenv("LANGUAGE");
  const bool plain = locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
  if (list && !plain) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      if (colon != 0) languages.emplace_back(rest.substr(0, colon));
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  if (!locale.empty()) languages.emplace_back(locale);
  return languages;
}

}  // namespace platform
