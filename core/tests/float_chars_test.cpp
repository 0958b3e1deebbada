// The floating-point conversions under the core, whichever the build took (the standard
// library's, or fast_float and {fmt}): known texts, and exact rounding checked against integer
// arithmetic on the binary value.
#include "core/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace core::float_chars {
namespace {

std::string Write(double x, std::chars_format format, int precision) {
  char buffer[400];
  const std::to_chars_result written =
      ToChars(buffer, buffer + sizeof buffer, x, format, precision);
  EXPECT_EQ(written.ec, std::errc());
  return std::string(buffer, written.ptr);
}

// The whole text read; empty when its value lies beyond the double range.
std::optional<double> Read(std::string_view text) {
  double value = 0;
  const std::from_chars_result read = FromChars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(read.ptr, text.data() + text.size()) << text;
  if (read.ec == std::errc::result_out_of_range) return std::nullopt;
  return value;
}

struct WriteCase {
  double x;
  std::chars_format format;
  int precision;
  std::string_view expected;
};

TEST(FloatChars, WritesAsToCharsDoes) {
  constexpr auto fixed = std::chars_format::fixed;
  constexpr auto scientific = std::chars_format::scientific;
  const WriteCase cases[] = {
      {8.333333333333334, fixed, 2, "8.33"},
      {0.125, fixed, 2, "0.12"},  // exact halves to even
      {0.375, fixed, 2, "0.38"},
      {-0.125, fixed, 2, "-0.12"},
      {2.675, fixed, 2, "2.67"},           // below the half in binary
      {10.05 * 5 / 10, fixed, 2, "5.03"},  // above it
      {0.00010000000000000005, fixed, 2, "0.00"},  // 17 significant digits below a thousandth
      {-0.001, fixed, 2, "-0.00"},
      {-0.0, fixed, 2, "-0.00"},
      {0, fixed, 0, "0"},
      {1e15, fixed, 2, "1000000000000000.00"},
      {4503599627370495.5, fixed, 2, "4503599627370495.50"},
      {0, scientific, 14, "0.00000000000000e+00"},
      {8.33, scientific, 14, "8.33000000000000e+00"},
      {1e15, scientific, 14, "1.00000000000000e+15"},
      {1000000000000005.0, scientific, 14, "1.00000000000000e+15"},  // exact half to even
      {1000000000000015.0, scientific, 14, "1.00000000000002e+15"},
      {123456789012345678.0, scientific, 14, "1.23456789012346e+17"},
      {0.30000000000000004, scientific, 14, "3.00000000000000e-01"},
      {0.00001, scientific, 14, "1.00000000000000e-05"},
      {DBL_MAX, scientific, 14, "1.79769313486232e+308"},
      {-DBL_MAX, scientific, 14, "-1.79769313486232e+308"},
      {4.9e-324, scientific, 14, "4.94065645841247e-324"},  // subnormal: its exact digits
      {DBL_MIN, scientific, 14, "2.22507385850720e-308"},
      {0.1, scientific, 16, "1.0000000000000001e-01"},
      {0.00010000000000000005, scientific, 16, "1.0000000000000005e-04"},
      {5, scientific, 0, "5e+00"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(Write(c.x, c.format, c.precision), c.expected);
  }
  char small[4];
  EXPECT_EQ(ToChars(small, small + sizeof small, 12345.0, std::chars_format::fixed, 2).ec,
            std::errc::value_too_large);
}

struct ReadCase {
  std::string_view text;
  std::optional<double> expected;  // empty: beyond the double range
};

TEST(FloatChars, ReadsTheNearestDouble) {
  const ReadCase cases[] = {
      {"8.33", 8.33},
      {"-0.5", -0.5},
      {"1e3", 1000},
      {"1.7976931348623157e308", DBL_MAX},
      {"1.7976931348623158e308", DBL_MAX},  // still rounds down to it
      {"1.8e308", std::nullopt},
      {"-1e400", std::nullopt},
      {"4.9e-324", 4.9e-324},
      {"9007199254740993", 9007199254740992.0},  // the half between two doubles, to even
      {"9007199254740993.000000000000000000001", 9007199254740994.0},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Read(c.text), c.expected);
  }
  // Too small for a double: zero, or out of range, as the library has it.
  const std::optional<double> tiny = Read("0.1e-999");
  EXPECT_TRUE(!tiny || *tiny == 0);
}

// x with two decimals, rounded from its exact binary value with halves to even, by integer
// arithmetic: x = m * 2^e, so 100x = 100m * 2^e, with 100m below 2^60.
std::string FixedTwoByIntegers(double x) {
  int e = 0;
  const double fraction = std::frexp(std::fabs(x), &e);  // |x| = fraction * 2^e
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  e -= 53;
  const std::uint64_t n = m * 100;
  std::uint64_t hundredths = 0;
  if (e >= 0) {
    hundredths = n << e;
  } else if (-e < 64) {
    const std::uint64_t rest = n & ((std::uint64_t{1} << -e) - 1);
    const std::uint64_t half = std::uint64_t{1} << (-e - 1);
    hundredths = n >> -e;
    if (rest > half || (rest == half && hundredths % 2 == 1)) ++hundredths;
  }
  const char cents[] = {'.', static_cast<char>('0' + hundredths / 10 % 10),
                        static_cast<char>('0' + hundredths % 10), '\0'};
  std::string text = std::signbit(x) ? "-" : "";
  text += std::to_string(hundredths / 100);
  text += cents;
  return text;
}

// Any double written with 17 significant digits reads back to itself, and two decimals are
// rounded from the exact binary value.
TEST(FloatChars, RoundsExactlyAndReadsBack) {
  std::mt19937_64 random(20261213);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random();
    const double any = std::bit_cast<double>(bits);
    if (std::isfinite(any)) {
      const std::string text = Write(any, std::chars_format::scientific, 16);
      ASSERT_EQ(Read(text), any) << text;
    }
    // Prices, binary fractions with halves among them, and values up to 2^50.
    for (const double x :
         {static_cast<double>(bits % 10000000) / 100,
          std::ldexp(static_cast<double>(bits % 100000), -static_cast<int>(bits >> 59)),
          std::ldexp(static_cast<double>(bits >> 14), -static_cast<int>(bits % 64))}) {
      for (const double signed_x : {x, -x}) {
        ASSERT_EQ(Write(signed_x, std::chars_format::fixed, 2), FixedTwoByIntegers(signed_x))
            << signed_x;
      }
    }
  }
}

