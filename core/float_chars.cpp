// Each direction through <charconv> where the build found it converts doubles, else portably.
#include "core/float_chars.h"

#include "core/float_chars_portable.h"

namespace core::float_chars {

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
#if SHOP_STD_FLOAT_FROM_CHARS
  return std::from_chars(first, last, value);
#else
  return portable::FromChars(first, last, value);
#endif
}

std::to_chars_result ToChars(char* first, char* last, double x, std::chars_format format,
                             int precision) {
#if SHOP_STD_FLOAT_TO_CHARS
  return std::to_chars(first, last, x, format, precision);
#else
  return portable::ToChars(first, last, x, format, precision);
#endif
}

}  // namespace core::float_chars
