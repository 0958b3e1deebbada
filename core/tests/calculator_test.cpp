/*
 * Checks the recalculation of each calculator tab through tables of field texts before and after
 * one pass, and the guard that isolates a failing step. A table row is loaded into in-memory
 * fields by Fill, run by ExpectOnePass, compared with the expected texts, and then run again to
 * show that the outcome is stable. Separate tests check that a tab writes no foreign field and
 * that a failed step does not stop its successors. Fields are set and read as texts, so parsing,
 * rounding and formatting are exercised along with the arithmetic.
 */
#include "core/calculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace core {
namespace {

using Texts = std::vector<std::pair<Field, std::u16string>>;
using Recalc = void (*)(CalculatorFields&);

// One table row. The name reaches the failure output through SCOPED_TRACE, which is how a failing
// row is told apart from its neighbours in the loop.
struct RecalcCase {
  const char* name;
  Recalc recalc;
  Texts before;  // every other field starts empty
  Texts after;   // the result field and saving caption after one pass
};

// Fields that a row does not list are never written here, which is what the rows about empty
// inputs depend on.
InMemoryFields Fill(const Texts& texts) {
  InMemoryFields fields;
  for (const auto& [field, text] : texts) fields.Write(field, text);
  return fields;
}

// Uses EXPECT checks throughout, so a failing row is reported and the remaining rows of its table
// still run.
void ExpectOnePass(const RecalcCase& c) {
  SCOPED_TRACE(c.name);
  InMemoryFields fields = Fill(c.before);
  c.recalc(fields);
  // Only the fields listed in the row are compared; that the other tabs stay untouched is checked
  // by TouchesOnlyItsOwnTab.
  for (const auto& [field, text] : c.after) {
    EXPECT_EQ(fields.Read(field), text) << FieldName(field);
  }
  // A second pass over the same texts writes the same texts again.
  InMemoryFields again = fields;
  // The second pass starts from texts the first one wrote, so a result that drifts when it is read
  // back and rounded again, or a saving that lags one pass behind its result, shows up here.
  c.recalc(again);
  // All fields are compared this time, inputs included, not just those the row lists.
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    EXPECT_EQ(again.Read(Field(i)), fields.Read(Field(i))) << FieldName(Field(i));
  }
}

// Each line holds one tab: two inputs, then the result, then the saving caption where the tab has
// one.
constexpr auto T1 = Field::Text1, T2 = Field::Text2, T3 = Field::Text3, L8 = Field::Label8;
constexpr auto T4 = Field::Text4, T5 = Field::Text5, T6 = Field::Text6, L15 = Field::Label15;
constexpr auto T7 = Field::Text7, T8 = Field::Text8, T9 = Field::Text9, L22 = Field::Label22;
constexpr auto T10 = Field::Text10, T11 = Field::Text11, T12 = Field::Text12;

