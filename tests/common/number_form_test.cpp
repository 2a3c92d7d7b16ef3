/*
 * Checks how numbers become text, how text becomes numbers, and the rounding to whole types. The
 * print form has a sign place in front and a blank behind, number_text drops the blank behind, and
 * the write form has neither. Failures are compared by number through failure_of, with 6 for a
 * value its target cannot hold. The forms and the whole types settle halves differently, so the
 * rounding cases must not be carried over from one to the other.
 */
#include "common/number_form.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/number_read.h"
#include "common/rounding.h"
#include "platform/failure.h"
#include "tests/support/failure_of.h"

namespace kelvor::common {
namespace {

using kelvor::test::failure_of;

TEST(NumberFormInt, SignPositionDigitsAndTrailingBlank) {
  EXPECT_EQ(print_form_int(3), " 3 ");
  EXPECT_EQ(print_form_int(-1), "-1 ");
  EXPECT_EQ(print_form_int(0), " 0 ");
  EXPECT_EQ(print_form_int(-2147483648LL), "-2147483648 ");
  // The magnitude of INT64_MIN does not fit an int64_t, so a conversion that simply negated the
  // value would overflow.
  EXPECT_EQ(print_form_int(INT64_MIN), "-9223372036854775808 ");
  EXPECT_EQ(number_text_int(7), " 7");
  EXPECT_EQ(write_form_int(3), "3");
  EXPECT_EQ(write_form_int(-1), "-1");
}

struct SingleCase {
  float value;
  const char* print;
};

// Names a failing case by its expected text in GoogleTest's output.
void PrintTo(const SingleCase& c, std::ostream* os) { *os << '"' << c.print << '"'; }

class NumberFormSingle : public ::testing::TestWithParam<SingleCase> {};

TEST_P(NumberFormSingle, PrintForm) {
  EXPECT_EQ(print_form_single(GetParam().value), GetParam().print) << GetParam().value;
}

// Seven significant digits are kept. Fixed notation needs at most seven digits before the point,
// or seven places after it for values below 1: 1E-7 is written out, while 1.2E-7 would need eight
// places and takes an exponent. The digits come from the stored float: 200 / 3 is held as about
// 66.666664 and so prints 66.66666, not 66.66667.
INSTANTIATE_TEST_SUITE_P(Cases, NumberFormSingle,
                         ::testing::Values(SingleCase{0.5f, " .5 "}, SingleCase{0.05f, " .05 "},
                                           SingleCase{123.456f, " 123.456 "}, SingleCase{200.0f, " 200 "},
                                           SingleCase{-1.0f, "-1 "}, SingleCase{0.0f, " 0 "}, SingleCase{-0.0f, " 0 "},
                                           SingleCase{0.1f, " .1 "},
                                           // 7 significant digits of the float's exact binary value
                                           SingleCase{200.0f / 3, " 66.66666 "}, SingleCase{250.0f / 3, " 83.33334 "},
                                           SingleCase{1.0f / 3, " .3333333 "}, SingleCase{2.0f / 3, " .6666667 "},
                                           // the limits of fixed notation
                                           SingleCase{1e7f, " 1E+07 "}, SingleCase{9999999.0f, " 9999999 "},
                                           SingleCase{1200000.0f, " 1200000 "}, SingleCase{12000000.0f, " 1.2E+07 "},
                                           SingleCase{12345678.0f, " 1.234568E+07 "}, SingleCase{1e-7f, " .0000001 "},
                                           SingleCase{1.2e-7f, " 1.2E-07 "}, SingleCase{1e-8f, " 1E-08 "},
                                           SingleCase{0.1234567f, " .1234567 "},
                                           SingleCase{0.01234567f, " 1.234567E-02 "}, SingleCase{-2.5e-5f, "-.000025 "},
                                           SingleCase{-2.5e-8f, "-2.5E-08 "},
                                           // exact halves round away from zero (half to even would give ...568)
                                           SingleCase{1234567.5f, " 1234568 "}, SingleCase{1234568.5f, " 1234569 "},
                                           SingleCase{-1234568.5f, "-1234569 "},
                                           // rounding that carries into a new digit
                                           SingleCase{1.99999988f, " 2 "}, SingleCase{FLT_MAX, " 3.402823E+38 "},
                                           SingleCase{1e38f, " 1E+38 "},
                                           SingleCase{std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "}));

// The same rules with 15 digits in place of seven. 1E15 would need 16 digits and gets an exponent,
// and sixteen nines behind the point round up to 1. A negative zero prints without its sign.
TEST(NumberFormDouble, FifteenDigitsAndLetterD) {
  struct {
    double value;
    const char* print;
  } cases[] = {
      {1.0 / 3, " .333333333333333 "},
      {0.1, " .1 "},
      {999999999999999.0, " 999999999999999 "},
      {1e15, " 1D+15 "},
      {1e-15, " .000000000000001 "},
      {1e-16, " 1D-16 "},
      {-1.5e300, "-1.5D+300 "},
      {0.9999999999999999, " 1 "},
      {std::numeric_limits<double>::denorm_min(), " 4.94065645841247D-324 "},
      {-0.0, " 0 "},
  };
  for (const auto& c : cases) EXPECT_EQ(print_form_double(c.value), c.print) << c.value;
}

// A quote inside a text is written as it stands, neither doubled nor escaped. The number_text
// results keep the leading blank of a positive number.
TEST(NumberFormWrite, NoBlanksAroundNumbersTextsQuoted) {
  EXPECT_EQ(write_form_single(3.0f), "3");
  EXPECT_EQ(write_form_single(-1.0f), "-1");
  EXPECT_EQ(write_form_single(0.5f), ".5");
  EXPECT_EQ(write_form_single(1e7f), "1E+07");
  EXPECT_EQ(write_form_single(-0.0f), "0");
  EXPECT_EQ(write_form_double(0.5), ".5");
  EXPECT_EQ(write_form_double(-1e20), "-1D+20");
  EXPECT_EQ(write_form_text("a, \"b"), "\"a, \"b\"");
  EXPECT_EQ(write_form_text(""), "\"\"");
  EXPECT_EQ(number_text_single(7.0f), " 7");
  EXPECT_EQ(number_text_single(-0.25f), "-.25");
}

// Infinity and NaN have no digits to write, so the conversion raises 6 instead of returning a
// text.
TEST(NumberFormWrite, NonFiniteValuesOverflow) {
  float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(failure_of([&] { print_form_single(inf); }), 6);
  EXPECT_EQ(failure_of([&] { write_form_double(std::nan("")); }), 6);
}

// Ties go to the even neighbour, unlike the print form, where they go away from zero. The value
// just below 0.5 and 4503599627370497 guard against rounding by adding a half: the sums are not
// exact in a double and would give 1 and 4503599627370498. 1E300 shows that the value cannot pass
// through an integer type.
TEST(Rounding, HalfGoesToTheEvenNeighbour) {
  struct {
    double value, rounded;
  } cases[] = {{10.5, 10},
               {9.5, 10},
               {2.5, 2},
               {-2.5, -2},
               {-3.5, -4},
               {0.5, 0},
               {1.5, 2},
               {2.6, 3},
               {-2.6, -3},
               {0.49999999999999994, 0},
               {4503599627370497.0, 4503599627370497.0},
               {1e300, 1e300}};
  for (const auto& c : cases) EXPECT_EQ(round_half_even(c.value), c.rounded) << c.value;
}

// Because the range is checked after rounding, the two ends differ: 32767.5 goes to the even 32768
// and overflows, while 32768.5 below zero goes to -32768 and fits. NaN fails as well, although it
// compares neither above nor below a limit.
TEST(Rounding, WholeTypesOverflowAfterRounding) {
  EXPECT_EQ(to_int16(32767.4), 32767);
  EXPECT_EQ(to_int16(-32768.5), -32768);  // even neighbour stays in range
  EXPECT_EQ(to_int16(4.6), 5);
  EXPECT_EQ(failure_of([] { to_int16(32767.5); }), 6);
  EXPECT_EQ(failure_of([] { to_int16(-32769); }), 6);
  EXPECT_EQ(failure_of([] { to_int16(std::nan("")); }), 6);
  EXPECT_EQ(to_int32(-2147483648.5), INT32_MIN);
  EXPECT_EQ(to_int32(2147483646.5), 2147483646);
  EXPECT_EQ(failure_of([] { to_int32(2147483647.5); }), 6);
  EXPECT_EQ(failure_of([] { to_int32(std::numeric_limits<double>::infinity()); }), 6);

  // fits_int16 must draw the same line as to_int16, as an answer instead of a failure.
  EXPECT_TRUE(fits_int16(32767.4));
  EXPECT_FALSE(fits_int16(32767.5));
  EXPECT_TRUE(fits_int16(-32768.5));
  EXPECT_FALSE(fits_int16(-32769));
  EXPECT_FALSE(fits_int16(std::nan("")));
}

// Blanks and tabs in front are skipped, then the longest start that forms a number counts, and 0
// if there is none. An exponent without digits is left out, so "1e" is 1, and a sign must touch
// its digits, so "- 5" is 0. Too large a number gives infinity here, not a failure.
TEST(ReadNumber, NumberAtTheStartOfAText) {
  const double inf = std::numeric_limits<double>::infinity();
  struct {
    const char* text;
    double value;
  } cases[] = {{"2.5", 2.5},   {"4.6", 4.6},         {"3abc", 3},    {"abc", 0},  {" ", 0},
               {"", 0},        {"  -12.5e1x", -125}, {"1D2", 100},   {".5", 0.5}, {"-.5", -0.5},
               {"+7", 7},      {"1.2.3", 1.2},       {"1e", 1},      {"1E+", 1},  {"- 5", 0},
               {".", 0},       {"1 2", 1},           {"5;10;20", 5}, {"\t7", 7},  {"00012", 12},
               {"1e999", inf}, {"-1e999", -inf},     {"1e-999", 0},  {"6.5", 6.5}};
  for (const auto& c : cases) EXPECT_EQ(read_number(c.text), c.value) << '"' << c.text << '"';
}

// With true the text is converted straight to single precision, since going through a double could
// round twice. Out of range gives nullopt, where read_number gives infinity: 3.5E38 is above the
// largest float but fits a double. Below the range, 1E-40 survives as a subnormal float and 1E-50
// becomes 0.
TEST(ReadNumber, SinglePrecisionValueRoundedOnce) {
  EXPECT_EQ(number_value("0.1", true), static_cast<double>(0.1f));
  EXPECT_EQ(number_value("3.5E38", true), std::nullopt);
  EXPECT_EQ(number_value("3.5E38", false), 3.5e38);
  EXPECT_EQ(number_value("1E-50", true), 0.0);
  EXPECT_EQ(number_value("1E-40", true), static_cast<double>(1e-40f));
  EXPECT_EQ(number_value("1D309", false), std::nullopt);
}

}  // namespace
}  // namespace kelvor::common
