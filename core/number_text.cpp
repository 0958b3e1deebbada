#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "core/float_chars.h"

namespace core {
namespace {

// Left out wherever they stand: spaces, tabs and line breaks, the ideographic space of a
// Chinese input method included.
constexpr bool IsDropped(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u3000';
}
constexpr bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
// The Halfwidth and Fullwidth Forms that have an ASCII twin (U+FF01 to U+FF5E), as a Chinese
// input method types them in full-width mode, read as that twin: "１２．５" as "12.5".
constexpr char16_t FoldFullWidth(char16_t c) {
  return c >= u'\uFF01' && c <= u'\uFF5E' ? static_cast<char16_t>(c - (u'\uFF01' - u'!')) : c;
}

// Whether a character can stand in a number at all: decimal and hexadecimal digits, signs, the
// point, exponent marks and the radix prefixes.
constexpr auto kNumberCharacters = [] {
  std::array<bool, 128> table{};
  for (char c : std::string_view("0123456789ABCDEFabcdef+-.&HhOo")) table[c] = true;
  return table;
}();
constexpr bool IsNumberCharacter(char16_t c) {
  return c < 128 && kNumberCharacters[c];
}

// The front of a text as ASCII, up to the first character that no number contains: full-width
// forms folded to ASCII, the dropped characters left out wherever they stand. A short one, as
// nearly every price is, is kept without allocating.
class NumberPrefix {
 public:
  explicit NumberPrefix(std::u16string_view text) {
    for (char16_t c : text) {
      c = FoldFullWidth(c);
      if (IsNumberCharacter(c)) {
        Append(static_cast<char>(c));
      } else if (!IsDropped(c)) {
        break;
      }
    }
  }
  std::string_view ascii() const {
    return size_ <= kShort ? std::string_view(short_.data(), size_) : std::string_view(long_);
  }

 private:
  static constexpr std::size_t kShort = 32;
  void Append(char c) {
    if (size_ < kShort) {
      short_[size_++] = c;
      return;
    }
    if (size_++ == kShort) long_.assign(short_.data(), kShort);
    long_.push_back(c);
  }
  std::array<char, kShort> short_;
  std::size_t size_ = 0;
  std::string long_;
};

// The longest decimal number at the front of a text:
// [sign] digits [. digits] [(E|e) [sign] digits], with at least one mantissa digit; an exponent
// mark without digits is not part of the number.
struct ScannedDecimal {
  std::size_t length = 0;    // characters that belong to the number
  bool has_digit = false;    // a mantissa digit was read
  bool nonzero = false;      // some mantissa digit is not 0
  std::int64_t leading = 0;  // decimal exponent of the first nonzero digit, exponent included
  // The mantissa digits from the first nonzero one as a whole number, while they fit, and the
  // power of ten that scales it to the number's value.
  std::uint64_t significand = 0;
  std::int64_t significant_digits = 0;
  std::int64_t scale = 0;
};

constexpr std::int64_t kExponentCap = std::int64_t{1} << 40;  // far beyond any double

template <class Char>
ScannedDecimal ScanDecimal(std::basic_string_view<Char> text) {
  ScannedDecimal s;
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : Char{}; };
  if (at(i) == '+' || at(i) == '-') ++i;
  const auto take_digit = [&s](Char digit) {
    s.has_digit = true;
    if (digit != '0') s.nonzero = true;
    if (!s.nonzero) return;
    if (++s.significant_digits <= 19) s.significand = s.significand * 10 + (digit - '0');
  };
  for (; IsDigit(at(i)); ++i) take_digit(at(i));
  s.leading = s.significant_digits - 1;
  if (at(i) == '.') {
    ++i;
    for (; IsDigit(at(i)); ++i) {
      const bool first_nonzero = !s.nonzero && at(i) != '0';
      take_digit(at(i));
      --s.scale;
      if (first_nonzero) s.leading = s.scale;
    }
  }
  s.length = i;
  if (!s.has_digit || (at(i) != 'E' && at(i) != 'e')) return s;

