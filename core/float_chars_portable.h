// fast_float and {fmt} for libraries that convert no doubles; named apart so tests can compare.
#pragma once

#include <charconv>

namespace core::float_chars::portable {

// fast_float: the nearest double, as std::from_chars gives it.
std::from_chars_result FromChars(const char* first, const char* last, double& value);

// {fmt}: the exact binary value rounded to `precision` digits, as std::to_chars writes it.
std::to_chars_result ToChars(char* first, char* last, double x, std::chars_format format,
                             int precision);

}  // namespace core::float_chars::portable
