/*
 * Checks the choice of script against a table read at run time, then against a few fixed names.
 * ReadCases turns each table line into a language list and an expected name, and Name puts the
 * function's answer into the same wording, so that the two compare as text.
 */
#include "core/script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace core {
namespace {

// The rows of script_cases.tsv: the reader's languages, and the script they get.
struct ScriptCase {
  std::vector<std::string> languages;
  std::string expected;
};

std::vector<ScriptCase> ReadCases() {
  std::ifstream file(SHOP_SCRIPT_CASES);
  std::vector<ScriptCase> cases;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    ScriptCase c{{}, line.substr(tab + 1)};
    std::string_view languages = std::string_view(line).substr(0, tab);
    while (!languages.empty()) {  // separated by spaces
      const std::size_t space = languages.find(' ');
      // Leading or doubled spaces give an empty piece, which is skipped.
      if (space != 0) c.languages.emplace_back(languages.substr(0, space));
      languages = space == std::string_view::npos ? std::string_view() : languages.substr(space + 1);
    }
    cases.push_back(std::move(c));
  }
  return cases;
}

std::string_view Name(Script script) {
  switch (script) {
    case Script::kTaiwan:
      return "taiwan";
    case Script::kHongKong:
      return "hong_kong";
    case Script::kSimplified:
      break;
  }
  return "simplified";
}

TEST(ScriptForLanguages, FollowsTheFirstChineseLanguageOfTheTable) {
  const std::vector<ScriptCase> cases = ReadCases();
  // Without this, a table that failed to open would give no cases and the loop below would pass.
  ASSERT_GT(cases.size(), 60u) << SHOP_SCRIPT_CASES;
  for (const ScriptCase& c : cases) {
    std::string shown;
    for (const std::string& language : c.languages) shown += "'" + language + "' ";
    SCOPED_TRACE(shown);
    EXPECT_EQ(Name(ScriptForLanguages(c.languages)), c.expected);
    if (c.languages.size() == 1) {
      EXPECT_EQ(Name(ScriptForLanguage(c.languages[0])), c.expected);
    }
  }
}

TEST(ScriptForLanguage, ReadsNoFurtherThanAnEmbeddedNul) {
  // The explicit length keeps the NUL in the view. NUL is no separator, so the primary subtag is
  // all five characters, not "zh", and the fallback applies.
  EXPECT_EQ(ScriptForLanguage(std::string_view("zh\0TW", 5)), Script::kSimplified);
  EXPECT_EQ(ScriptForChinese(std::string_view("zh\0TW", 5)), std::nullopt);
  EXPECT_EQ(ScriptForChinese("en-TW"), std::nullopt);
  EXPECT_EQ(ScriptForChinese("zh-CN"), Script::kSimplified);
}

}  // namespace
}  // namespace core
