#include "core/texts.h"

#include <gtest/gtest.h>

#include <string>

#include "core/summary.h"

namespace core {
namespace {

// Each text's characters outside the CJK ideographs: its spaces, colons and brackets.
std::u16string Punctuation(std::u16string_view text) {
  std::u16string kept;
  for (char16_t c : text) {
    if (c < 0x4E00 || c > 0x9FFF) kept += c;
  }
  return kept;
}

TEST(Texts, EveryTextHasEveryScriptWithTheSamePunctuation) {
  for (const ScriptedText& text : AllTexts()) {
    SCOPED_TRACE(testing::Message() << "text " << (&text - AllTexts().data()));
    EXPECT_FALSE(text.simplified.empty());
    EXPECT_FALSE(text.taiwan.empty());
    EXPECT_FALSE(text.hong_kong.empty());
    EXPECT_EQ(Punctuation(text.taiwan), Punctuation(text.simplified));
    EXPECT_EQ(Punctuation(text.hong_kong), Punctuation(text.simplified));
  }
}

// The core's own texts read alike in Taiwan and Hong Kong (both say 金額 where the Mainland says
// 钱数), so a row whose three columns differ shows that each script reads its own column.
TEST(Texts, EachScriptReadsItsOwnColumn) {
  constexpr ScriptedText kRegional = {u"清除数据", u"清除資料", u"清除數據"};
  const struct {
    Script script;
    std::u16string_view expected;
  } cases[] = {
      {Script::kSimplified, u"清除数据"},
      {Script::kTaiwan, u"清除資料"},
      {Script::kHongKong, u"清除數據"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "script " << static_cast<int>(c.script));
    EXPECT_EQ(kRegional.In(c.script), c.expected);
  }
}

struct ScriptedSummaryCase {
  Script script;
  std::u16string (*summary)(const CalculatorFields&, Script);
  std::u16string_view expected;
};

TEST(Texts, SummariesInEachScript) {
  const InMemoryFields defaults{
      {Field::Text1, u"10"},  {Field::Text2, u"5"},    {Field::Text3, u"5"},
      {Field::Label8, u"5"},  {Field::Text4, u"10"},   {Field::Text5, u"5"},
      {Field::Text6, u"20"},  {Field::Label15, u"10"}, {Field::Text7, u"10"},
      {Field::Text8, u"5"},   {Field::Text9, u"5"},    {Field::Label22, u"5"},
      {Field::Text10, u"10"}, {Field::Text11, u"20"},  {Field::Text12, u"10"}};
  const ScriptedSummaryCase cases[] = {
      {Script::kSimplified, DiscountSummary,
       u"根据您输入的 原价:10元 现价:5元\u3000得出折扣为: 5折\u3000\u3010折扣实际钱数:5元\u3011"},
      {Script::kTaiwan, DiscountSummary,
       u"根據您輸入的 原價:10元 現價:5元\u3000得出折扣為: 5折\u3000\u3010折扣實際金額:5元\u3011"},
      {Script::kHongKong, DiscountSummary,
       u"根據您輸入的 原價:10元 現價:5元\u3000得出折扣為: 5折\u3000\u3010折扣實際金額:5元\u3011"},
      {Script::kTaiwan, OriginalPriceSummary,
       u"根據您輸入的 現價:10元 折扣:5折\u3000\u3010折扣實際金額:10元\u3011\u3000得出現原價為: "
       u"20元"},
      {Script::kHongKong, OriginalPriceSummary,
       u"根據您輸入的 現價:10元 折扣:5折\u3000\u3010折扣實際金額:10元\u3011\u3000得出現原價為: "
       u"20元"},
      {Script::kTaiwan, CurrentPriceSummary,
       u"根據您輸入的 原價:10元 折扣:5折\u3000\u3010折扣實際金額:5元\u3011\u3000得出現價為: 5元"},
      {Script::kHongKong, CurrentPriceSummary,
       u"根據您輸入的 原價:10元 折扣:5折\u3000\u3010折扣實際金額:5元\u3011\u3000得出現價為: 5元"},
      {Script::kSimplified, ProfitSummary,
       u"根据您输入的 成本价:10元 销售价:20元\u3000得出利润为: 10元"},
      {Script::kTaiwan, ProfitSummary,
       u"根據您輸入的 成本價:10元 銷售價:20元\u3000得出利潤為: 10元"},
      {Script::kHongKong, ProfitSummary,
       u"根據您輸入的 成本價:10元 銷售價:20元\u3000得出利潤為: 10元"},
  };
  for (const ScriptedSummaryCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "script " << static_cast<int>(c.script) << ", case " << (&c - cases));
    EXPECT_EQ(c.summary(defaults, c.script), c.expected);
  }
}

}  // namespace
}  // namespace core
