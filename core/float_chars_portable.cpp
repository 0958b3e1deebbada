// fast_float for reading and {fmt} for writing, for standard libraries without floating-point
// <charconv>. Both are exact: fast_float rounds to the nearest double as std::from_chars does
// (libstdc++ uses the same algorithm), and {fmt} rounds the exact binary value to the precision
// asked, halves to even, laying out "{:.Ne}" and "{:.Nf}" as std::to_chars lays out
// chars_format::scientific and chars_format::fixed with precision N.
#include <cstdlib>

// A broken invariant inside {fmt} cannot arise from the calls made here; should one ever, the
// program stops instead of printing (fprintf) or throwing.
#define FMT_ASSERT(condition, message) ((condition) ? (void)0 : std::abort())
#define FMT_THROW(error) std::abort()
// Digits are never grouped here: no locale is asked for a separator.
#define FMT_STATIC_THOUSANDS_SEPARATOR ','

#include <fast_float/fast_float.h>
#include <fmt/compile.h>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <system_error>

#include "core/float_chars.h"

namespace core::float_chars {
namespace {

// An output iterator over a char array, of a type of this file's own, one type for each format:
// the formatting functions that {fmt} instantiates for it are local to this file and called from
// one place with one format each, so that the compiler leaves out the forms never asked for (the
// hexadecimal form, which {fmt} writes through snprintf).
template <std::chars_format>
struct Chars {
  using iterator_category = std::output_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = char*;
  using reference = char&;

  char& operator*() const { return *next; }
  Chars& operator++() {
    ++next;
    return *this;
  }
  Chars operator++(int) { return {next++}; }

  char* next;
};

template <std::chars_format format, class Layout>
std::to_chars_result Write(char* first, char* last, Layout layout, double x, int precision) {
  const auto room = static_cast<std::size_t>(last - first);
  const auto written = fmt::format_to_n(Chars<format>{first}, room, layout, x, precision);
  if (written.size > room) return {last, std::errc::value_too_large};
  return {written.out.next, std::errc()};
}

}  // namespace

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
  return format == std::chars_format::fixed
             ? Write<std::chars_format::fixed>(first, last, FMT_COMPILE("{:.{}f}"), x, precision)
             : Write<std::chars_format::scientific>(first, last, FMT_COMPILE("{:.{}e}"), x,
                                                    precision);
}

}  // namespace core::float_chars
