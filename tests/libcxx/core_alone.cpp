// The calculation core alone in a program, as the WebAssembly module holds it: every
// recomputation and summary on field texts from the command line. tests/libcxx/run.sh links it and
// requires that nothing of the printf family reaches it.
#include <string>
#include <string_view>

#include "core/calculator.h"
#include "core/summary.h"

int main(int argc, char** argv) {
  core::InMemoryFields fields;
  for (int i = 1; i < argc && i <= static_cast<int>(core::kFieldCount); ++i) {
    const std::string_view text = argv[i];
    fields.Write(static_cast<core::Field>(i - 1), std::u16string(text.begin(), text.end()));
  }
  for (auto recalc : {core::RecalcDiscount, core::RecalcOriginalPrice, core::RecalcCurrentPrice,
                      core::RecalcProfit}) {
    recalc(fields);
  }
  std::size_t length = 0;
  for (auto summary : {core::DiscountSummary, core::OriginalPriceSummary,
                       core::CurrentPriceSummary, core::ProfitSummary}) {
    length += summary(fields).size() + summary(core::ShortenedForDisplay(fields)).size();
  }
  return length == 0;
}
