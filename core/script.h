// The script in which the program writes its Chinese texts, chosen from the reader's language.
#pragma once

#include <string_view>

namespace core {

enum class Script { kSimplified, kTaiwan, kHongKong };

// The script for a POSIX locale name ("zh_TW.UTF-8", "zh_HK@stroke") or a BCP 47 tag ("zh-TW",
// "zh-Hant-HK"), compared case-insensitively: Taiwan's Traditional for zh-TW and for zh-Hant
// with no region or another region than Hong Kong's or Macau's, Hong Kong's for zh-HK and zh-MO
// (with or without Hant), Simplified for everything else (zh-CN, zh-SG, zh-Hans-TW, C, en, "").
Script ScriptForLanguage(std::string_view language);

}  // namespace core
