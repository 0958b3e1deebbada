/*
 * Picks one of three Chinese scripts for a language name by cutting it into subtags and looking
 * these up in a rule table. ScriptForChinese lowercases the name, reads language, script and
 * region in that order, and returns the texts of the first row that all three fit. The other two
 * functions build on it and turn its empty answer into Simplified, the list form only once no
 * entry has given a script.
 */
#include "core/script.h"

#include <string>

namespace core {
namespace {

// One row of core/script_rule.tsv: "*" fits any subtag, "-" only a missing one.
struct ScriptRuleRow {
  std::string_view language;
  std::string_view script;
  std::string_view region;
  Script texts;
};

// Searched from the top, and the first fitting row wins, so a row with "*" must stand below the
// narrower rows it also covers.
constexpr ScriptRuleRow kScriptRule[] = {
#include "script_rule.inc"
};

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

// True for an empty subtag too, so callers test the size as well; expects lowercased text.
bool IsAlpha(std::string_view subtag) {
  for (char c : subtag) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

bool IsDigits(std::string_view subtag) {
  for (char c : subtag) {
    if (c < '0' || c > '9') return false;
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

bool Fits(std::string_view pattern, std::string_view subtag) {
  if (pattern == "*") return true;
  if (pattern == "-") return subtag.empty();
  return pattern == subtag;
}

}  // namespace

std::optional<Script> ScriptForChinese(std::string_view language) {
  // A POSIX name's codeset (".UTF-8") and modifier ("@euro") say nothing about the script.
  const std::string lowered = Lowered(language.substr(0, language.find_first_of(".@")));
  // The subtags are views into `lowered`, which therefore has to outlive them.
  std::string_view rest = lowered;
  std::string_view primary = NextSubtag(rest);
  if (primary != "zh" && primary != "yue") return std::nullopt;
  std::string_view subtag = NextSubtag(rest);
  // An empty subtag ends the loop. "zh-yue-HK" leaves it with primary "yue" and subtag "hk".
  while (subtag.size() == 3 && IsAlpha(subtag)) {  // zh-yue, zh-cmn
    if (subtag == "yue") primary = subtag;
    subtag = NextSubtag(rest);
  }
  std::string_view script;
  if (subtag.size() == 4 && IsAlpha(subtag)) {
    script = subtag;
    subtag = NextSubtag(rest);
  }
  std::string_view region;
  if ((subtag.size() == 2 && IsAlpha(subtag)) || (subtag.size() == 3 && IsDigits(subtag))) {
    region = subtag;
  }
  for (const ScriptRuleRow& row : kScriptRule) {
    if (Fits(row.language, primary) && Fits(row.script, script) && Fits(row.region, region)) {
      return row.texts;
    }
  }
  return Script::kSimplified;
}

Script ScriptForLanguage(std::string_view language) {
  return ScriptForChinese(language).value_or(Script::kSimplified);
}

Script ScriptForLanguages(std::span<const std::string> languages) {
  for (const std::string& language : languages) {
    if (const std::optional<Script> script = ScriptForChinese(language)) return *script;
  }
  return Script::kSimplified;
}

}  // namespace core
