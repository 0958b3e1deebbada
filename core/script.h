// The script in which the program writes its Chinese texts, chosen from the reader's languages.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace core {

enum class Script { kSimplified, kTaiwan, kHongKong };

// The script for a Chinese language, a POSIX locale name ("zh_TW.UTF-8", "zh_HK@stroke") or a
// BCP 47 tag ("zh-TW", "zh-Hant-HK", "yue-HK"), compared case-insensitively, by the rows of
// core/script_rule.tsv: Taiwan's Traditional for zh-TW and for zh-Hant with no region or another
// region than Hong Kong's or Macau's, Hong Kong's for zh-HK and zh-MO (with or without Hant) and
// for Cantonese with no region, Simplified for every other Chinese language (zh-CN, zh-SG,
// zh-Hans-TW); nothing for a language that is not Chinese (C, en, "").
std::optional<Script> ScriptForChinese(std::string_view language);

// The script for one language: its own if it is Chinese, else Simplified.
Script ScriptForLanguage(std::string_view language);

// The script for the reader's languages, most preferred first: the first Chinese one decides; a
// list without one keeps the Simplified texts.
Script ScriptForLanguages(std::span<const std::string> languages);

}  // namespace core
