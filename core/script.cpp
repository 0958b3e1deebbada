#include "core/script.h"

#include <string>

namespace core {
namespace {

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

bool IsAlpha(std::string_view subtag) {
  for (char c : subtag) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// The next subtag of `rest` (separated by '-' or, in POSIX names, '_'), taken off its front.
std::string_view NextSubtag(std::string_view& rest) {
  const std::size_t end = rest.find_first_of("-_");
  const std::string_view subtag = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return subtag;
}

}  // namespace

Script ScriptForLanguage(std::string_view language) {
  // A POSIX name's codeset (".UTF-8") and modifier ("@euro") say nothing about the script.
  const std::string lowered = Lowered(language.substr(0, language.find_first_of(".@")));
  std::string_view rest = lowered;
  if (NextSubtag(rest) != "zh") return Script::kSimplified;
  std::string_view subtag = NextSubtag(rest);
  while (subtag.size() == 3 && IsAlpha(subtag)) subtag = NextSubtag(rest);  // zh-yue, zh-cmn
  bool traditional = false;
  if (subtag == "hans") return Script::kSimplified;
  if (subtag == "hant") {
    traditional = true;
    subtag = NextSubtag(rest);
  }
  if (subtag == "hk" || subtag == "mo") return Script::kHongKong;
  if (subtag == "tw") return Script::kTaiwan;
  return traditional ? Script::kTaiwan : Script::kSimplified;
}

}  // namespace core
