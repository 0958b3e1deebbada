// fast_float for reading and {fmt} for writing, for standard libraries without floating-point
// <charconv>. Both are exact: fast_float rounds to the nearest double as std::from_chars does
// (libstdc++ uses the same algorithm), and {fmt}'s digit generation (Dragonbox for the shortest
// digits, Grisu with a Dragon4 fallback for a given precision) rounds the exact binary value,
// halves to even. Only the digit generators are used, not {fmt}'s formatting: the texts are laid
// out here exactly as std::to_chars lays them out.
#include <cstdlib>

// {fmt} compiled in from its headers, without its locale support: nothing here depends on one.
// A broken invariant inside {fmt} cannot arise from the calls made here; should one ever, the
// program stops instead of printing or throwing.
#define FMT_HEADER_ONLY
#define FMT_STATIC_THOUSANDS_SEPARATOR ','
#define FMT_ASSERT(condition, message) ((condition) ? (void)0 : std::abort())
#define FMT_THROW(error) std::abort()

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <system_error>

#include "core/float_chars.h"

namespace core::float_chars {
namespace {

// A decimal value: digits x 10^exponent.
struct Decimal {
  std::string_view digits;
  int exponent = 0;
};

// The most significant digits for which the shortest digits that read back as a normal double
// are also its exact value rounded: the double lies within a tenth of a step of them.
constexpr int kExactShortestDigits = 15;

std::to_chars_result Copy(std::string_view text, char* first, char* last) {
  if (text.size() > static_cast<std::size_t>(last - first)) {
    return {last, std::errc::value_too_large};
  }
  return {std::copy(text.begin(), text.end(), first), std::errc()};
}

// "[-]d.ddde(+|-)dd[d]" with `precision` digits after the point.
std::to_chars_result WriteScientific(bool negative, Decimal value, int precision, char* first,
                                     char* last) {
  fmt::memory_buffer text;
  if (negative) text.push_back('-');
  text.push_back(value.digits[0]);
  if (precision > 0) {
    text.push_back('.');
    text.append(value.digits.substr(1));
    for (auto n = value.digits.size(); n < static_cast<std::size_t>(precision) + 1; ++n) {
      text.push_back('0');
    }
  }
  const int exponent = value.exponent + static_cast<int>(value.digits.size()) - 1;
  text.push_back('e');
  text.push_back(exponent < 0 ? '-' : '+');
  if (std::abs(exponent) < 10) text.push_back('0');
  char exponent_digits[8];
  text.append(
      exponent_digits,
      std::to_chars(exponent_digits, exponent_digits + sizeof exponent_digits, std::abs(exponent))
          .ptr);
  return Copy({text.data(), text.size()}, first, last);
}

// "[-]ddd.ddd" with `precision` digits after the point; `value` has at most that many.
std::to_chars_result WriteFixed(bool negative, Decimal value, int precision, char* first,
                                char* last) {
  fmt::memory_buffer digits;  // all digits, the last `precision` of them after the point
  digits.append(value.digits);
  for (int n = value.exponent + precision; n > 0; --n) digits.push_back('0');
  const std::string_view all(digits.data(), digits.size());
  const std::size_t fraction = static_cast<std::size_t>(precision);

  fmt::memory_buffer text;
  if (negative) text.push_back('-');
  if (all.size() > fraction) {
    const std::string_view integer = all.substr(0, all.size() - fraction);
    const std::size_t first_nonzero = std::min(integer.find_first_not_of('0'), integer.size() - 1);
    text.append(integer.substr(first_nonzero));
  } else {
    text.push_back('0');
  }
  if (precision > 0) {
    text.push_back('.');
    for (std::size_t n = all.size(); n < fraction; ++n) text.push_back('0');
    text.append(all.substr(all.size() - std::min(all.size(), fraction)));
  }
  return Copy({text.data(), text.size()}, first, last);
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
  const bool negative = std::signbit(x);
  const bool fixed = format == std::chars_format::fixed;
  if (!fixed && precision + 1 <= kExactShortestDigits && std::fabs(x) >= DBL_MIN) {
    // The shortest digits, when there are few enough, at a fraction of the cost of exact rounding.
    const auto shortest = fmt::detail::dragonbox::to_decimal(x);
    char digits[20];
    const std::string_view text(
        digits, std::to_chars(digits, digits + sizeof digits, shortest.significand).ptr - digits);
    const std::size_t significant = text.find_last_not_of('0') + 1;
    if (significant <= static_cast<std::size_t>(precision) + 1) {
      const Decimal value{text.substr(0, significant),
                          shortest.exponent + static_cast<int>(text.size() - significant)};
      return WriteScientific(negative, value, precision, first, last);
    }
  }
  fmt::memory_buffer digits;
  fmt::detail::float_specs layout{};
  layout.format = fixed ? fmt::detail::float_format::fixed : fmt::detail::float_format::exp;
  const int exponent =
      fmt::detail::format_float(std::fabs(x), fixed ? precision : precision + 1, layout, digits);
  const Decimal value{{digits.data(), digits.size()}, exponent};
  return fixed ? WriteFixed(negative, value, precision, first, last)
               : WriteScientific(negative, value, precision, first, last);
}

}  // namespace core::float_chars
