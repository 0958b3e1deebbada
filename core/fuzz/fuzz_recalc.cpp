// The four recomputations on any input and prior result texts: a second pass over the same texts
// writes the same texts, and a value step that fails leaves its target as it was (reformatted).
#include <cmath>
#include <cstdlib>

#include "core/calculator.h"
#include "core/fuzz/fuzz_input.h"
#include "core/number_text.h"

namespace {

using core::Field;

// Runs `recalc` twice over fields made from the pieces and checks that the second pass changes
// nothing; gives the fields before and after the first pass.
template <class Recalc>
std::pair<core::InMemoryFields, core::InMemoryFields> TwoPasses(
    Recalc recalc, const std::vector<std::u16string>& pieces) {
  core::InMemoryFields before;
  for (std::size_t i = 0; i < core::kFieldCount; ++i) before.Write(Field(i), pieces[i]);
  core::InMemoryFields after = before;
  recalc(after);
  core::InMemoryFields again = after;
  recalc(again);
  for (std::size_t i = 0; i < core::kFieldCount; ++i) {
    if (again.Read(Field(i)) != after.Read(Field(i))) std::abort();
  }
  return {before, after};
}

// Whether the value step over `a` and `b` fails: a read overflows or the formula's value is not
// finite.
bool Fails(const core::CalculatorFields& fields, Field a, Field b,
           double (*formula)(double, double)) {
  const auto x = core::ParseNumber(fields.Read(a));
  const auto y = core::ParseNumber(fields.Read(b));
  return !x || !y || !std::isfinite(formula(*x, *y));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pieces = fuzz::Pieces(fuzz::Utf16(data, size), core::kFieldCount);

  const auto [discount_before, discount_after] = TwoPasses(core::RecalcDiscount, pieces);
  if (Fails(discount_before, Field::Text2, Field::Text1,
            [](double x, double y) { return x / y * 10; }) &&
      discount_after.Read(Field::Text3) != core::FormatResult(discount_before.Read(Field::Text3))) {
    std::abort();
  }
  const auto [profit_before, profit_after] = TwoPasses(core::RecalcProfit, pieces);
  if (Fails(profit_before, Field::Text11, Field::Text10,
            [](double x, double y) { return x - y; }) &&
      profit_after.Read(Field::Text12) != core::FormatResult(profit_before.Read(Field::Text12))) {
    std::abort();
  }
  TwoPasses(core::RecalcOriginalPrice, pieces);
  TwoPasses(core::RecalcCurrentPrice, pieces);
  return 0;
}
