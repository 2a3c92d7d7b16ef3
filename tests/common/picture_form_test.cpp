/*
 * Checks the text picture_form makes from a template and a list of values, and the failure numbers
 * it raises for values it cannot place. The cases with text are rows of template, values and
 * expected output, which one parameterised test compares as whole strings, so blanks count too.
 * Failing inputs give no text to compare and go through failure_number, which turns the failure
 * into a plain int.
 */
#include "common/picture_form.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/failure.h"
#include "tests/support/failure_of.h"

namespace kelvor::common {
namespace {

struct PictureCase {
  const char* picture;
  std::vector<PictureValue> values;
  const char* expected;
};

// GoogleTest finds this through the namespace of PictureCase, so it has to stay there for a
// failing case to be named by its template and expected text.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << '"' << c.picture << "\" -> \"" << c.expected << '"'; }

class PictureFormCases : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureFormCases, Writes) {
  EXPECT_EQ(picture_form(GetParam().picture, GetParam().values), GetParam().expected);
}

// Values of single-precision variables reach the form converted exactly.
double single(float value) { return value; }

// The width of a field counts its point: "###.##" is six wide, so 0.5 becomes two blanks and 0.50.
// A number too wide is written after a "%", judged after rounding: 999.996 becomes 1000.00, seven
// places for six. In "###", 1234567 is four places over and stays plain, while 12345678 is five
// over and turns to exponent form.
INSTANTIATE_TEST_SUITE_P(
    Numbers, PictureFormCases,
    testing::Values(PictureCase{"###.##", {single(66.666664f)}, " 66.67"}, PictureCase{"###.##", {0.5}, "  0.50"},
                    PictureCase{"###.##", {0.0}, "  0.00"}, PictureCase{"###.##", {100.0}, "100.00"},
                    PictureCase{"###", {1000.0}, "%1000"}, PictureCase{"###", {0.3}, "  0"},
                    PictureCase{"N       = ######.###", {5.0}, "N       =      5.000"},
                    PictureCase{"Mean    = ######.###               St. Dev  = #######.###",
                                {70.0, single(15.811388f)},
                                "Mean    =     70.000               St. Dev  =      15.811"},
                    PictureCase{"     (###.##, ###.##, ###.##, ###.##, ###.##)",
                                {50.0, 55.0, 70.0, 85.0, 90.0},
                                "     ( 50.00,  55.00,  70.00,  85.00,  90.00)"},
                    PictureCase{"###.##   ###", {80.0, 3.0}, " 80.00     3"},
                    PictureCase{"###.##   ###", {80.0, 1000.0}, " 80.00   %1000"},
                    // half away from zero on the exact value: 2.675 is stored a little below
                    PictureCase{"#.#", {0.25}, "0.3"}, PictureCase{"#.##", {single(0.125f)}, "0.13"},
                    PictureCase{"#.##", {2.675}, "2.67"}, PictureCase{"#.##", {1.005}, "1.00"},
                    PictureCase{"##", {99.5}, "%100"}, PictureCase{"###.##", {999.996}, "%1000.00"},
                    // the minus sign takes a place before the point; the "0" only if one is left
                    PictureCase{"##.#", {-0.25}, "-0.3"}, PictureCase{"#.#", {-0.25}, "-.3"},
                    PictureCase{"##", {-1.0}, "-1"}, PictureCase{"#", {-1.0}, "%-1"},
                    PictureCase{"##.##", {-0.001}, " 0.00"}, PictureCase{".##", {0.5}, ".50"},
                    PictureCase{".##", {1.5}, "%1.50"},
                    // five places or more over the field: exponent form
                    PictureCase{"###", {1234567.0}, "%1234567"}, PictureCase{"###", {12345678.0}, "%1.23E+07"},
                    PictureCase{"#.#", {-123456.0}, "%-1.2E+05"}, PictureCase{"#.##", {1e-300 + 1e10}, "%1.00E+10"}));

// Both backslashes count in the width of a text field: with two blanks between them it is four
// wide, so abcdef is cut to abcd and ab gets two blanks. The lone backslash in A\B is plain text.
INSTANTIATE_TEST_SUITE_P(TextAndLiterals, PictureFormCases,
                         testing::Values(PictureCase{"\\  \\", {std::string("abcdef")}, "abcd"},
                                         PictureCase{"\\  \\|", {std::string("ab")}, "ab  |"},
                                         PictureCase{"Name: \\\\!", {std::string("xyz")}, "Name: xy!"},
                                         PictureCase{"x=## \\ \\ ##.#", {5.0, std::string("t"), 2.25}, "x= 5 t    2.3"},
                                         PictureCase{"Total: ##.", {12.0}, "Total: 12."},
                                         PictureCase{"A\\B ##", {5.0}, "A\\B  5"},
                                         // the tail is written only up to the next field
                                         PictureCase{"##, ##, ##", {1.0, 2.0}, " 1,  2, "},
                                         // more values than fields start the template over
                                         PictureCase{"(##)", {1.0, 2.0}, "( 1)( 2)"}));

int failure_number(const char* picture, const std::vector<PictureValue>& values) {
  return test::failure_of([&] { picture_form(picture, values); });
}

TEST(PictureFormFailures, MismatchedOrUnusableValues) {
  // A number for a text field and a text for a number field both give 13.
  EXPECT_EQ(failure_number("\\  \\", {1.0}), 13);
  EXPECT_EQ(failure_number("###", {std::string("a")}), 13);
  // The template starts over while values are left, so one without a field could never use up its
  // value; it fails instead.
  EXPECT_EQ(failure_number("no fields", {1.0}), 5);
  EXPECT_EQ(failure_number("###", {std::numeric_limits<double>::infinity()}), 6);
  EXPECT_EQ(failure_number("###", {std::numeric_limits<double>::quiet_NaN()}), 6);
}

}  // namespace
}  // namespace kelvor::common
