/*
 * Builds a sentence for each calculator tab by walking an ordered list of fixed texts and fields,
 * and cuts long field texts down for display. The sentence functions differ only in their lists,
 * and Join does the work for all of them. Shortening is separate from joining: for a bounded
 * sentence, the fields go through ShortenedForDisplay first and the copy goes to a summary
 * function.
 */
#include "core/summary.h"

#include <initializer_list>
#include <string_view>
#include <variant>

#include "core/texts.h"

namespace core {
namespace {

// A piece of a sentence: a fixed text or the current text of a field.
using Piece = std::variant<Text, Field>;

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// The type of a piece decides its source: a Text is looked up in the script, a Field is read as it
// stands. List order is sentence order.
std::u16string Join(const CalculatorFields& fields, Script script,
                    std::initializer_list<Piece> pieces) {
  std::u16string sentence;
  for (const Piece& piece : pieces) {
    if (const auto* text = std::get_if<Text>(&piece)) {
      sentence += TextIn(*text, script);
    } else {
      sentence += fields.Read(std::get<Field>(piece));
    }
  }
  return sentence;
}

}  // namespace

std::u16string DiscountSummary(const CalculatorFields& fields, Script script) {
  return Join(
      fields, script,
      {Text::kBasedOnOriginalPrice, Field::Text1, Text::kYuanCurrentPrice, Field::Text2,
       Text::kYuanDiscountIs, Field::Text3, Text::kZheSaving, Field::Label8, Text::kYuanClose});
}

std::u16string OriginalPriceSummary(const CalculatorFields& fields, Script script) {
  return Join(fields, script,
              {Text::kBasedOnCurrentPrice, Field::Text4, Text::kYuanDiscount, Field::Text5,
               Text::kZheSaving, Field::Label15, Text::kYuanCloseOriginalPriceIs, Field::Text6,
               Text::kYuan});
}

std::u16string CurrentPriceSummary(const CalculatorFields& fields, Script script) {
  return Join(fields, script,
              {Text::kBasedOnOriginalPrice, Field::Text7, Text::kYuanDiscount, Field::Text8,
               Text::kZheSaving, Field::Label22, Text::kYuanCloseCurrentPriceIs, Field::Text9,
               Text::kYuan});
}

std::u16string ProfitSummary(const CalculatorFields& fields, Script script) {
  return Join(fields, script,
              {Text::kBasedOnCostPrice, Field::Text10, Text::kYuanSellingPrice, Field::Text11,
               Text::kYuanProfitIs, Field::Text12, Text::kYuan});
}

std::u16string ShortenedForDisplay(std::u16string_view text) {
  constexpr std::size_t kLongest = kLongestShownField;
  if (text.size() <= kLongest) return std::u16string(text);
  // With a limit of 48 the head takes 23 code units and the tail 24, leaving one for the ellipsis:
  // a text of 100 keeps units 0 to 22 and 76 to 99.
  std::size_t head = (kLongest - 1) / 2;
  std::size_t tail_start = text.size() - (kLongest - 1 - head);
  // Each adjustment only drops a unit, so the result stays within the limit.
  if (IsHighSurrogate(text[head - 1])) --head;         // keep the pair out of the head
  if (IsLowSurrogate(text[tail_start])) ++tail_start;  // and out of the tail
  std::u16string shown(text.substr(0, head));
  shown += u'\u2026';
  shown += text.substr(tail_start);
  return shown;
}

InMemoryFields ShortenedForDisplay(const CalculatorFields& fields) {
  InMemoryFields shown;
  for (std::size_t index = 0; index < kFieldCount; ++index) {
    // The cast relies on the Field values running from 0 to kFieldCount - 1.
    const auto field = static_cast<Field>(index);
    shown.Write(field, ShortenedForDisplay(fields.Read(field)));
  }
  return shown;
}

}  // namespace core
