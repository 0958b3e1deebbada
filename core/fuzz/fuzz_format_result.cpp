// FormatResult on any text: idempotent; a text with anything but a number's characters comes
// back unchanged; what it writes is plain digits that ParseNumber reads as the nearest double.
#include <cstdlib>

#include "core/float_chars.h"
#include "core/fuzz/fuzz_input.h"
#include "core/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = fuzz::Utf16(data, size);
  const std::u16string formatted = core::FormatResult(text);
  if (core::FormatResult(formatted) != formatted) std::abort();

  const bool only_number_characters =
      text.find_first_not_of(u"0123456789+-.eE ") == std::u16string::npos;
  if (!only_number_characters && formatted != text) std::abort();
  if (formatted == text) return 0;

  if (formatted.empty() || formatted.find_first_not_of(u"-0123456789.") != std::u16string::npos) {
    std::abort();
  }
  const std::string ascii(formatted.begin(), formatted.end());
  double shown = 0;
  core::float_chars::FromChars(ascii.data(), ascii.data() + ascii.size(), shown);
  if (core::ParseNumber(formatted) != shown) std::abort();
  return 0;
}
