// Reading a double with fast_float, which rounds to the nearest double as std::from_chars does.
#include <fast_float/fast_float.h>

#include <cmath>
#include <system_error>

#include "core/float_chars_portable.h"

namespace core::float_chars::portable {

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  double read = 0;
  const fast_float::from_chars_result result = fast_float::from_chars(first, last, read);
  if (result.ec != std::errc()) return {result.ptr, result.ec};
  // fast_float gives an infinity where the text lies beyond the double range.
  if (std::isinf(read)) return {result.ptr, std::errc::result_out_of_range};
  value = read;
  return {result.ptr, std::errc()};
}

}  // namespace core::float_chars::portable
