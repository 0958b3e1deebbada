// Prints the core's text table as UTF-8, one text a line: Simplified, Taiwan's and Hong Kong's,
// separated by tabs, for core/tests/opencc_check.py.
#include <cstdio>
#include <string>
#include <string_view>

#include "core/texts.h"

namespace {

// The table holds no surrogates: every character is within the Basic Multilingual Plane.
std::string Utf8(std::u16string_view text) {
  std::string bytes;
  for (char16_t c : text) {
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else if (c < 0x800) {
      bytes += static_cast<char>(0xC0 | (c >> 6));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      bytes += static_cast<char>(0xE0 | (c >> 12));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return bytes;
}

}  // namespace

int main() {
  for (const core::ScriptedText& text : core::AllTexts()) {
    std::printf("%s\t%s\t%s\n", Utf8(text.simplified).c_str(), Utf8(text.taiwan).c_str(),
                Utf8(text.hong_kong).c_str());
  }
}
