// Decimal text of doubles, alike to the character in every build: the page matches the desktop.
#pragma once

#include <charconv>

namespace core::float_chars {

// Reads "[-]digits[.digits][(E|e)[sign]digits]" from the front of [first, last) as the nearest
// double, as std::from_chars does in chars_format::general. A value beyond the double range gives
// errc::result_out_of_range; a value too small for a double gives either that error or zero of
// the text's sign, depending on the library.
std::from_chars_result FromChars(const char* first, const char* last, double& value);

// Writes a finite x as std::to_chars(first, last, x, format, precision) does, for
// chars_format::fixed and chars_format::scientific: the exact binary value rounded to `precision`
// digits after the point, an exact half to even.
std::to_chars_result ToChars(char* first, char* last, double x, std::chars_format format,
                             int precision);

}  // namespace core::float_chars
