// Each conversion is timed beside std::from_chars / std::to_chars on the same realistic numbers,
// and each recomputation on typical shop prices.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "bench/portable_conversions.h"
#include "core/calculator.h"
#include "core/number_text.h"

namespace {

constexpr std::array<std::string_view, 8> kPrices = {"10",  "5",    "85.5",    "19.99",
                                                     "128", "0.25", "1299.00", "33.33"};
// The numbers of kPrices in the same order, "1299.00" being 1299. Keep the two arrays in step, so
// that reading and writing are timed on the same numbers.
constexpr std::array<double, 8> kValues = {10, 5, 85.5, 19.99, 128, 0.25, 1299, 33.33};

// Copies each char into one UTF-16 unit, which is right for ASCII text such as these prices.
std::u16string Widen(std::string_view text) {
  return {text.begin(), text.end()};
}

void BM_ParseNumber(benchmark::State& state) {
  std::array<std::u16string, kPrices.size()> texts;
  // Widened before the timed loop, so that the loop measures the parsing alone.
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = Widen(kPrices[i]);
  for (auto _ : state) {
    // One iteration converts all eight prices, so the reported time is for eight numbers.
    // DoNotOptimize keeps the compiler from dropping a result that nobody reads.
    for (const auto& text : texts) benchmark::DoNotOptimize(core::ParseNumber(text));
  }
}
BENCHMARK(BM_ParseNumber);

void BM_Baseline_FromChars(benchmark::State& state) {
  for (auto _ : state) {
    // Reads the narrow texts as they are, since std::from_chars takes char and not UTF-16.
    for (std::string_view text : kPrices) {
      double value = 0;
      std::from_chars(text.data(), text.data() + text.size(), value);
      benchmark::DoNotOptimize(value);
    }
  }
}
BENCHMARK(BM_Baseline_FromChars);

// The function is a template argument, so the same loop times the core's build and the portable
// one.
template <std::u16string (*ToText)(double)>
void BM_NumberToText(benchmark::State& state) {
  for (auto _ : state) {
    for (double value : kValues) benchmark::DoNotOptimize(ToText(value));
  }
}
BENCHMARK(BM_NumberToText<core::NumberToText>)->Name("BM_NumberToText");
// Through fast_float and {fmt}, as with libc++ and in WebAssembly.
BENCHMARK(BM_NumberToText<PortableNumberToText>)->Name("BM_NumberToText_Portable");

// The same work in the standard library: 15 significant digits, into a string.
void BM_Baseline_ToChars15(benchmark::State& state) {
  for (auto _ : state) {
    for (double value : kValues) {
      char buffer[32];
      auto end =
          std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
      // Building the UTF-16 string is part of the timed work, because NumberToText returns one
      // too.
      benchmark::DoNotOptimize(std::u16string(buffer, end));
    }
  }
}
BENCHMARK(BM_Baseline_ToChars15);

template <std::u16string (*Format)(std::u16string_view)>
void BM_FormatResult(benchmark::State& state) {
  std::array<std::u16string, kPrices.size()> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = Widen(kPrices[i]);
  for (auto _ : state) {
    for (const auto& text : texts) benchmark::DoNotOptimize(Format(text));
  }
}
BENCHMARK(BM_FormatResult<core::FormatResult>)->Name("BM_FormatResult");
BENCHMARK(BM_FormatResult<PortableFormatResult>)->Name("BM_FormatResult_Portable");

// The same work in the standard library: read the text, write it back with two decimals.
void BM_Baseline_FromCharsToCharsFixed2(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view text : kPrices) {
      double value = 0;
      std::from_chars(text.data(), text.data() + text.size(), value);
      // Enough for these prices, the longest being 1299.00 with 7 characters; in fixed notation a
      // double near 1e308 would need over 300.
      char buffer[32];
      auto end =
          std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
      benchmark::DoNotOptimize(std::u16string(buffer, end));
    }
  }
}
BENCHMARK(BM_Baseline_FromCharsToCharsFixed2);

template <void (*Recalc)(core::CalculatorFields&)>
void BM_Recalc(benchmark::State& state) {
  // Inputs for all four tabs, chosen so that no step fails and each one writes its target: 85 /
  // 8.5 * 10 gives 100, 99 * 8.5 / 10 gives 84.15 and 19.99 - 12.5 gives 7.49.
  core::InMemoryFields fields{{core::Field::Text1, u"128"},   {core::Field::Text2, u"99.9"},
                              {core::Field::Text4, u"85"},    {core::Field::Text5, u"8.5"},
                              {core::Field::Text7, u"99"},    {core::Field::Text8, u"8.5"},
                              {core::Field::Text10, u"12.5"}, {core::Field::Text11, u"19.99"}};
  for (auto _ : state) {
    // The recomputations write result and saving fields but never these inputs, so each iteration
    // repeats the same work without a reset.
    Recalc(fields);
    // Makes the compiler treat the written texts as read, so the writes cannot be dropped.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Recalc<core::RecalcDiscount>)->Name("BM_RecalcDiscount");
BENCHMARK(BM_Recalc<core::RecalcOriginalPrice>)->Name("BM_RecalcOriginalPrice");
BENCHMARK(BM_Recalc<core::RecalcCurrentPrice>)->Name("BM_RecalcCurrentPrice");
BENCHMARK(BM_Recalc<core::RecalcProfit>)->Name("BM_RecalcProfit");

}  // namespace
