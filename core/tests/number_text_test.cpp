#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace core {
namespace {

using namespace std::literals;

std::string Utf8(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

struct ParseCase {
  std::u16string_view text;
  std::optional<double> expected;  // empty: the read overflows
};

TEST(ParseNumber, ReadsTheLeadingNumber) {
  // 1e309 written out, with a fraction after it: the first digit, not the fraction's, tells
  // overflow from underflow.
  const std::u16string beyond_with_fraction = u"1" + std::u16string(309, u'0') + u".5";
  // 1e-330 after 400 leading zeros, which are no significant digits.
  const std::u16string tiny_after_zeros = std::u16string(400, u'0') + u"1e-330";
  const ParseCase cases[] = {
      // Nothing readable counts as zero.
      {u"", 0},
      {u"abc", 0},
      {u"-", 0},
      {u".", 0},
      {u"+", 0},
      {u"e5", 0},
      {u"--5", 0},
      // Spaces, tabs and line feeds vanish wherever they stand.
      {u"   12.50  ", 12.5},
      {u"1 2", 12},
      {u" 1 0 ", 10},
      {u"1 000", 1000},
      {u"- 5", -5},
      {u"\t7\n", 7},
      {u"1\t.\n5", 1.5},
      // Signs, fractions and exponents.
      {u"-3", -3},
      {u"+3", 3},
      {u"+1234567890123456.5", 1234567890123456.5},  // past 15 digits: the sign skipped alone
      {u"900719925474099.5", 900719925474099.5},     // 16 digits, as a whole number no double
      {u".5", 0.5},
      {u"5.", 5},
      {u"-.5", -0.5},
      {u"1e3", 1000},
      {u"1.5E-2", 0.015},
      {u"1E+15", 1e15},
      {u"1e22", 1e22},  // the largest power of ten that a double holds exactly, and the next
      {u"1e23", 1e23},
      {u"1e", 1},
      {u"1e+", 1},
      {u"2E-x", 2},
      {u"1d3", 1},
      // Reading stops at the first character that does not continue the number.
      {u"10元", 10},
      {u"8折", 8},
      {u"1,000", 1},
      {u"1.2.3", 1.2},
      {u"12abc", 12},
      {u"\u2431", 0},
      {u"1\u2432", 1},
      {u"1\u0080", 1},  // just above ASCII
      // 32 characters, the most kept without allocating, and one more.
      {u"10000000000000000000000000000000", 1e31},
      {u"100000000000000000000000000000000", 1e32},
      // What a Chinese input method types: full-width digits, the ideographic space, and CR.
      {u"\uFF11\uFF19\uFF19", 199},
      {u"\uFF11\uFF10元", 10},
      {u"1\uFF10.\uFF15", 10.5},
      {u"-\uFF18", -8},
      {u".\uFF15", 0.5},
      {u"1e\uFF13", 1000},
      {u"1E-\uFF12", 0.01},
      {u"&H\uFF11\uFF10", 16},
      {u"\u3000"
       u"5",
       5},
      {u"1\u30000", 10},
      {u"5\r", 5},
      {u"1\r\n2", 12},
      {u"\uFF0F", 0},  // just below the full-width digits
      {u"\uFF1A", 0},  // just above
      // Every full-width form with an ASCII twin reads as that twin, whole numbers included.
      {u"１２．５", 12.5},
      {u"－５", -5},
      {u"＋５", 5},
      {u"１ｅ３", 1000},
      {u"１Ｅ３", 1000},
      {u"＆Ｈ１Ｆ", 31},
      {u"＆ｈ１ｆ", 31},
      {u"＆Ｏ１７", 15},
      {u"１，０００", 1},
      {u"１２．５元", 12.5},
      {u"－\u3000１２．５", -12.5},
      {u"1．5E－2", 0.015},
      {u"１２。５", 12},  // the ideographic full stop is not in the block: it ends the number
      {u"\uFF00"
       u"5",
       0},              // just below the block
      {u"5\uFF5F", 5},  // just above
      {u"1\0002"sv, 1},
      // Radix forms: 16-bit, then 32-bit two's complement.
      {u"&HFF", 255},
      {u"&hff", 255},
      {u"&HA", 10},  // the first letter digit, both cases
      {u"&ha", 10},
      {u"&HFFFF", -1},
      {u"&H8000", -32768},
      {u"&H7FFF", 32767},
      {u"&H10000", 65536},
      {u"&HFFFFFFFF", -1},
      {u"&H80000000", -2147483648.0},
      {u"&O17", 15},
      {u"&o177777", -1},
      {u"&O8", 0},
      {u"&H", 0},
      {u"&HG", 0},
      {u"& H F", 15},
      {u"&H0000000000FF", 255},
      {u"&17", 0},
      {u"1H", 1},  // a radix letter without "&" ends the number
      {u"&", 0},
      // Beyond 32 bits, and beyond the double range, the read fails.
      {u"&H100000000", std::nullopt},
      {u"&HFFFFFFFFFFFFFFFFFF", std::nullopt},
      {u"1e400", std::nullopt},
      {u"-1e400", std::nullopt},
      {u"1e99999999999999999999", std::nullopt},
      {u"1.8e308", std::nullopt},
      {beyond_with_fraction, std::nullopt},
      // Too small for a double reads as zero; the largest double and subnormals read exactly.
      {u"1e-400", 0},
      {tiny_after_zeros, 0},
      {u"0e999999", 0},
      {u"0.0000e400", 0},
      {u"1.7976931348623157e308", DBL_MAX},
      {u"4.9e-324", 4.9e-324},
      {u"0.001e311", 1e308},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(Utf8(c.text));
    const std::optional<double> read = ParseNumber(c.text);
    ASSERT_EQ(read.has_value(), c.expected.has_value());
    if (read) {
      EXPECT_EQ(*read, *c.expected);
    }
  }
}

TEST(ParseNumber, ReadsLongDigitRunsExactly) {
  // 300 digits: 1 followed by 299 zeros, then the same as a fraction.
  const std::u16string big = u"1" + std::u16string(299, u'0');
  EXPECT_EQ(ParseNumber(big), 1e299);
  EXPECT_EQ(ParseNumber(u"0." + std::u16string(299, u'0') + u"1"), 1e-300);
  EXPECT_FALSE(ParseNumber(u"1" + std::u16string(400, u'0')).has_value());
  // Rounding that needs every digit: just above the half-way point between two doubles.
  EXPECT_EQ(ParseNumber(u"9007199254740993." + std::u16string(200, u'0') + u"1"),
            9007199254740994.0);
}

struct RoundCase {
  double x;
  double expected;
};

TEST(Round2, RoundsToTheNearestHundredthHalvesToEven) {
  const RoundCase cases[] = {
      {8.333333333333334, 8.33},
      {23.329999999999998, 23.33},
      {0.125, 0.12},
      {0.375, 0.38},
      {-0.125, -0.12},
      {2.5, 2.5},
      {0.004, 0},
      {0.005, 0.01},
      {1e15, 1e15},
      // Not exact halves: the exact binary value decides.
      {10.05 * 5 / 10, 5.03},
      {1.15 * 5 / 10, 0.57},
      {2.675, 2.67},
      // From 2^52 on there is no fraction.
      {4503599627370496.0, 4503599627370496.0},
      {4503599627370497.0, 4503599627370497.0},
      {4503599627370495.5, 4503599627370495.5},
      {-1e300, -1e300},
      {DBL_MAX, DBL_MAX},
      {1e-320, 0},
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(Round2(c.x), c.expected);
  }
  EXPECT_TRUE(std::signbit(Round2(-0.004)));
}

struct TextCase {
  double x;
  std::u16string_view expected;
};

TEST(NumberToText, WritesFifteenDigitsAndSwitchesToExponentForm) {
  const TextCase cases[] = {
      {8.33, u"8.33"},
      {20, u"20"},
      {-1.67, u"-1.67"},
      {0.5, u"0.5"},
      {0.30000000000000004, u"0.3"},
      {999999999999999, u"999999999999999"},
      {1e15, u"1E+15"},
      {123456789012345678.0, u"1.23456789012346E+17"},
      {-2.5e20, u"-2.5E+20"},
      {1e308, u"1E+308"},
      {0.0001, u"0.0001"},
      {0.00001, u"1E-05"},
      {12345678901234.57, u"12345678901234.6"},
      {0, u"0"},
      {-0.0, u"0"},
      {99999999999999.95, u"100000000000000"},
      {999999999999999.9, u"1E+15"},
      {1.5e-7, u"1.5E-07"},
      {1e-9, u"1E-09"},  // the last exponent written with a leading zero
      {1e-10, u"1E-10"},
      {4.9e-324, u"4.94065645841247E-324"},
      {0.01, u"0.01"},
      {-123.456, u"-123.456"},
      {100, u"100"},
      {1e14, u"100000000000000"},
      // The largest doubles are cut, not rounded, to stay within the double range.
      {DBL_MAX, u"1.79769313486231E+308"},
      {-DBL_MAX, u"-1.79769313486231E+308"},
      {1.797693134862315e308, u"1.79769313486231E+308"},
      {1.797693134862314e308, u"1.79769313486231E+308"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(NumberToText(c.x), c.expected);
  }
}

struct FormatCase {
  std::u16string_view text;
  std::u16string_view expected;
};

TEST(FormatResult, WritesZeroPointTwoHashes) {
  const FormatCase cases[] = {
      {u"", u""},
      {u"8.33", u"8.33"},
      {u"2.50", u"2.5"},
      {u"0.5", u"0.5"},
      {u".5", u"0.5"},
      {u"-1.67", u"-1.67"},
      {u"1E+15", u"1000000000000000"},
      {u"8.333", u"8.33"},
      {u"  7 ", u"7"},
      {u"5.", u"5"},
      {u"+5", u"5"},
      {u"20", u"20"},
      {u"0", u"0"},
      {u"1.23456789012346E+17", u"123456789012346000"},
      {u"-2.5E+20", u"-250000000000000000000"},
      {u"1E-05", u"0"},
      {u"0.125", u"0.12"},
      {u"0.375", u"0.38"},
      {u"0.135", u"0.14"},
      {u"999.999", u"1000"},
      {u"1e-400", u"0"},
      // Negative values that round to zero, and negative zero, are written "0".
      {u"-0.001", u"0"},
      {u"-0", u"0"},
      {u"-0.00", u"0"},
      // Digits beyond the fifteenth of huge values are zeros; the largest double reads back.
      {u"123456789012345678", u"123456789012346000"},
      // Below 1e15 every digit is kept.
      {u"999999999999999.87", u"999999999999999.88"},
      {u"999999999999999.99", u"1000000000000000"},
      {u"12345678901234.57", u"12345678901234.57"},
      // Not numeric: returned unchanged.
      {u"abc", u"abc"},
      {u"10元", u"10元"},
      {u"1 2", u"1 2"},
      {u"-", u"-"},
      {u".", u"."},
      {u"   ", u"   "},
      {u"1e", u"1e"},
      {u"e5", u"e5"},
      {u"1,000", u"1,000"},
      {u"&HFF", u"&HFF"},
      {u"\t5", u"\t5"},
      {u"\u2431"
       u"0",
       u"\u2431"
       u"0"},
      {u"1\u3130", u"1\u3130"},
      {u"5 ", u"5"},
      {u"(5)", u"(5)"},
      {u"\uFF15", u"\uFF15"},
      // Beyond the double range: unchanged, exponent and all.
      {u"1.79769313486232E+308", u"1.79769313486232E+308"},
      {u"1e400", u"1e400"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(Utf8(c.text));
    EXPECT_EQ(FormatResult(c.text), c.expected);
  }
  // The largest double: its fifteen digits cut, so that the text reads back.
  const std::u16string largest = u"179769313486231" + std::u16string(294, u'0');
  EXPECT_EQ(FormatResult(u"1.7976931348623157E+308"), largest);
  EXPECT_EQ(FormatResult(NumberToText(DBL_MAX)), largest);
  EXPECT_TRUE(ParseNumber(largest).has_value());
}

// Every text that FormatResult writes is its own result again and reads back as the value shown,
// across the whole exponent range and the rounding boundaries.
TEST(FormatResult, IsIdempotentAndReadsBack) {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = next();
    double x = 0;
    static_assert(sizeof x == sizeof bits);
    std::memcpy(&x, &bits, sizeof x);
    if (!std::isfinite(x)) continue;
    for (double value : {x, Round2(x), std::ldexp(static_cast<double>(bits % 100000), -7)}) {
      const std::u16string general = NumberToText(value);
      const std::u16string formatted = FormatResult(general);
      SCOPED_TRACE(Utf8(general) + " -> " + Utf8(formatted));
      ASSERT_EQ(formatted.find(u'E'), std::u16string::npos);
      ASSERT_EQ(FormatResult(formatted), formatted);
      ASSERT_TRUE(ParseNumber(formatted).has_value());
    }
  }
}

}  // namespace
}  // namespace core
