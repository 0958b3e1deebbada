// fast_float for reading and {fmt} for writing, for standard libraries without floating-point
// <charconv>. Both are exact: fast_float rounds to the nearest double as std::from_chars does
// (libstdc++ uses the same algorithm), and {fmt} rounds the exact binary value to the precision
// asked, halves to even, laying out "{:.Ne}" and "{:.Nf}" as std::to_chars lays out
// chars_format::scientific and chars_format::fixed with precision N. A value of few significant
// digits is written from its shortest digits instead: the same text, faster.
#include <cstdlib>

// A broken invariant inside {fmt} cannot arise from the calls made here; should one ever, the
// program stops instead of printing (fprintf) or throwing.
#define FMT_ASSERT(condition, message) ((condition) ? (void)0 : std::abort())
#define FMT_THROW(error) std::abort()
// Digits are never grouped here: no locale is asked for a separator.
#define FMT_STATIC_THOUSANDS_SEPARATOR ','

#include <fast_float/fast_float.h>
#include <fmt/compile.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>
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

// At most this many significant digits, the shortest digits that read back as a normal double are
// also its exact value rounded: the double lies within a tenth of a step of them.
constexpr int kExactShortestDigits = 15;

// x written from the shortest digits that read back as it, which {fmt} finds fast ("{}",
// Dragonbox), where rounding the exact value is slow for a short one (85.5 to 15 digits takes
// big-integer arithmetic). Nothing unless those digits are the exact rounding: all of them written,
// at most 15 significant digits in all.
std::optional<std::to_chars_result> WriteFromShortest(char* first, char* last, double x,
                                                      std::chars_format format, int precision) {
  if (!(std::fabs(x) >= DBL_MIN)) return std::nullopt;
  char text[32];  // "ddd[.ddd]" or "d[.ddd]e(+|-)dd[d]"
  const std::string_view shortest(
      text, static_cast<std::size_t>(fmt::format_to(text, FMT_COMPILE("{}"), std::fabs(x)) - text));
  const std::size_t e = std::min(shortest.find('e'), shortest.size());
  const std::string_view mantissa = shortest.substr(0, e);
  char digits[20];
  std::string_view significant(
      digits, static_cast<std::size_t>(
                  std::remove_copy(mantissa.begin(), mantissa.end(), digits, '.') - digits));
  const std::size_t leading_zeros = significant.find_first_not_of('0');
  significant =
      significant.substr(leading_zeros, significant.find_last_not_of('0') + 1 - leading_zeros);
  // The power of ten of the first significant digit.
  int exponent = static_cast<int>(std::min(mantissa.find('.'), mantissa.size())) - 1 -
                 static_cast<int>(leading_zeros);
  if (e < shortest.size()) {
    int power = 0;
    std::from_chars(shortest.data() + e + 1 + (shortest[e + 1] == '+'), shortest.end(), power);
    exponent += power;
  }
  const int count = static_cast<int>(significant.size());
  const bool fixed = format == std::chars_format::fixed;
  const int written_digits = fixed ? std::max(exponent, 0) + 1 + precision : precision + 1;
  const int last_place = fixed ? -precision : exponent - precision;  // of the last digit written
  if (written_digits > kExactShortestDigits || exponent - count + 1 < last_place) {
    return std::nullopt;
  }

  char out[40];  // "[-]ddd[.ddd]" or "[-]d[.ddd]e(+|-)dd[d]"
  char* end = out;
  if (std::signbit(x)) *end++ = '-';
  const int first_place = fixed ? std::max(exponent, 0) : exponent;
  const int point_after = fixed ? 0 : exponent;  // the place after which the point stands
  for (int place = first_place; place >= last_place; --place) {
    const int index = exponent - place;
    *end++ = index >= 0 && index < count ? significant[index] : '0';
    if (place == point_after && place != last_place) *end++ = '.';
  }
  if (!fixed) {  // "e(+|-)dd[d]"
    *end++ = 'e';
    *end++ = exponent < 0 ? '-' : '+';
    if (std::abs(exponent) < 10) *end++ = '0';
    end = std::to_chars(end, out + sizeof out, std::abs(exponent)).ptr;
  }
  if (end - out > last - first) return std::to_chars_result{last, std::errc::value_too_large};
  return std::to_chars_result{std::copy(out, end, first), std::errc()};
}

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
  if (const auto written = WriteFromShortest(first, last, x, format, precision)) return *written;
  return format == std::chars_format::fixed
             ? Write<std::chars_format::fixed>(first, last, FMT_COMPILE("{:.{}f}"), x, precision)
             : Write<std::chars_format::scientific>(first, last, FMT_COMPILE("{:.{}e}"), x,
                                                    precision);
}

}  // namespace core::float_chars
