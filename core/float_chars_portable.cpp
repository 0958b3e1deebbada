// fast_float for reading and {fmt} for writing, for standard libraries without floating-point
// <charconv>. Both are exact: fast_float rounds to the nearest double as std::from_chars does
// (libstdc++ uses the same algorithm), and {fmt} writes a given precision from the exact binary
// value with halves to even.

// {fmt} compiled in from its headers, without its locale support: nothing here depends on one.
#define FMT_HEADER_ONLY
#define FMT_STATIC_THOUSANDS_SEPARATOR ','

#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <cmath>
#include <system_error>

#include "core/float_chars.h"

namespace core::float_chars {

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  double read = 0;
  const fast_float::from_chars_result result = fast_float::from_chars(first, last, read);
  if (result.ec != std::errc()) return {result.ptr, result.ec};
  // fast_float gives an infinity where the text lies beyond the double range.
  if (std::isinf(read)) return {result.ptr, std::errc::result_out_of_range};
  value = read;
  return {result.ptr, std::errc()};
}

std::to_chars_result ToChars(char* first, char* last, double x, std::chars_format format,
                             int precision) {
  const auto size = static_cast<std::size_t>(last - first);
  const fmt::format_to_n_result<char*> written =
      format == std::chars_format::scientific
          ? fmt::format_to_n(first, size, FMT_COMPILE("{:.{}e}"), x, precision)
          : fmt::format_to_n(first, size, FMT_COMPILE("{:.{}f}"), x, precision);
  if (written.size > size) return {last, std::errc::value_too_large};
  return {written.out, std::errc()};
}

}  // namespace core::float_chars
