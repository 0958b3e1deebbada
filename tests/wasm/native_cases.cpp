// Writes seeded, reproducible cases for the WebAssembly module, with what the native core makes
// of them: for each case a tab, the texts of its fields before the tab's recomputation, the result
// and saving after it, and a hash of the summary sentence and of the shortened one. compare.mjs
// runs the same cases through the module and requires the same texts and hashes.
//   native_cases COUNT SEED FILE      writes COUNT cases
//   native_cases COUNT SEED --show N  prints case N's result, saving and both summaries, one a
//                                     line, as JSON strings
//
// The file: u32 count, then per case u32 tab, the tab's texts before (4, or 3 on the profit tab),
// the result and saving after (2, or 1), each a u32 length and that many UTF-16 code units, and
// the two u32 hashes; all little-endian.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator.h"
#include "core/number_text.h"
#include "core/summary.h"

namespace {

using core::Field;

struct Tab {
  std::vector<Field> fields;
  void (*recalc)(core::CalculatorFields&);
  std::u16string (*summary)(const core::CalculatorFields&);
};
const std::array<Tab, 4> kTabs = {{
    {{Field::Text1, Field::Text2, Field::Text3, Field::Label8},
     core::RecalcDiscount,
     core::DiscountSummary},
    {{Field::Text4, Field::Text5, Field::Text6, Field::Label15},
     core::RecalcOriginalPrice,
     core::OriginalPriceSummary},
    {{Field::Text7, Field::Text8, Field::Text9, Field::Label22},
     core::RecalcCurrentPrice,
     core::CurrentPriceSummary},
    {{Field::Text10, Field::Text11, Field::Text12}, core::RecalcProfit, core::ProfitSummary},
}};

// FNV-1a over UTF-16 code units; compare.mjs computes the same.
std::uint32_t Hash(std::u16string_view text) {
  std::uint32_t hash = 2166136261u;
  for (char16_t c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

// Texts such as a user types or pastes: numbers in every form that ParseNumber and FormatResult
// know, in ASCII and full-width characters, with spaces, junk and long digit runs.
class TextMaker {
 public:
  explicit TextMaker(std::uint64_t seed) : random_(seed) {}

  std::u16string Make() {
    switch (Below(10)) {
      case 0:
        return u"";
      case 1:
        return Pick(kEdges);
      case 2:
        return core::NumberToText(RandomDouble());
      case 3:
        return core::FormatResult(core::NumberToText(RandomDouble()));
      case 4:
        return Junk();
      case 5:
        return Radix();
      default:
        return Decimal();
    }
  }

 private:
  static constexpr std::u16string_view kEdges[] = {
      u"0",
      u"-0",
      u"10",
      u"5",
      u"8.5",
      u"0.125",
      u"10.05",
      u"1.15",
      u"0.25",
      u"0.75",
      u"1e308",
      u"-1e308",
      u"1.8e308",
      u"1e400",
      u"4.9e-324",
      u"1e-400",
      u"1E+15",
      u"999999999999999.99",
      u"1.7976931348623157e308",
      u"&HFFFF",
      u"&H8000",
      u"&H10000",
      u"&HFFFFFFFF",
      u"&H100000000",
      u"&O17",
      u"&",
      u"-",
      u".",
      u"1e",
      u"1,000",
      u"10元",
      u"８折",
      u"１２．５",
      u"－５",
      u"\u3000",
      u"1d3",
      u"abc",
  };
  static constexpr std::u16string_view kJunk[] = {
      u"元",     u"折",         u",",      u"a",      u"x",  u"(",      u"\u0000", u"\xD800",
      u"\xDFFF", u"\U0001F600", u"\u2026", u"\uFFFF", u"。", u"\u200F", u"%s",     u"\\",
  };
  static constexpr std::u16string_view kSpaces[] = {u" ", u"\t", u"\n", u"\r", u"\u3000"};

  std::uint64_t Below(std::uint64_t n) { return random_() % n; }
  bool OneIn(std::uint64_t n) { return Below(n) == 0; }
  template <std::size_t N>
  std::u16string Pick(const std::u16string_view (&from)[N]) {
    return std::u16string(from[Below(N)]);
  }

  // Any finite double, a binary fraction, or a price in cents.
  double RandomDouble() {
    switch (Below(3)) {
      case 0: {
        const double any = std::bit_cast<double>(random_());
        return std::isfinite(any) ? any : 0;
      }
      case 1:
        return std::ldexp(static_cast<double>(Below(1u << 30)), static_cast<int>(Below(120)) - 60);
      default:
        return static_cast<double>(static_cast<std::int64_t>(Below(20000000)) - 10000000) / 100;
    }
  }

  // A character of a number, as ASCII or as its full-width twin.
  std::u16string Char(char16_t ascii) {
    if (OneIn(6)) return std::u16string(1, static_cast<char16_t>(ascii - u'!' + u'\uFF01'));
    return std::u16string(1, ascii);
  }
  std::u16string Digits(std::size_t count) {
    std::u16string digits;
    for (std::size_t i = 0; i < count; ++i) digits += Char(static_cast<char16_t>(u'0' + Below(10)));
    return digits;
  }
  std::u16string DigitCount() { return Digits(OneIn(50) ? 20 + Below(400) : Below(6)); }
  std::u16string Space() { return OneIn(8) ? Pick(kSpaces) : u""; }

  std::u16string Decimal() {
    std::u16string text = Space();
    if (OneIn(3)) text += Char(OneIn(2) ? u'-' : u'+');
    text += Space() + DigitCount();
    if (OneIn(2)) text += Char(u'.') + Space() + DigitCount();
    if (OneIn(4)) {
      text += Char(OneIn(2) ? u'e' : u'E');
      if (OneIn(2)) text += Char(OneIn(2) ? u'-' : u'+');
      text += Digits(Below(4));
    }
    if (OneIn(4)) text += Pick(kJunk) + Decimal();
    return text + Space();
  }
  std::u16string Radix() {
    std::u16string text = Char(u'&') + Space() + Char(OneIn(2) ? u'H' : u'O');
    constexpr std::u16string_view kHex = u"0123456789ABCDEFabcdefG";
    for (auto n = Below(12); n > 0; --n) text += Char(kHex[Below(kHex.size())]);
    return text;
  }
  std::u16string Junk() {
    std::u16string text;
    for (auto n = Below(8); n > 0; --n) text += OneIn(2) ? Pick(kJunk) : Decimal();
    return text;
  }

  std::mt19937_64 random_;
};

void Put(std::FILE* file, std::uint32_t value) {
  const unsigned char bytes[4] = {
      static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
      static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  std::fwrite(bytes, 1, 4, file);
}
void Put(std::FILE* file, std::u16string_view text) {
  Put(file, static_cast<std::uint32_t>(text.size()));
  for (char16_t c : text) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(c),
                                    static_cast<unsigned char>(c >> 8)};
    std::fwrite(bytes, 1, 2, file);
  }
}

// One case: the tab's texts before, the native core's result and saving after, and the two
// summaries.
struct Case {
  std::uint32_t tab = 0;
  std::vector<std::u16string> before;
  std::vector<std::u16string> after;
  std::u16string summary;
  std::u16string shown_summary;
};

Case Run(TextMaker& maker, std::uint32_t tab) {
  Case c;
  c.tab = tab;
  core::InMemoryFields fields;
  for (Field field : kTabs[tab].fields) {
    c.before.push_back(maker.Make());
    fields.Write(field, c.before.back());
  }
  kTabs[tab].recalc(fields);
  // The inputs stay as they were: only the result field and the saving change.
  for (std::size_t i = 2; i < kTabs[tab].fields.size(); ++i) {
    c.after.push_back(fields.Read(kTabs[tab].fields[i]));
  }
  c.summary = kTabs[tab].summary(fields);
  c.shown_summary = kTabs[tab].summary(core::ShortenedForDisplay(fields));
  return c;
}

// A text as a JSON string, every code unit outside printable ASCII escaped.
std::string Json(std::u16string_view text) {
  std::string json = "\"";
  for (char16_t c : text) {
    if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\') {
      json += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      json += escape;
    }
  }
  return json + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view usage = "usage: native_cases COUNT SEED (FILE | --show N)\n";
  if (argc != 4 && argc != 5) return std::fputs(usage.data(), stderr), 2;
  const unsigned long count = std::strtoul(argv[1], nullptr, 10);
  TextMaker maker(std::strtoull(argv[2], nullptr, 10));
  const bool show = std::string_view(argv[3]) == "--show";
  if (show != (argc == 5)) return std::fputs(usage.data(), stderr), 2;
  const unsigned long shown = show ? std::strtoul(argv[4], nullptr, 10) : 0;

  std::FILE* file = show ? nullptr : std::fopen(argv[3], "wb");
  if (!show && !file) return std::perror(argv[3]), 1;
  if (file) Put(file, static_cast<std::uint32_t>(count));
  for (unsigned long i = 0; i < count; ++i) {
    const Case c = Run(maker, static_cast<std::uint32_t>(i % kTabs.size()));
    if (show && i == shown) {
      for (const auto& text : c.after) std::printf("%s\n", Json(text).c_str());
      std::printf("%s\n%s\n", Json(c.summary).c_str(), Json(c.shown_summary).c_str());
      return 0;
    }
    if (!file) continue;
    Put(file, c.tab);
    for (const auto& text : c.before) Put(file, text);
    for (const auto& text : c.after) Put(file, text);
    Put(file, Hash(c.summary));
    Put(file, Hash(c.shown_summary));
  }
  return file && std::fclose(file) == 0 ? 0 : 1;
}