// The texts written for some 4.2 million values, hashed: the same hash from every build means the
// same texts to the last character, whichever conversions the build took. The expected hash is
// that of the standard library's std::to_chars (libstdc++); the libc++ build (fast_float and
// {fmt}) and any other must give it too.
TEST(FloatChars, WritesTheSameTextsInEveryBuild) {
  std::uint64_t hash = 14695981039346656037u;  // FNV-1a over every text and its end
  const auto add = [&hash](double x, std::chars_format format, int precision) {
    for (const char c : Write(x, format, precision) + '\n') {
      hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    }
  };
  constexpr auto fixed = std::chars_format::fixed;
  constexpr auto scientific = std::chars_format::scientific;
  // The extremes, fixed too: the largest doubles in all their digits, the smallest as zeros.
  for (const double x :
       {DBL_MAX, std::nextafter(DBL_MAX, 0.0), DBL_MIN, std::nextafter(DBL_MIN, 0.0), DBL_TRUE_MIN,
        2 * DBL_TRUE_MIN, 0.0, 1.0, 0x1p52, 0x1p53, 0x1p53 + 2}) {
    for (int precision = 0; precision <= 17; ++precision) {
      for (const double signed_x : {x, -x}) {
        add(signed_x, scientific, precision);
        add(signed_x, fixed, precision);
      }
    }
  }
  std::mt19937_64 random(20261214);
  for (int i = 0; i < 600000; ++i) {
    const std::uint64_t bits = random();
    const int precision = static_cast<int>(bits >> 59) % 18;  // 0 to 17
    // Any finite double, subnormals among them, at every precision.
    const double any = std::bit_cast<double>(bits);
    if (std::isfinite(any)) add(any, scientific, precision);
    // A subnormal.
    add(std::bit_cast<double>(bits & 0x800fffffffffffffu), scientific, precision);
    // Prices, as the core writes them: two decimals, and 15 significant digits.
    const double price = static_cast<double>(bits % 10000000000) / 100;
    add(price, fixed, 2);
    add(price, scientific, 14);
    // Exact halves at the precision: an odd number of halves of the last fixed decimal place
    // (odd / 2^(precision + 1)), and a 16-digit integer ending in 5 at 14 digits after the point.
    add(std::ldexp(static_cast<double>((bits >> 20) | 1), -(precision + 1)), fixed, precision);
    add(static_cast<double>(bits % 100000000000000 * 10 + 1000000000000005), scientific, 14);
    // Values up to 2^50 with binary fractions, fixed at every precision.
    add(std::ldexp(static_cast<double>(bits >> 14), -static_cast<int>(bits % 64)), fixed,
        precision);
  }
  EXPECT_EQ(hash, 2200766479008823851u);
}

}  // namespace
}  // namespace core::float_chars
