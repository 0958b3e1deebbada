/*
 * Checks the four summary sentences character by character, and the shortening of long field texts
 * for display. The sentence tests fill in-memory fields by hand, run no calculation first, and
 * compare what a summary function builds from them. The shortening test works on single texts
 * first and then on a whole set of fields. All lengths are in UTF-16 code units, so a character
 * outside the Basic Multilingual Plane counts as two.
 */
#include "core/summary.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

using Summary = std::u16string (*)(const CalculatorFields&);

struct SummaryCase {
  const char* name;
  // The pointer's type selects the overload that takes the fields alone, without a script.
  Summary summary;
  // Only the fields that matter to the case are set; one left out reads as empty text and leaves
  // its slot in the sentence empty.
  InMemoryFields fields;
  std::u16string_view expected;
};

// The sentences are compared as written, and their special characters are pinned separately:
// U+0020 vs U+3000 and the ASCII colon are easily confused by eye.
TEST(Summary, JoinsPiecesAndFieldTextsExactly) {
  // A summary quotes the fields as they stand and neither parses nor recalculates. An input of
  // "10元" therefore gives "10元元", the second 元 being the sentence's own, and a result is still
  // quoted when the input it came from is empty.
  const SummaryCase cases[] = {
      {"discount defaults",
       DiscountSummary,
       {{Field::Text1, u"10"}, {Field::Text2, u"5"}, {Field::Text3, u"5"}, {Field::Label8, u"5"}},
       u"根据您输入的\u0020原价\u003A10元\u0020现价\u003A5元\u3000得出折扣为\u003A\u00205折\u3000"
       u"\u3010折扣实际钱数\u003A5元\u3011"},
      {"original price defaults",
       OriginalPriceSummary,
       {{Field::Text4, u"10"},
        {Field::Text5, u"5"},
        {Field::Text6, u"20"},
        {Field::Label15, u"10"}},
       u"根据您输入的\u0020现价\u003A10元\u0020折扣\u003A5折\u3000\u3010折扣实际钱数\u003A10元"
       u"\u3011\u3000得出现原价为\u003A\u002020元"},
      {"current price defaults",
       CurrentPriceSummary,
       {{Field::Text7, u"10"}, {Field::Text8, u"5"}, {Field::Text9, u"5"}, {Field::Label22, u"5"}},
       u"根据您输入的\u0020原价\u003A10元\u0020折扣\u003A5折\u3000\u3010折扣实际钱数\u003A5元"
       u"\u3011\u3000得出现价为\u003A\u00205元"},
      {"profit defaults",
       ProfitSummary,
       {{Field::Text10, u"10"}, {Field::Text11, u"20"}, {Field::Text12, u"10"}},
       u"根据您输入的\u0020成本价\u003A10元\u0020销售价\u003A20元\u3000得出利润为\u003A\u002010元"},
      {"empty inputs give empty slots",
       ProfitSummary,
       {{Field::Text12, u"0"}},
       u"根据您输入的 成本价:元 销售价:元　得出利润为: 0元"},
      {"inputs quoted as typed",
       DiscountSummary,
       {{Field::Text1, u"10元"}, {Field::Text2, u"8"}, {Field::Text3, u"8"}, {Field::Label8, u"2"}},
       u"根据您输入的 原价:10元元 现价:8元　得出折扣为: 8折　【折扣实际钱数:2元】"},
      {"stale result after a failed step",
       DiscountSummary,
       {{Field::Text2, u"5"}, {Field::Text3, u"8.33"}, {Field::Label8, u"-5"}},
       u"根据您输入的 原价:元 现价:5元　得出折扣为: 8.33折　【折扣实际钱数:-5元】"},
      {"nothing escaped",
       CurrentPriceSummary,
       {{Field::Text7, u" 1\n0 "}, {Field::Text8, u"%s{}\\"}},
       u"根据您输入的 原价: 1\n0 元 折扣:%s{}\\折　【折扣实际钱数:元】　得出现价为: 元"},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.summary(c.fields), c.expected);
  }
}

