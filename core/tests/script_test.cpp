/*
 * Checks which of three scripts a language name leads to. One table pairs names, both POSIX locale
 * names and BCP 47 tags, with the expected script, and one loop passes each to ScriptForLanguage.
 * The cases share no state, and a mismatch is reported without ending the loop.
 */
#include "core/script.h"

#include <gtest/gtest.h>

#include <string_view>

namespace core {
namespace {

struct ScriptCase {
  // A view with its own length, because one case holds a NUL: taken from a plain literal, it would
  // end after "zh".
  std::string_view language;
  Script expected;
};

// Hans outranks the region, so zh-Hans-TW is Simplified. Hant leaves the choice to the region:
// zh-Hant-HK is Hong Kong's, while zh-Hant-US falls back to Taiwan's. Subtags count only whole, so
// zh-TWN and zhx-TW are Simplified.
TEST(ScriptForLanguage, FollowsRegionAndScriptSubtags) {
  const ScriptCase cases[] = {
      // POSIX locale names, with codeset and modifier
      {"zh_TW", Script::kTaiwan},
      {"zh_TW.UTF-8", Script::kTaiwan},
      {"zh_TW.Big5", Script::kTaiwan},
      {"zh_TW@euro", Script::kTaiwan},
      {"zh_HK", Script::kHongKong},
      {"zh_HK.UTF-8", Script::kHongKong},
      {"zh_MO", Script::kHongKong},
      {"zh_MO.UTF-8@stroke", Script::kHongKong},
      {"zh_CN.UTF-8", Script::kSimplified},
      {"zh_SG", Script::kSimplified},
      {"zh", Script::kSimplified},
      // BCP 47 tags, any case
      {"zh-TW", Script::kTaiwan},
      {"zh-tw", Script::kTaiwan},
      {"ZH-TW", Script::kTaiwan},
      {"zh-Hant", Script::kTaiwan},
      {"zh-Hant-TW", Script::kTaiwan},
      {"zh-hant-tw", Script::kTaiwan},
      {"zh-Hant-US", Script::kTaiwan},
      {"zh-HK", Script::kHongKong},
      {"zh-MO", Script::kHongKong},
      {"zh-Hant-HK", Script::kHongKong},
      {"zh-Hant-MO", Script::kHongKong},
      {"zh-HANT-hk", Script::kHongKong},
      {"zh-yue-HK", Script::kHongKong},
      {"zh-cmn-Hant-TW", Script::kTaiwan},
      {"zh-TW-u-nu-hanidec", Script::kTaiwan},
      {"zh-CN", Script::kSimplified},
      {"zh-SG", Script::kSimplified},
      {"zh-Hans", Script::kSimplified},
      {"zh-Hans-CN", Script::kSimplified},
      {"zh-Hans-TW", Script::kSimplified},
      {"zh-Hans-HK", Script::kSimplified},
      // Other languages and garbage
      {"C", Script::kSimplified},
      {"POSIX", Script::kSimplified},
      {"C.UTF-8", Script::kSimplified},
      {"en_US.UTF-8", Script::kSimplified},
      {"en-TW", Script::kSimplified},
      {"ja_JP", Script::kSimplified},
      {"", Script::kSimplified},
      {"zh-", Script::kSimplified},
      {"zhtw", Script::kSimplified},
      {"zhx-TW", Script::kSimplified},
      {"tw", Script::kSimplified},
      {"zh-TWN", Script::kSimplified},
      {"-zh-TW", Script::kSimplified},
      {std::string_view("zh\0TW", 5), Script::kSimplified},
  };
  for (const ScriptCase& c : cases) {
    // The copy takes the view's length, so the trace keeps what follows the NUL.
    SCOPED_TRACE(std::string(c.language));
    EXPECT_EQ(ScriptForLanguage(c.language), c.expected);
  }
}

}  // namespace
}  // namespace core
