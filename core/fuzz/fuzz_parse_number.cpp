// ParseNumber on any text: never a non-finite number, and what it reads can be written and read
// back.
#include <cmath>
#include <cstdlib>

#include "core/fuzz/fuzz_input.h"
#include "core/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<double> value = core::ParseNumber(fuzz::Utf16(data, size));
  if (!value) return 0;
  if (!std::isfinite(*value)) std::abort();
  if (!core::ParseNumber(core::FormatResult(core::NumberToText(*value)))) std::abort();
  return 0;
}
