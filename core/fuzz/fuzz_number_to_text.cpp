// Round2 and NumberToText on any finite double: Round2 stays finite, moves x by at most half a
// hundredth (and the spacing of doubles there) and gives a multiple of 0.01 (up to the nearest
// double); the general text reads back within its 15 digits, and its "0.##" form never has an
// exponent.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/float_chars.h"
#include "core/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double x = 0;
  if (size != sizeof x) return 0;
  std::memcpy(&x, data, sizeof x);
  if (!std::isfinite(x)) return 0;

  const double rounded = core::Round2(x);
  if (!std::isfinite(rounded)) std::abort();
  if (std::fabs(x) < 0x1p52) {
    if (std::fabs(rounded - x) > 0.005 + std::fabs(x) * 0x1p-51) std::abort();
    char buffer[64];
    const auto end = core::float_chars::ToChars(buffer, buffer + sizeof buffer, rounded,
                                                std::chars_format::fixed, 2)
                         .ptr;
    double hundredths = 0;
    core::float_chars::FromChars(buffer, end, hundredths);
    if (hundredths != rounded) std::abort();
  } else if (rounded != x) {
    std::abort();
  }

  const std::u16string text = core::NumberToText(x);
  const std::optional<double> back = core::ParseNumber(text);
  if (!back || std::fabs(*back - x) > std::fabs(x) * 1e-14) std::abort();
  if (core::FormatResult(text).find(u'E') != std::u16string::npos) std::abort();
  return 0;
}
