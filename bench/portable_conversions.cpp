// Compiled with the core's namespace renamed (bench/CMakeLists.txt), so that this second build of
// the number texts links beside the core's own.
#include "bench/portable_conversions.h"

#include "core/number_text.h"

std::u16string PortableNumberToText(double x) {
  return core::NumberToText(x);
}

std::u16string PortableFormatResult(std::u16string_view text) {
  return core::FormatResult(text);
}
