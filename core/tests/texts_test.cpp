/*
 * Checks the text table and the summaries built from it, script by script. One test walks the
 * whole table and derives the punctuation expected of both Traditional columns from the Simplified
 * one, through two helpers that filter and then rewrite it. Another reads a row of its own through
 * the script selector. The last runs the summary functions on fixed field texts and compares whole
 * sentences. No test changes shared state, so their order doesn't matter.
 */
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
    // Both bounds belong to the ideographs dropped, so u"原价:" leaves u":". Digits, Latin letters
    // and full-width forms are kept too, and so take part in the comparison.
    if (c < 0x4E00 || c > 0x9FFF) kept += c;
  }
  return kept;
}

// The Simplified punctuation as Taiwan and Hong Kong write it: a full-width colon with no space
// after it, and a full-width space for an ASCII one.
std::u16string FullWidth(std::u16string_view punctuation) {
  std::u16string written;
  for (std::size_t i = 0; i < punctuation.size(); ++i) {
    if (punctuation[i] == u':') {
      // The inner loop moves i past the ASCII spaces after the colon, so they write nothing: u" :
      // " gives U+3000, then U+FF1A, and ends there.
      written += u'\uFF1A';
      while (i + 1 < punctuation.size() && punctuation[i + 1] == u' ') ++i;
    } else {
      // Brackets and spaces that are already full-width pass through unchanged.
      written += punctuation[i] == u' ' ? u'\u3000' : punctuation[i];
    }
  }
  return written;
}

TEST(Texts, EveryTextHasEveryScriptWithFullWidthTraditionalPunctuation) {
  for (const ScriptedText& text : AllTexts()) {
    // The index comes from the element's address, so the loop must bind by reference; a copy would
    // lie outside the table.
    SCOPED_TRACE(testing::Message() << "text " << (&text - AllTexts().data()));
    // Emptiness needs its own checks: a text of ideographs alone has no punctuation, so an empty
    // column would still match it below.
    EXPECT_FALSE(text.simplified.empty());
    EXPECT_FALSE(text.taiwan.empty());
    EXPECT_FALSE(text.hong_kong.empty());
    EXPECT_EQ(Punctuation(text.taiwan), FullWidth(Punctuation(text.simplified)));
    EXPECT_EQ(Punctuation(text.hong_kong), FullWidth(Punctuation(text.simplified)));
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
  // Results and savings are filled in by hand and agree with the inputs, since nothing here
  // recalculates: 5 out of 10 is 5折 and saves 5, and 20 less 10 is a profit of 10.
  const InMemoryFields defaults{
      {Field::Text1, u"10"},  {Field::Text2, u"5"},    {Field::Text3, u"5"},
      {Field::Label8, u"5"},  {Field::Text4, u"10"},   {Field::Text5, u"5"},
      {Field::Text6, u"20"},  {Field::Label15, u"10"}, {Field::Text7, u"10"},
      {Field::Text8, u"5"},   {Field::Text9, u"5"},    {Field::Label22, u"5"},
      {Field::Text10, u"10"}, {Field::Text11, u"20"},  {Field::Text12, u"10"}};
  // Even the Simplified sentences have U+3000 before 得出; only their other spaces and their colons
  // are ASCII.
  const ScriptedSummaryCase cases[] = {
      {Script::kSimplified, DiscountSummary,
       u"根据您输入的 原价:10元 现价:5元\u3000得出折扣为: 5折\u3000\u3010折扣实际钱数:5元\u3011"},
      {Script::kTaiwan, DiscountSummary,
       u"根據您輸入的\u3000原價\uFF1A10元\u3000現價\uFF1A5元\u3000得出折扣為\uFF1A5折\u3000\u3010"
       u"折扣實際金額\uFF1A5元\u3011"},
      {Script::kHongKong, DiscountSummary,
       u"根據您輸入的\u3000原價\uFF1A10元\u3000現價\uFF1A5元\u3000得出折扣為\uFF1A5折\u3000\u3010"
       u"折扣實際金額\uFF1A5元\u3011"},
      {Script::kTaiwan, OriginalPriceSummary,
       u"根據您輸入的\u3000現價\uFF1A10元\u3000折扣\uFF1A5折\u3000\u3010折扣實際金額\uFF1A10元\u3011"
       u"\u3000得出原價為\uFF1A20元"},
      {Script::kHongKong, OriginalPriceSummary,
       u"根據您輸入的\u3000現價\uFF1A10元\u3000折扣\uFF1A5折\u3000\u3010折扣實際金額\uFF1A10元\u3011"
       u"\u3000得出原價為\uFF1A20元"},
      {Script::kTaiwan, CurrentPriceSummary,
       u"根據您輸入的\u3000原價\uFF1A10元\u3000折扣\uFF1A5折\u3000\u3010折扣實際金額\uFF1A5元\u3011"
       u"\u3000得出現價為\uFF1A5元"},
      {Script::kHongKong, CurrentPriceSummary,
       u"根據您輸入的\u3000原價\uFF1A10元\u3000折扣\uFF1A5折\u3000\u3010折扣實際金額\uFF1A5元\u3011"
       u"\u3000得出現價為\uFF1A5元"},
      {Script::kSimplified, ProfitSummary,
       u"根据您输入的 成本价:10元 销售价:20元\u3000得出利润为: 10元"},
      {Script::kTaiwan, ProfitSummary,
       u"根據您輸入的\u3000成本價\uFF1A10元\u3000銷售價\uFF1A20元\u3000得出利潤為\uFF1A10元"},
      {Script::kHongKong, ProfitSummary,
       u"根據您輸入的\u3000成本價\uFF1A10元\u3000銷售價\uFF1A20元\u3000得出利潤為\uFF1A10元"},
  };
  for (const ScriptedSummaryCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "script " << static_cast<int>(c.script) << ", case " << (&c - cases));
    EXPECT_EQ(c.summary(defaults, c.script), c.expected);
  }
}

}  // namespace
}  // namespace core
