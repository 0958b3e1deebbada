// The four price calculators. Each recomputation reads its tab's two inputs and rewrites the
// tab's result field and saving caption, one step at a time under the statement guard: a step
// that fails (a zero divisor, a number beyond the double range, an overflowing value) leaves its
// target as it was, and the next step runs. Nothing is kept between steps: every step reads the
// texts it needs afresh, including a result written by an earlier step of the same pass.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace core {

// The fifteen texts that the calculators read and write, named after the controls that show
// them: the input, result and saving fields of the four tabs.
// clang-format off
enum class Field {
  Text1, Text2, Text3, Label8,   // 计算折扣: original price, current price, discount, saving
  Text4, Text5, Text6, Label15,  // 计算原价: current price, discount, original price, saving
  Text7, Text8, Text9, Label22,  // 计算现价: original price, discount, current price, saving
  Text10, Text11, Text12,        // 计算利润: cost price, selling price, profit
};
// clang-format on
inline constexpr std::size_t kFieldCount = 15;

// The control name of a field: Field::Text1 -> "Text1", Field::Label8 -> "Label8".
std::string_view FieldName(Field field);

// Access to the field texts. The main window implements it over its own controls, so that every
// read sees the latest text, also one the user typed into a result field; writing a field must
// start no recomputation.
class CalculatorFields {
 public:
  virtual ~CalculatorFields() = default;
  virtual std::u16string Read(Field field) const = 0;
  virtual void Write(Field field, std::u16string_view text) = 0;
};

// Fifteen texts held in memory, all empty unless given.
class InMemoryFields final : public CalculatorFields {
 public:
  InMemoryFields() = default;
  InMemoryFields(std::initializer_list<std::pair<Field, std::u16string_view>> texts) {
    for (const auto& [field, text] : texts) Write(field, text);
  }
  std::u16string Read(Field field) const override { return texts_[Index(field)]; }
  void Write(Field field, std::u16string_view text) override { texts_[Index(field)] = text; }

 private:
  static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }
  std::array<std::u16string, kFieldCount> texts_;
};

// Runs one calculation step under the statement guard: `step` reads what it needs and gives the
// target's new text, or nothing when it fails. The target is written once, as the last action;
// a failed step leaves it as it was and reports nothing.
template <class Step>
void RunGuarded(CalculatorFields& fields, Field target, Step&& step) {
  std::optional<std::u16string> text = std::forward<Step>(step)(std::as_const(fields));
  if (text) fields.Write(target, *text);
}

// 计算折扣: Text3 <- Text2 / Text1 * 10 (discount), Label8 <- Text1 - Text2 (saving).
//   "10","8" -> "8","2"   "12","10" -> "8.33","2"   "0","0" -> Text3 kept, "0"
void RecalcDiscount(CalculatorFields& fields);

// 计算原价: Text6 <- Text4 / Text5 * 10 (original price), Label15 <- Text6 - Text4, reading the
// result as just written.
//   "10","5" -> "20","10"   "10","3" -> "33.33","23.33"   "10","0" -> Text6 kept, Text6 - 10
void RecalcOriginalPrice(CalculatorFields& fields);

// 计算现价: Text9 <- Text7 * Text8 / 10 (current price), Label22 <- Text7 - Text9, reading the
// result as just written.
//   "10","5" -> "5","5"   "99","8.5" -> "84.15","14.85"   "0.25","5" -> "0.12","0.13"
void RecalcCurrentPrice(CalculatorFields& fields);

// 计算利润: Text12 <- Text11 - Text10 (profit).
//   "10","20" -> "10"   "12.5","19.99" -> "7.49"   "-1e308","1e308" -> Text12 kept (overflow)
void RecalcProfit(CalculatorFields& fields);

}  // namespace core