// Guards against a character added or lost where the eye would miss it. The discount sentence has
// 36 fixed units and 5 digits from its fields (10, 5, 5, 5), hence 41; the original price sentence
// has 37 and 7, hence 44.
TEST(Summary, DefaultSentencesHaveTheirLengths) {
  const InMemoryFields defaults{
      {Field::Text1, u"10"},  {Field::Text2, u"5"},    {Field::Text3, u"5"},
      {Field::Label8, u"5"},  {Field::Text4, u"10"},   {Field::Text5, u"5"},
      {Field::Text6, u"20"},  {Field::Label15, u"10"}, {Field::Text7, u"10"},
      {Field::Text8, u"5"},   {Field::Text9, u"5"},    {Field::Label22, u"5"},
      {Field::Text10, u"10"}, {Field::Text11, u"20"},  {Field::Text12, u"10"}};
  EXPECT_EQ(DiscountSummary(defaults).size(), 41u);
  EXPECT_EQ(OriginalPriceSummary(defaults).size(), 44u);
  EXPECT_EQ(CurrentPriceSummary(defaults).size(), 41u);
  EXPECT_EQ(ProfitSummary(defaults).size(), 33u);
  // The colons must be ASCII; the full-width colon looks much the same and would leave the length
  // unchanged.
  EXPECT_EQ(DiscountSummary(defaults).find(u'\uFF1A'), std::u16string::npos);
}

struct ShortenCase {
  const char* name;
  // Owned strings, not views, since most of the cases are joined at run time and a view would
  // outlive its text.
  std::u16string text;
  std::u16string shown;
};

TEST(Summary, ShortensLongFieldTextsInTheMiddle) {
  // The limit itself is still shown whole. One unit more, 49, is cut to 23 units, the ellipsis and
  // the last 24, which makes 48 again.
  const std::u16string longest(kLongestShownField, u'9');
  // One character but two code units, a surrogate pair, so a cut can fall inside it.
  const std::u16string emoji = u"\U0001F600";
  // A pair on a cut is dropped whole, so the result may be shorter than the limit: 22 + 1 + 24 =
  // 47 at the head's cut, 23 + 1 + 23 = 47 at the tail's, and 22 + 1 + 23 = 46 when both cuts meet
  // a pair.
  const ShortenCase cases[] = {
      {"short", u"12.5", u"12.5"},
      {"longest shown whole", longest, longest},
      {"one more", longest + u"8",
       std::u16string(23, u'9') + u"\u2026" + std::u16string(23, u'9') + u"8"},
      // A surrogate pair where the text is cut is never split: it goes with the middle.
      {"pair at the head's cut", std::u16string(22, u'1') + emoji + std::u16string(40, u'2'),
       std::u16string(22, u'1') + u"\u2026" + std::u16string(24, u'2')},
      {"pair at the tail's cut", std::u16string(40, u'1') + emoji + std::u16string(23, u'2'),
       std::u16string(23, u'1') + u"\u2026" + std::u16string(23, u'2')},
      // The first and the last pair (U+D800 U+DC00, U+DBFF U+DFFF) at both cuts.
      {"first pair at both cuts",
       std::u16string(22, u'1') + u"\U00010000" + std::u16string(16, u'x') + u"\U00010000" +
           std::u16string(23, u'2'),
       std::u16string(22, u'1') + u"\u2026" + std::u16string(23, u'2')},
      {"last pair at both cuts",
       std::u16string(22, u'1') + u"\U0010FFFF" + std::u16string(16, u'x') + u"\U0010FFFF" +
           std::u16string(23, u'2'),
       std::u16string(22, u'1') + u"\u2026" + std::u16string(23, u'2')},
  };
  for (const ShortenCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShortenedForDisplay(c.text), c.shown);
  }
  // Every field at once, as the summary box quotes them.
  const InMemoryFields shown =
      ShortenedForDisplay(InMemoryFields{{Field::Text1, longest + u"8"}, {Field::Text12, u"7"}});
  EXPECT_EQ(shown.Read(Field::Text1).size(), std::size_t(kLongestShownField));
  EXPECT_EQ(shown.Read(Field::Text12), u"7");
  // A field that was never set stays empty and gains no ellipsis.
  EXPECT_EQ(shown.Read(Field::Text2), u"");
}

}  // namespace
}  // namespace core
