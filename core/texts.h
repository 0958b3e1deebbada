// Every Chinese text that the core writes, in one table with a column per script, built from
// translations/texts.tsv, where each Traditional text is OpenCC's conversion (s2twp for Taiwan,
// s2hk for Hong Kong) as the region writes it, or gives the reason it is not.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "core/script.h"

namespace core {

// The literal pieces of the summary sentences (core/summary.h): Text::kName for each row of
// translations/texts.tsv used as summary:kName, and kTextCount, written by the build.
#include "core_texts_enum.inc"

struct ScriptedText {
  std::u16string_view simplified;
  std::u16string_view taiwan;
  std::u16string_view hong_kong;

  constexpr std::u16string_view In(Script script) const {
    switch (script) {
      case Script::kTaiwan:
        return taiwan;
      case Script::kHongKong:
        return hong_kong;
      case Script::kSimplified:
        break;
    }
    return simplified;
  }
};

// The table, in Text order.
std::span<const ScriptedText, kTextCount> AllTexts();

inline std::u16string_view TextIn(Text text, Script script) {
  return AllTexts()[static_cast<std::size_t>(text)].In(script);
}

}  // namespace core
