#include "core/calculator.h"

#include <cmath>

#include "core/number_text.h"

namespace core {
namespace {

using Formula = double (*)(double, double);

// A value step: target <- NumberToText(Round2(formula(P(a), P(b)))). The step fails when either
// field holds a number beyond the double range, or when the formula divides by zero, divides zero
// by zero or overflows: each of these leaves a value that is not finite.
void ValueStep(CalculatorFields& fields, Field target, Field a, Field b, Formula formula) {
  RunGuarded(fields, target, [&](const CalculatorFields& f) -> std::optional<std::u16string> {
    const std::optional<double> x = ParseNumber(f.Read(a));
    if (!x) return std::nullopt;
    const std::optional<double> y = ParseNumber(f.Read(b));
    if (!y) return std::nullopt;
    const double value = formula(*x, *y);
    if (!std::isfinite(value)) return std::nullopt;
    return NumberToText(Round2(value));
  });
}

// A format step: target <- FormatResult(target). It never fails.
void FormatStep(CalculatorFields& fields, Field target) {
  RunGuarded(fields, target, [&](const CalculatorFields& f) -> std::optional<std::u16string> {
    return FormatResult(f.Read(target));
  });
}

double Difference(double x, double y) {
  return x - y;
}
double QuotientTimesTen(double x, double y) {
  return x / y * 10;
}
double ProductOverTen(double x, double y) {
  return x * y / 10;
}

constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "Text1", "Text2", "Text3", "Label8",  "Text4",  "Text5",  "Text6",  "Label15",
    "Text7", "Text8", "Text9", "Label22", "Text10", "Text11", "Text12",
};

}  // namespace

std::string_view FieldName(Field field) {
  return kFieldNames[static_cast<std::size_t>(field)];
}

void RecalcDiscount(CalculatorFields& fields) {
  ValueStep(fields, Field::Text3, Field::Text2, Field::Text1, QuotientTimesTen);
  FormatStep(fields, Field::Text3);
  ValueStep(fields, Field::Label8, Field::Text1, Field::Text2, Difference);
  FormatStep(fields, Field::Label8);
}

void RecalcOriginalPrice(CalculatorFields& fields) {
  ValueStep(fields, Field::Text6, Field::Text4, Field::Text5, QuotientTimesTen);
  FormatStep(fields, Field::Text6);
  ValueStep(fields, Field::Label15, Field::Text6, Field::Text4, Difference);
  FormatStep(fields, Field::Label15);
}

void RecalcCurrentPrice(CalculatorFields& fields) {
  ValueStep(fields, Field::Text9, Field::Text7, Field::Text8, ProductOverTen);
  FormatStep(fields, Field::Text9);
  ValueStep(fields, Field::Label22, Field::Text7, Field::Text9, Difference);
  FormatStep(fields, Field::Label22);
}

void RecalcProfit(CalculatorFields& fields) {
  ValueStep(fields, Field::Text12, Field::Text11, Field::Text10, Difference);
  FormatStep(fields, Field::Text12);
}

}  // namespace core
