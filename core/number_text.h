// Conversions between field texts and numbers. Every function here is pure, locale-free and
// never throws for any input text: the decimal separator is always ".", and no regional
// setting of the machine changes a result.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// Reads the number at the front of a field text and ignores the rest. Full-width forms with an
// ASCII twin (U+FF01 to U+FF5E) read as that twin, and spaces, tabs, line breaks and ideographic
// spaces are dropped wherever they stand. "&H"/"&O" read hexadecimal/octal whole numbers as 16-bit
// (up to FFFF) or 32-bit two's complement. A text without a leading number reads as 0. Empty
// exactly when the number lies beyond the double range (overflow).
//   "10元" -> 10     " 1 0 " -> 10    "1,000" -> 1     "1.2.3" -> 1.2    ".5" -> 0.5
//   "abc" -> 0       "" -> 0          "1e3" -> 1000    "&HFFFF" -> -1    "&H10000" -> 65536
//   "1e-400" -> 0    "1e400" -> empty "&H100000000" -> empty (beyond 32 bits)   "１２．５" -> 12.5
std::optional<double> ParseNumber(std::u16string_view text);

// The multiple of 0.01 nearest to x by x's exact binary value, as the nearest double; an exact
// half goes to the even hundredth. Magnitudes of 2^52 and more, and non-finite x, are returned
// unchanged.
//   8.333333333333334 -> 8.33   0.125 -> 0.12   0.375 -> 0.38   -0.125 -> -0.12   0.004 -> 0
//   5.0250000000000004 (10.05 * 5 / 10) -> 5.03   2.5 -> 2.5   1e15 -> 1e15
double Round2(double x);

// The general text form of a finite number: 15 significant digits, plain decimal notation for
// decimal exponents -4 to 14, otherwise the exponent form with a signed, at least two-digit
// exponent. Zero of either sign is "0". A value whose 15-digit rounding would lie beyond the
// double range is cut to 15 digits instead, so that every text written reads back.
//   8.33 -> "8.33"   20 -> "20"   -1.67 -> "-1.67"   0.30000000000000004 -> "0.3"
//   1e15 -> "1E+15"   123456789012345678 -> "1.23456789012346E+17"   0.00001 -> "1E-05"
//   1.7976931348623157e308 -> "1.79769313486231E+308"
std::u16string NumberToText(double x);

// Rewrites a numeric field text with the pattern "0.##": at least one integer digit, at most
// two decimals (halves by exact value, to even), no trailing zeros, no "." after a whole number,
// never an exponent, never "-0". Magnitudes of 1e15 and more are written with their 15
// significant digits followed by zeros. A text that is not strictly numeric (optional sign,
// digits with an optional fraction, optional exponent, spaces only around it), or whose value
// lies beyond the double range, is returned unchanged.
//   "" -> ""   "abc" -> "abc"   "10元" -> "10元"   "2.50" -> "2.5"   ".5" -> "0.5"
//   "  7 " -> "7"   "8.333" -> "8.33"   "1E+15" -> "1000000000000000"   "-0.001" -> "0"
std::u16string FormatResult(std::u16string_view text);

}  // namespace core