// The discount is current price * 10 / original price and the saving is original minus current: 12
// and 10 give 8.33 and 2. The two steps fail independently, so an original price of 0 keeps the
// old discount while the saving is still computed, as 0 - 5 = -5.
TEST(RecalcDiscount, ComputesDiscountAndSaving) {
  // In "typed result reformatted" the division by zero leaves 8.333 in place, yet the text still
  // becomes 8.33, so formatting also applies to a kept result. In the last two rows 1e300 is
  // written as 16 digits plus 285 zeros, 301 digits in all.
  const RecalcCase cases[] = {
      {"defaults", RecalcDiscount, {{T1, u"10"}, {T2, u"5"}}, {{T3, u"5"}, {L8, u"5"}}},
      {"eight tenths", RecalcDiscount, {{T1, u"10"}, {T2, u"8"}}, {{T3, u"8"}, {L8, u"2"}}},
      {"rounded", RecalcDiscount, {{T1, u"12"}, {T2, u"10"}}, {{T3, u"8.33"}, {L8, u"2"}}},
      {"fractions", RecalcDiscount, {{T1, u"100"}, {T2, u"85.5"}}, {{T3, u"8.55"}, {L8, u"14.5"}}},
      {"dearer than original",
       RecalcDiscount,
       {{T1, u"8"}, {T2, u"10"}},
       {{T3, u"12.5"}, {L8, u"-2"}}},
      {"negative price", RecalcDiscount, {{T1, u"-10"}, {T2, u"5"}}, {{T3, u"-5"}, {L8, u"-15"}}},
      {"comma ends the number",
       RecalcDiscount,
       {{T1, u"1,000"}, {T2, u"5"}},
       {{T3, u"50"}, {L8, u"-4"}}},
      {"unit after number", RecalcDiscount, {{T1, u"10元"}, {T2, u"8"}}, {{T3, u"8"}, {L8, u"2"}}},
      {"spaces inside", RecalcDiscount, {{T1, u" 1 0 "}, {T2, u"8"}}, {{T3, u"8"}, {L8, u"2"}}},
      {"exponent", RecalcDiscount, {{T1, u"1e3"}, {T2, u"850"}}, {{T3, u"8.5"}, {L8, u"150"}}},
      {"zero over zero fails", RecalcDiscount, {{T1, u"0"}, {T2, u"0"}}, {{T3, u""}, {L8, u"0"}}},
      {"empty original keeps result",
       RecalcDiscount,
       {{T1, u""}, {T2, u"5"}, {T3, u"8.33"}, {L8, u"2"}},
       {{T3, u"8.33"}, {L8, u"-5"}}},
      {"both empty", RecalcDiscount, {{T3, u"8.33"}, {L8, u"2"}}, {{T3, u"8.33"}, {L8, u"0"}}},
      {"typed result reformatted",
       RecalcDiscount,
       {{T1, u"0"}, {T2, u"5"}, {T3, u"8.333"}},
       {{T3, u"8.33"}, {L8, u"-5"}}},
      {"overflowing input fails both",
       RecalcDiscount,
       {{T1, u"1e400"}, {T2, u"5"}, {T3, u"5"}, {L8, u"5"}},
       {{T3, u"5"}, {L8, u"5"}}},
      {"quotient overflows",
       RecalcDiscount,
       {{T1, u"1e-300"}, {T2, u"1e300"}, {T3, u"x"}},
       {{T3, u"x"}, {L8, u"-1000000000000000" + std::u16string(285, u'0')}}},
      {"underflow is no failure",
       RecalcDiscount,
       {{T1, u"1e300"}, {T2, u"1e-300"}},
       {{T3, u"0"}, {L8, u"1000000000000000" + std::u16string(285, u'0')}}},
  };
  for (const RecalcCase& c : cases) ExpectOnePass(c);
}

TEST(RecalcOriginalPrice, ComputesOriginalPriceAndSavingFromTheShownResult) {
  // A kept result text is parsed like any input: "abc" reads as 0, giving a saving of 0 - 10 =
  // -10, whereas "1e400" is beyond the double range, so the saving step fails too and 7 stays. In
  // "exponent switch in one pass" the result 1e15 must already be in plain digits after the first
  // pass.
  const RecalcCase cases[] = {
      {"defaults", RecalcOriginalPrice, {{T4, u"10"}, {T5, u"5"}}, {{T6, u"20"}, {L15, u"10"}}},
      {"saving of the rounded result",
       RecalcOriginalPrice,
       {{T4, u"10"}, {T5, u"3"}},
       {{T6, u"33.33"}, {L15, u"23.33"}}},
      {"fractions",
       RecalcOriginalPrice,
       {{T4, u"99.9"}, {T5, u"9.9"}},
       {{T6, u"100.91"}, {L15, u"1.01"}}},
      {"no discount", RecalcOriginalPrice, {{T4, u"10"}, {T5, u"10"}}, {{T6, u"10"}, {L15, u"0"}}},
      {"above ten",
       RecalcOriginalPrice,
       {{T4, u"10"}, {T5, u"12"}},
       {{T6, u"8.33"}, {L15, u"-1.67"}}},
      {"whole", RecalcOriginalPrice, {{T4, u"85"}, {T5, u"8.5"}}, {{T6, u"100"}, {L15, u"15"}}},
      {"zero price", RecalcOriginalPrice, {{T4, u"0"}, {T5, u"5"}}, {{T6, u"0"}, {L15, u"0"}}},
      {"exponent switch in one pass",
       RecalcOriginalPrice,
       {{T4, u"1e14"}, {T5, u"1"}},
       {{T6, u"1000000000000000"}, {L15, u"900000000000000"}}},
      {"zero discount keeps old result",
       RecalcOriginalPrice,
       {{T4, u"10"}, {T5, u"0"}, {T6, u"33.33"}, {L15, u"23.33"}},
       {{T6, u"33.33"}, {L15, u"23.33"}}},
      {"zero over zero",
       RecalcOriginalPrice,
       {{T4, u"0"}, {T5, u"0"}, {T6, u"33.33"}, {L15, u"23.33"}},
       {{T6, u"33.33"}, {L15, u"33.33"}}},
      {"empty discount", RecalcOriginalPrice, {{T4, u"10"}, {T5, u""}}, {{T6, u""}, {L15, u"-10"}}},
      {"typed text kept",
       RecalcOriginalPrice,
       {{T4, u"10"}, {T5, u"0"}, {T6, u"abc"}},
       {{T6, u"abc"}, {L15, u"-10"}}},
      {"typed text replaced",
       RecalcOriginalPrice,
       {{T4, u"10"}, {T5, u"5"}, {T6, u"abc"}},
       {{T6, u"20"}, {L15, u"10"}}},
      {"typed overflowing result",
       RecalcOriginalPrice,
       {{T4, u"10"}, {T5, u"0"}, {T6, u"1e400"}, {L15, u"7"}},
       {{T6, u"1e400"}, {L15, u"7"}}},
  };
  for (const RecalcCase& c : cases) ExpectOnePass(c);
}

