// ParseNumber on any text: spaces, tabs, line breaks and ideographic spaces change nothing, a
// full-width form (U+FF01 to U+FF5E) reads as its ASCII twin, the number is never non-finite, and
// what it reads can be written and read back.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/fuzz/fuzz_input.h"
#include "core/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = fuzz::Utf16(data, size);
  const std::optional<double> value = core::ParseNumber(text);
  std::u16string compact;
  for (char16_t c : text) {
    if (c >= u'\uFF01' && c <= u'\uFF5E') {
      compact += static_cast<char16_t>(u'!' + (c - u'\uFF01'));
    } else if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\u3000') {
      compact += c;
    }
  }
  const std::optional<double> compact_value = core::ParseNumber(compact);
  if (value.has_value() != compact_value.has_value()) std::abort();
  if (!value) return 0;
  if (std::memcmp(&*value, &*compact_value, sizeof(double)) != 0) std::abort();
  if (!std::isfinite(*value)) std::abort();
  if (!core::ParseNumber(core::FormatResult(core::NumberToText(*value)))) std::abort();
  return 0;
}
