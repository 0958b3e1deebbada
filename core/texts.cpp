#include "core/texts.h"

#include <array>

namespace core {
namespace {

// U+3000 IDEOGRAPHIC SPACE, the full-width colon U+FF1A and the lenticular brackets U+3010/U+3011
// are written as escapes so that they cannot be mistaken for their ASCII look-alikes. Taiwan and
// Hong Kong write a full-width colon with no space after it, and a full-width space between
// clauses; the Simplified texts keep the ASCII ones as designed.
constexpr std::array<ScriptedText, kTextCount> kTexts = {{
    // Text::kBasedOnOriginalPrice
    {u"根据您输入的 原价:", u"根據您輸入的\u3000原價\uFF1A",
     u"根據您輸入的\u3000原價\uFF1A"},
    // Text::kBasedOnCurrentPrice
    {u"根据您输入的 现价:", u"根據您輸入的\u3000現價\uFF1A",
     u"根據您輸入的\u3000現價\uFF1A"},
    // Text::kBasedOnCostPrice
    {u"根据您输入的 成本价:", u"根據您輸入的\u3000成本價\uFF1A",
     u"根據您輸入的\u3000成本價\uFF1A"},
    // Text::kYuanCurrentPrice
    {u"元 现价:", u"元\u3000現價\uFF1A",
     u"元\u3000現價\uFF1A"},
    // Text::kYuanDiscount
    {u"元 折扣:", u"元\u3000折扣\uFF1A",
     u"元\u3000折扣\uFF1A"},
    // Text::kYuanSellingPrice
    {u"元 销售价:", u"元\u3000銷售價\uFF1A",
     u"元\u3000銷售價\uFF1A"},
    // Text::kYuanDiscountIs
    {u"元\u3000得出折扣为: ", u"元\u3000得出折扣為\uFF1A",
     u"元\u3000得出折扣為\uFF1A"},
    // Text::kYuanProfitIs
    {u"元\u3000得出利润为: ", u"元\u3000得出利潤為\uFF1A",
     u"元\u3000得出利潤為\uFF1A"},
    // Text::kZheSaving
    {u"折\u3000\u3010折扣实际钱数:", u"折\u3000\u3010折扣實際金額\uFF1A",
     u"折\u3000\u3010折扣實際金額\uFF1A"},
    // Text::kYuanClose
    {u"元\u3011", u"元\u3011",
     u"元\u3011"},
    // Text::kYuanCloseOriginalPriceIs
    {u"元\u3011\u3000得出现原价为: ", u"元\u3011\u3000得出原價為\uFF1A",
     u"元\u3011\u3000得出原價為\uFF1A"},
    // Text::kYuanCloseCurrentPriceIs
    {u"元\u3011\u3000得出现价为: ", u"元\u3011\u3000得出現價為\uFF1A",
     u"元\u3011\u3000得出現價為\uFF1A"},
    // Text::kYuan
    {u"元", u"元",
     u"元"},
}};

}  // namespace

std::span<const ScriptedText, kTextCount> AllTexts() {
  return kTexts;
}

}  // namespace core
