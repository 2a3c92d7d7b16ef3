/*
 * Builds a Failure from each number in a table and checks that it hands back that number and its
 * standard text, or one shared fallback text.
 */
#include <gtest/gtest.h>

#include "platform/failure.h"

namespace kelvor::platform {
namespace {

TEST(Failure, CarriesItsNumberAndTheStandardMessage) {
  struct Case {
    int number;
    const char* message;
  } cases[] = {
      {5, "Illegal function call"},    {6, "Overflow"},
      {9, "Subscript out of range"},   {27, "Out of paper"},
      {52, "Bad file name or number"}, {53, "File not found"},
      {62, "Input past end of file"},  {72, "Disk-media error"},
      {75, "Path/File access error"},  {76, "Path not found"},
      {2, "Unprintable error"},        {10, "Unprintable error"},
      {80, "Unprintable error"},       {0, "Unprintable error"},
      {32767, "Unprintable error"},
  };
  for (const auto& c : cases) {
    // Numbers such as 0 and 32767 are cast as well, so what() must answer for them too.
    Failure f(static_cast<ErrorNumber>(c.number));
    EXPECT_EQ(f.number(), c.number);
    EXPECT_STREQ(f.what(), c.message) << c.number;
  }
}

}  // namespace
}  // namespace kelvor::platform
