// The conversions under a German locale, whose decimal separator is the comma, set for the whole
// process both in C and in C++: every result must be the same as under the "C" locale.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "core/calculator.h"
#include "core/number_text.h"

namespace core {
namespace {

TEST(Locale, CommaDecimalLocaleChangesNothing) {
  ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << "the test runs with LC_ALL=de_DE.UTF-8";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  std::locale::global(std::locale(""));

  EXPECT_EQ(ParseNumber(u"12.5"), 12.5);
  EXPECT_EQ(ParseNumber(u"12,5"), 12);
  EXPECT_EQ(NumberToText(-1.67), u"-1.67");
  EXPECT_EQ(NumberToText(123456789012345678.0), u"1.23456789012346E+17");
  EXPECT_EQ(FormatResult(u"8.333"), u"8.33");
  EXPECT_EQ(FormatResult(u"8,333"), u"8,333");
  EXPECT_EQ(Round2(0.375), 0.38);

  InMemoryFields fields{{Field::Text4, u"10"}, {Field::Text5, u"3"}};
  RecalcOriginalPrice(fields);
  EXPECT_EQ(fields.Read(Field::Text6), u"33.33");
  EXPECT_EQ(fields.Read(Field::Label15), u"23.33");
}

}  // namespace
}  // namespace core
