#include "core/summary.h"

#include <initializer_list>
#include <string_view>
#include <variant>

namespace core {
namespace {

// The literal pieces. U+3000 IDEOGRAPHIC SPACE and the lenticular brackets U+3010/U+3011 are
// written as escapes so that they cannot be mistaken for their ASCII look-alikes.
constexpr std::u16string_view kBasedOnOriginalPrice = u"根据您输入的 原价:";
constexpr std::u16string_view kBasedOnCurrentPrice = u"根据您输入的 现价:";
constexpr std::u16string_view kBasedOnCostPrice = u"根据您输入的 成本价:";
constexpr std::u16string_view kYuanCurrentPrice = u"元 现价:";
constexpr std::u16string_view kYuanDiscount = u"元 折扣:";
constexpr std::u16string_view kYuanSellingPrice = u"元 销售价:";
constexpr std::u16string_view kYuanDiscountIs = u"元\u3000得出折扣为: ";
constexpr std::u16string_view kYuanProfitIs = u"元\u3000得出利润为: ";
constexpr std::u16string_view kZheSaving = u"折\u3000\u3010折扣实际钱数:";
constexpr std::u16string_view kYuanClose = u"元\u3011";
constexpr std::u16string_view kYuanCloseOriginalPriceIs = u"元\u3011\u3000得出现原价为: ";
constexpr std::u16string_view kYuanCloseCurrentPriceIs = u"元\u3011\u3000得出现价为: ";
constexpr std::u16string_view kYuan = u"元";

// A piece of a sentence: a literal text or the current text of a field.
using Piece = std::variant<std::u16string_view, Field>;

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

std::u16string Join(const CalculatorFields& fields, std::initializer_list<Piece> pieces) {
  std::u16string sentence;
  for (const Piece& piece : pieces) {
    if (const auto* literal = std::get_if<std::u16string_view>(&piece)) {
      sentence += *literal;
    } else {
      sentence += fields.Read(std::get<Field>(piece));
    }
  }
  return sentence;
}

}  // namespace

std::u16string DiscountSummary(const CalculatorFields& fields) {
  return Join(fields, {kBasedOnOriginalPrice, Field::Text1, kYuanCurrentPrice, Field::Text2,
                       kYuanDiscountIs, Field::Text3, kZheSaving, Field::Label8, kYuanClose});
}

std::u16string OriginalPriceSummary(const CalculatorFields& fields) {
  return Join(fields, {kBasedOnCurrentPrice, Field::Text4, kYuanDiscount, Field::Text5, kZheSaving,
                       Field::Label15, kYuanCloseOriginalPriceIs, Field::Text6, kYuan});
}

std::u16string CurrentPriceSummary(const CalculatorFields& fields) {
  return Join(fields, {kBasedOnOriginalPrice, Field::Text7, kYuanDiscount, Field::Text8, kZheSaving,
                       Field::Label22, kYuanCloseCurrentPriceIs, Field::Text9, kYuan});
}

std::u16string ProfitSummary(const CalculatorFields& fields) {
  return Join(fields, {kBasedOnCostPrice, Field::Text10, kYuanSellingPrice, Field::Text11,
                       kYuanProfitIs, Field::Text12, kYuan});
}

std::u16string ShortenedForDisplay(std::u16string_view text) {
  constexpr std::size_t kLongest = kLongestShownField;
  if (text.size() <= kLongest) return std::u16string(text);
  std::size_t head = (kLongest - 1) / 2;
  std::size_t tail_start = text.size() - (kLongest - 1 - head);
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
    const auto field = static_cast<Field>(index);
    shown.Write(field, ShortenedForDisplay(fields.Read(field)));
  }
  return shown;
}

}  // namespace core