// The result is original price * discount / 10, and the saving is the original price minus the
// rounded result. The half cases tell this from using the unrounded value: 0.25 at 5 gives 0.125,
// shown as 0.12, and a saving of 0.13, where 0.25 - 0.125 would have been shown as 0.12.
TEST(RecalcCurrentPrice, ComputesCurrentPriceAndSavingFromTheShownResult) {
  // In "product overflows" 1e308 * 15 leaves the double range before the division by 10, although
  // 1.5e308 itself would fit. The result therefore keeps "1", and the saving 1e308 - 1 rounds to
  // 1e308, written with 309 digits.
  const RecalcCase cases[] = {
      {"defaults", RecalcCurrentPrice, {{T7, u"10"}, {T8, u"5"}}, {{T9, u"5"}, {L22, u"5"}}},
      {"fractions",
       RecalcCurrentPrice,
       {{T7, u"99"}, {T8, u"8.5"}},
       {{T9, u"84.15"}, {L22, u"14.85"}}},
      {"whole", RecalcCurrentPrice, {{T7, u"128"}, {T8, u"7.5"}}, {{T9, u"96"}, {L22, u"32"}}},
      {"exact half to even down",
       RecalcCurrentPrice,
       {{T7, u"0.25"}, {T8, u"5"}},
       {{T9, u"0.12"}, {L22, u"0.13"}}},
      {"exact half to even up",
       RecalcCurrentPrice,
       {{T7, u"0.75"}, {T8, u"5"}},
       {{T9, u"0.38"}, {L22, u"0.37"}}},
      {"above ten", RecalcCurrentPrice, {{T7, u"10"}, {T8, u"12"}}, {{T9, u"12"}, {L22, u"-2"}}},
      {"empty discount", RecalcCurrentPrice, {{T7, u"10"}, {T8, u""}}, {{T9, u"0"}, {L22, u"10"}}},
      {"empty price", RecalcCurrentPrice, {{T7, u""}, {T8, u"5"}}, {{T9, u"0"}, {L22, u"0"}}},
      // Not exact halves: the binary value of 10.05 * 5 / 10 lies above 5.025, that of
      // 1.15 * 5 / 10 below 0.575.
      {"inexact half above",
       RecalcCurrentPrice,
       {{T7, u"10.05"}, {T8, u"5"}},
       {{T9, u"5.03"}, {L22, u"5.02"}}},
      {"inexact half below",
       RecalcCurrentPrice,
       {{T7, u"1.15"}, {T8, u"5"}},
       {{T9, u"0.57"}, {L22, u"0.58"}}},
      {"product overflows",
       RecalcCurrentPrice,
       {{T7, u"1e308"}, {T8, u"15"}, {T9, u"1"}, {L22, u"2"}},
       {{T9, u"1"}, {L22, u"1" + std::u16string(308, u'0')}}},
  };
  for (const RecalcCase& c : cases) ExpectOnePass(c);
}

