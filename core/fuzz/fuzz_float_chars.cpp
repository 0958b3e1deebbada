// The portable conversions (fast_float, {fmt}) against the standard library's, byte for byte: the
// first byte picks reading or writing. Writing: a double, a format, a precision of 0 to 17 and a
// room of 0 to 400 characters, into a buffer of exactly that room so that the sanitizers see any
// write past it. Reading: a text of the characters that the core hands over (digits, point,
// signs, exponent marks). Any difference stops the run.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "core/float_chars_portable.h"

namespace {

void Write(const std::uint8_t* data, std::size_t size) {
  double x = 0;
  if (size < sizeof x + 2) return;
  std::memcpy(&x, data, sizeof x);
  if (!std::isfinite(x)) return;
  const auto format = data[sizeof x] % 2 ? std::chars_format::fixed : std::chars_format::scientific;
  const int precision = data[sizeof x] / 2 % 18;
  const std::size_t room = size > sizeof x + 2 ? (data[sizeof x + 1] | data[sizeof x + 2] << 8) % 401
                                               : 400;
  const auto expected_buffer = std::make_unique<char[]>(room);
  const auto actual_buffer = std::make_unique<char[]>(room);
  char* expected_first = expected_buffer.get();
  char* actual_first = actual_buffer.get();
  const std::to_chars_result expected =
      std::to_chars(expected_first, expected_first + room, x, format, precision);
  const std::to_chars_result actual = core::float_chars::portable::ToChars(
      actual_first, actual_first + room, x, format, precision);
  if (expected.ec != actual.ec) std::abort();
  if (expected.ec != std::errc()) return;  // what is left in the buffer is unspecified
  const std::string_view expected_text(expected_first, expected.ptr - expected_first);
  const std::string_view actual_text(actual_first, actual.ptr - actual_first);
  if (expected_text != actual_text) std::abort();
}

void Read(const std::uint8_t* data, std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) text += "0123456789.-eE+"[data[i] % 15];
  const auto buffer = std::make_unique<char[]>(text.size());
  std::memcpy(buffer.get(), text.data(), text.size());
  const char* first = buffer.get();
  const char* last = first + text.size();
  double expected = 1.5;
  double actual = 1.5;
  const std::from_chars_result from_std = std::from_chars(first, last, expected);
  const std::from_chars_result portable =
      core::float_chars::portable::FromChars(first, last, actual);
  if (from_std.ptr != portable.ptr) std::abort();
  // A text too small for a double: libstdc++ says out of range, fast_float gives zero of its sign.
  const bool underflow = from_std.ec == std::errc::result_out_of_range &&
                         portable.ec == std::errc() && actual == 0 &&
                         std::signbit(actual) == (text.front() == '-');
  if (from_std.ec != portable.ec && !underflow) std::abort();
  if (from_std.ec == std::errc() && std::memcmp(&expected, &actual, sizeof expected) != 0) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0) {
    Write(data + 1, size - 1);
  } else {
    Read(data + 1, size - 1);
  }
  return 0;
}
