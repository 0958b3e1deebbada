#include "core/texts.h"

#include <array>

namespace core {
namespace {

// The texts as translations/texts.tsv has them (kNameText for each core::Text), written by the
// build; Taiwan and Hong Kong write a full-width colon with no space after it, and a full-width
// space between clauses, where the Simplified texts keep the ASCII ones as designed.
#include "texts_table.inc"

constexpr std::array<ScriptedText, kTextCount> kTexts = {{
    kBasedOnOriginalPriceText,
    kBasedOnCurrentPriceText,
    kBasedOnCostPriceText,
    kYuanCurrentPriceText,
    kYuanDiscountText,
    kYuanSellingPriceText,
    kYuanDiscountIsText,
    kYuanProfitIsText,
    kZheSavingText,
    kYuanCloseText,
    kYuanCloseOriginalPriceIsText,
    kYuanCloseCurrentPriceIsText,
    kYuanText,
}};

}  // namespace

std::span<const ScriptedText, kTextCount> AllTexts() {
  return kTexts;
}

}  // namespace core