// Profit is selling price minus cost, with no saving caption to check. In "radix input" &HFFFF
// reads as -1 and &H10 as 16, so the profit is 16 - (-1) = 17.
TEST(RecalcProfit, ComputesSellingMinusCost) {
  const RecalcCase cases[] = {
      {"defaults", RecalcProfit, {{T10, u"10"}, {T11, u"20"}}, {{T12, u"10"}}},
      {"fractions", RecalcProfit, {{T10, u"12.5"}, {T11, u"19.99"}}, {{T12, u"7.49"}}},
      {"loss", RecalcProfit, {{T10, u"20"}, {T11, u"15"}}, {{T12, u"-5"}}},
      {"binary fraction", RecalcProfit, {{T10, u"0.1"}, {T11, u"0.3"}}, {{T12, u"0.2"}}},
      {"exact half", RecalcProfit, {{T10, u"10"}, {T11, u"10.125"}}, {{T12, u"0.12"}}},
      {"both empty", RecalcProfit, {}, {{T12, u"0"}}},
      {"text reads as zero", RecalcProfit, {{T10, u"10"}, {T11, u"abc"}}, {{T12, u"-10"}}},
      {"difference overflows",
       RecalcProfit,
       {{T10, u"-1e308"}, {T11, u"1e308"}, {T12, u"10"}},
       {{T12, u"10"}}},
      {"radix input", RecalcProfit, {{T10, u"&HFFFF"}, {T11, u"&H10"}}, {{T12, u"17"}}},
  };
  for (const RecalcCase& c : cases) ExpectOnePass(c);
}

// Every field starts as "7", so a stray write of any other text is noticed. The fields a tab may
// write are skipped, since their values are covered by the tables above.
TEST(Recalc, TouchesOnlyItsOwnTab) {
  const std::pair<Recalc, std::vector<Field>> tabs[] = {
      {RecalcDiscount, {T3, L8}},
      {RecalcOriginalPrice, {T6, L15}},
      {RecalcCurrentPrice, {T9, L22}},
      {RecalcProfit, {T12}},
  };
  for (const auto& [recalc, written] : tabs) {
    InMemoryFields fields;
    for (std::size_t i = 0; i < kFieldCount; ++i) fields.Write(Field(i), u"7");
    recalc(fields);
    for (std::size_t i = 0; i < kFieldCount; ++i) {
      const bool is_written = std::find(written.begin(), written.end(), Field(i)) != written.end();
      if (!is_written) {
        EXPECT_EQ(fields.Read(Field(i)), u"7") << FieldName(Field(i));
      }
    }
  }
}

// A failed step leaves its target and nothing else; the steps after it run normally.
TEST(StatementGuard, FailedStepLeavesTargetAndLaterStepsRun) {
  InMemoryFields fields{{T1, u"old1"}, {T2, u"old2"}, {T3, u"old3"}, {T4, u"old4"}};
  std::vector<Field> ran;
  // An empty optional is how a step reports failure to RunGuarded; recording the target first
  // shows that the step did run.
  auto fails = [&](const CalculatorFields&) -> std::optional<std::u16string> {
    ran.push_back(T1);
    return std::nullopt;
  };
  RunGuarded(fields, T1, fails);
  for (Field target : {T2, T3, T4}) {
    // Each later step builds its text from Text1, so "old1+" in its target also proves that the
    // failed step had left "old1" there for others to read.
    RunGuarded(fields, target, [&](const CalculatorFields& f) -> std::optional<std::u16string> {
      ran.push_back(target);
      return f.Read(T1) + u"+";
    });
  }
  // The steps must run once each and in call order, the failed one included.
  EXPECT_EQ(ran, (std::vector<Field>{T1, T2, T3, T4}));
  EXPECT_EQ(fields.Read(T1), u"old1");
  EXPECT_EQ(fields.Read(T2), u"old1+");
  EXPECT_EQ(fields.Read(T3), u"old1+");
  EXPECT_EQ(fields.Read(T4), u"old1+");
}

// These names label the failures reported by the tests above, so a wrong one would point to the
// wrong field.
TEST(FieldName, NamesEveryFieldAfterItsControl) {
  EXPECT_EQ(FieldName(T1), "Text1");
  EXPECT_EQ(FieldName(L8), "Label8");
  EXPECT_EQ(FieldName(L15), "Label15");
  EXPECT_EQ(FieldName(L22), "Label22");
  EXPECT_EQ(FieldName(T12), "Text12");
}

}  // namespace
}  // namespace core
