#include "core/texts.h"

#include <array>

namespace core {
namespace {

// U+3000 IDEOGRAPHIC SPACE and the lenticular brackets U+3010/U+3011 are written as escapes so
// that they cannot be mistaken for their ASCII look-alikes.
constexpr std::array<ScriptedText, kTextCount> kTexts = {{
    // Text::kBasedOnOriginalPrice
    {u"根据您输入的 原价:", u"根據您輸入的 原價:", u"根據您輸入的 原價:"},
    // Text::kBasedOnCurrentPrice
    {u"根据您输入的 现价:", u"根據您輸入的 現價:", u"根據您輸入的 現價:"},
    // Text::kBasedOnCostPrice
    {u"根据您输入的 成本价:", u"根據您輸入的 成本價:", u"根據您輸入的 成本價:"},
    // Text::kYuanCurrentPrice
    {u"元 现价:", u"元 現價:", u"元 現價:"},
    // Text::kYuanDiscount
    {u"元 折扣:", u"元 折扣:", u"元 折扣:"},
    // Text::kYuanSellingPrice
    {u"元 销售价:", u"元 銷售價:", u"元 銷售價:"},
    // Text::kYuanDiscountIs
    {u"元\u3000得出折扣为: ", u"元\u3000得出折扣為: ", u"元\u3000得出折扣為: "},
    // Text::kYuanProfitIs
    {u"元\u3000得出利润为: ", u"元\u3000得出利潤為: ", u"元\u3000得出利潤為: "},
    // Text::kZheSaving
    {u"折\u3000\u3010折扣实际钱数:", u"折\u3000\u3010折扣實際金額:",
     u"折\u3000\u3010折扣實際金額:"},
    // Text::kYuanClose
    {u"元\u3011", u"元\u3011", u"元\u3011"},
    // Text::kYuanCloseOriginalPriceIs
    {u"元\u3011\u3000得出现原价为: ", u"元\u3011\u3000得出現原價為: ",
     u"元\u3011\u3000得出現原價為: "},
    // Text::kYuanCloseCurrentPriceIs
    {u"元\u3011\u3000得出现价为: ", u"元\u3011\u3000得出現價為: ", u"元\u3011\u3000得出現價為: "},
    // Text::kYuan
    {u"元", u"元", u"元"},
}};

}  // namespace

std::span<const ScriptedText, kTextCount> AllTexts() {
  return kTexts;
}

}  // namespace core