  ++i;
  const bool negative_exponent = at(i) == '-';
  if (at(i) == '+' || at(i) == '-') ++i;
  if (!IsDigit(at(i))) return s;
  std::int64_t exponent = 0;
  for (; IsDigit(at(i)); ++i) {
    if (exponent < kExponentCap) exponent = exponent * 10 + (at(i) - '0');
  }
  s.leading += negative_exponent ? -exponent : exponent;
  s.scale += negative_exponent ? -exponent : exponent;
  s.length = i;
  return s;
}

// The nearest double to a scanned number; empty on overflow. A number too small for a double
// reads as zero.
template <class Char>
std::optional<double> ToNumber(std::basic_string_view<Char> text, const ScannedDecimal& s) {
  const bool negative = text.front() == '-';
  // Up to 15 digits times a power of ten up to 10^22: both factors are exact doubles, so one
  // correctly rounded operation gives the nearest double.
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (s.significant_digits <= 15 && s.scale >= -22 && s.scale <= 22) {
    const double significand = static_cast<double>(s.significand);
    const double value =
        s.scale < 0 ? significand / kPowersOfTen[-s.scale] : significand * kPowersOfTen[s.scale];
    return negative ? -value : value;
  }
  const std::string ascii(text.begin() + (text.front() == '+' ? 1 : 0), text.begin() + s.length);
  double value = 0;
  const auto [end, error] =
      float_chars::FromChars(ascii.data(), ascii.data() + ascii.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (s.nonzero && s.leading > 0) return std::nullopt;
    return negative ? -0.0 : 0.0;
  }
  return value;
}

// Reads "&H"/"&O" digits as 16-bit or 32-bit two's complement; empty beyond 32 bits.
std::optional<double> ReadRadix(std::string_view digits, unsigned radix) {
  std::uint64_t value = 0;
  for (const char c : digits) {
    unsigned digit = radix;
    if (IsDigit(c)) digit = c - '0';
    if (radix == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (radix == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit >= radix) break;
    if (value <= 0xFFFF'FFFFu) value = value * radix + digit;
  }
  if (value <= 0xFFFFu) return static_cast<std::int16_t>(value);
  if (value <= 0xFFFF'FFFFu) return static_cast<std::int32_t>(value);
  return std::nullopt;
}

// Reads the number at the front of a text made only of characters that numbers contain.
std::optional<double> ReadLeadingNumber(std::string_view number) {
  if (number.size() >= 2 && number[0] == '&') {
    if (number[1] == 'H' || number[1] == 'h') return ReadRadix(number.substr(2), 16);
    if (number[1] == 'O' || number[1] == 'o') return ReadRadix(number.substr(2), 8);
  }
  const ScannedDecimal scanned = ScanDecimal(number);
  if (!scanned.has_digit) return 0.0;
  return ToNumber(number, scanned);
}

std::u16string Widen(std::string_view ascii) {
  return {ascii.begin(), ascii.end()};
}

// A finite nonzero number rounded to 15 significant digits: d.dddddddddddddd x 10^exponent.
struct Significant15 {
  bool negative = false;
  std::string digits;  // exactly 15
  int exponent = 0;
};

Significant15 RoundTo15Digits(double x) {
  char buffer[32];
  const auto written =
      float_chars::ToChars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
  std::string_view text(buffer, written.ptr - buffer);  // [-]d.ddddddddddddddde(+|-)dd[d]
  Significant15 r;
  r.negative = text.front() == '-';
  if (r.negative) text.remove_prefix(1);
  r.digits.push_back(text[0]);
  r.digits.append(text.substr(2, 14));
  std::from_chars(text.data() + 17 + (text[17] == '+'), text.data() + text.size(), r.exponent);

  // Near the largest double the rounding can go beyond the double range ("1.79769313486232E+308"
  // could never be read back); there the digits are cut instead of rounded up.
  if (r.exponent == 308) {
    double back = 0;
    if (float_chars::FromChars(buffer, written.ptr, back).ec == std::errc::result_out_of_range) {
      std::size_t i = r.digits.size() - 1;
      while (r.digits[i] == '0') r.digits[i--] = '9';
      --r.digits[i];
    }
  }
  return r;
}

}  // namespace

std::optional<double> ParseNumber(std::u16string_view text) {
  return ReadLeadingNumber(NumberPrefix(text).ascii());
}

double Round2(double x) {
  if (!(std::fabs(x) < 0x1p52)) return x;
  // The fixed form with two decimals is rounded from x's exact value, exact halves to even.
  char buffer[32];
  const auto written =
      float_chars::ToChars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 2);
  double rounded = 0;
  float_chars::FromChars(buffer, written.ptr, rounded);
  return rounded;
}

std::u16string NumberToText(double x) {
  if (!std::isfinite(x)) {
    std::u16string text = std::signbit(x) ? u"-" : u"";
    return text + (std::isnan(x) ? u"nan" : u"inf");
  }
  if (x == 0) return u"0";
  Significant15 r = RoundTo15Digits(x);
  r.digits.erase(r.digits.find_last_not_of('0') + 1);

  std::string text = r.negative ? "-" : "";
  if (r.exponent >= -4 && r.exponent <= 14) {
    if (r.exponent < 0) {
      text += "0.";
      text.append(-r.exponent - 1, '0');
      text += r.digits;
    } else {
      const std::size_t integer_digits = r.exponent + 1;
      if (r.digits.size() <= integer_digits) {
        text += r.digits;
        text.append(integer_digits - r.digits.size(), '0');
      } else {
        text.append(r.digits, 0, integer_digits);
        text += '.';
        text.append(r.digits, integer_digits);
      }
    }
  } else {
    text += r.digits[0];
    if (r.digits.size() > 1) {
      text += '.';
      text.append(r.digits, 1);
    }
    text += r.exponent < 0 ? "E-" : "E+";
    if (std::abs(r.exponent) < 10) text += '0';
    char exponent[8];
    text.append(exponent,
                std::to_chars(exponent, exponent + sizeof exponent, std::abs(r.exponent)).ptr);
  }
  return Widen(text);
}

std::u16string FormatResult(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return std::u16string(text);
  const std::u16string_view number = text.substr(first, text.find_last_not_of(u' ') + 1 - first);

  const ScannedDecimal scanned = ScanDecimal(number);
  if (!scanned.has_digit || scanned.length != number.size()) return std::u16string(text);
  const std::optional<double> value = ToNumber(number, scanned);
  if (!value) return std::u16string(text);

  if (std::fabs(*value) >= 1e15) {
    const Significant15 r = RoundTo15Digits(*value);
    std::string digits = r.negative ? "-" : "";
    digits += r.digits;
    digits.append(r.exponent + 1 - r.digits.size(), '0');
    return Widen(digits);
  }
  char buffer[32];
  const auto written =
      float_chars::ToChars(buffer, buffer + sizeof buffer, *value, std::chars_format::fixed, 2);
  std::string_view fixed(buffer, written.ptr - buffer);
  while (fixed.back() == '0') fixed.remove_suffix(1);
  if (fixed.back() == '.') fixed.remove_suffix(1);
  if (fixed == "-0") return u"0";
  return Widen(fixed);
}

}  // namespace core
