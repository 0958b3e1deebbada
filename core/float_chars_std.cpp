// The standard library's own floating-point <charconv>.
#include "core/float_chars.h"

namespace core::float_chars {

// Both conversions pass straight through to <charconv>, so a failed read leaves value untouched.
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

std::to_chars_result ToChars(char* first, char* last, double x, std::chars_format format,
                             int precision) {
  // No NUL is written; the text ends at the returned ptr.
  return std::to_chars(first, last, x, format, precision);
}

}  // namespace core::float_chars
