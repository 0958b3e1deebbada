// The one-sentence summaries that a Calculate button shows when "确认提示" is ticked. Each joins
// fixed pieces and the current texts of its tab's fields, character for character: nothing is
// trimmed, parsed, escaped or checked, and an empty field gives an empty slot. The pieces use the
// ASCII colon, U+0020 after "根据您输入的" and "为:", U+3000 before "得出" and "【", in every
// script. Each sentence is written in Simplified unless a script is given; the one-argument
// forms are overloads rather than defaults so that pointers to them keep their type.
#pragma once

#include <string>
#include <string_view>

#include "core/calculator.h"
#include "core/script.h"

namespace core {

// Text1 "10", Text2 "5", Text3 "5", Label8 "5" ->
//   "根据您输入的 原价:10元 现价:5元　得出折扣为: 5折　【折扣实际钱数:5元】"
std::u16string DiscountSummary(const CalculatorFields& fields, Script script);
inline std::u16string DiscountSummary(const CalculatorFields& fields) {
  return DiscountSummary(fields, Script::kSimplified);
}

// Text4 "10", Text5 "5", Label15 "10", Text6 "20" ->
//   "根据您输入的 现价:10元 折扣:5折　【折扣实际钱数:10元】　得出现原价为: 20元"
std::u16string OriginalPriceSummary(const CalculatorFields& fields, Script script);
inline std::u16string OriginalPriceSummary(const CalculatorFields& fields) {
  return OriginalPriceSummary(fields, Script::kSimplified);
}

// Text7 "10", Text8 "5", Label22 "5", Text9 "5" ->
//   "根据您输入的 原价:10元 折扣:5折　【折扣实际钱数:5元】　得出现价为: 5元"
std::u16string CurrentPriceSummary(const CalculatorFields& fields, Script script);
inline std::u16string CurrentPriceSummary(const CalculatorFields& fields) {
  return CurrentPriceSummary(fields, Script::kSimplified);
}

// Text10 "10", Text11 "20", Text12 "10" -> "根据您输入的 成本价:10元 销售价:20元　得出利润为: 10元"
std::u16string ProfitSummary(const CalculatorFields& fields, Script script);
inline std::u16string ProfitSummary(const CalculatorFields& fields) {
  return ProfitSummary(fields, Script::kSimplified);
}

// The longest field text that a summary box quotes in full; a longer one is shown shortened in
// the middle with "…" (so that a pasted megabyte can neither freeze the box nor outgrow the
// screen).
inline constexpr int kLongestShownField = 48;

// A field text for display: a text longer than kLongestShownField keeps its first and last
// characters around "…", at most kLongestShownField characters in all, and never splits a
// surrogate pair; a shorter text stays as it is.
std::u16string ShortenedForDisplay(std::u16string_view text);

// Every field text shortened for display: the fields from which a summary box's sentence is
// built.
InMemoryFields ShortenedForDisplay(const CalculatorFields& fields);

}  // namespace core
