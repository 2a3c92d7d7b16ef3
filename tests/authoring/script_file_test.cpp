// The script lines whose counts and blanks are computed: skip counts,
// centred title lines, the pauses of a text block, a kinds.cre line.
#include <gtest/gtest.h>

#include "authoring/script_file.h"
#include "authoring/tutorial_type.h"
#include "platform/failure.h"
#include "tests/support/failure_of.h"

namespace kelvor::authoring {
namespace {

using kelvor::test::failure_of;

TEST(ScriptTitle, SkipCountsGoHalfToEven) {
  const std::pair<int, int> cases[] = {{0, 11}, {1, 10}, {2, 10}, {3, 10}, {5, 8}, {22, 0}, {23, 0}, {24, -1}};
  for (auto [lines, skip] : cases) EXPECT_EQ(title_skip_count(lines), skip) << lines << " lines";
  auto block = title_block(std::vector<std::string>(22, "x"));
  EXPECT_EQ(block[1], ".skip  0 ");
  EXPECT_EQ(block[24], ".skip -1 ");
}

TEST(ScriptTitle, LinesAreCentredAfterTheirLeadingBlanksGo) {
  struct Case {
    std::string line;
    size_t blanks;  // in front of the line without its own leading blanks
  };
  const Case cases[] = {
      {"abcdefg", 36},            // 73 / 2 = 36.5 -> 36
      {"   abcdefg", 36},         // its own blanks are replaced
      {std::string(79, 'x'), 0},  // 0.5 -> 0
      {std::string(77, 'x'), 2},  // 1.5 -> 2
      {std::string(75, 'x'), 2},  // 2.5 -> 2
      {std::string(81, 'x'), 0},  // -0.5 -> 0
      {"", 40},                   // an empty line becomes 40 blanks
      {"     ", 40},
      {"ends with blanks  ", 31},  // trailing blanks count: 18 -> 31
  };
  for (const Case& c : cases) {
    std::string rest = c.line.substr(std::min(c.line.find_first_not_of(' '), c.line.size()));
    EXPECT_EQ(centred_title_line(c.line), std::string(c.blanks, ' ') + rest) << '"' << c.line << '"';
  }
  // A command for the player is left as typed, blanks and all.
  EXPECT_EQ(centred_title_line(".skip  3"), ".skip  3");
  EXPECT_EQ(centred_title_line(". x" + std::string(90, 'y')), ". x" + std::string(90, 'y'));
}

TEST(ScriptTitle, ALineTooLongToCentreIsIllegalFunctionCall) {
  EXPECT_EQ(failure_of([] { centred_title_line("  " + std::string(82, 'x')); }), 5);
}

TEST(ScriptText, PausesAfterEvery22ndLine) {
  for (int n : {0, 21, 22, 23, 44, 45}) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
    std::vector<std::string> expected;
    for (int i = 1; i <= n; ++i) {
      expected.push_back("line " + std::to_string(i));
      if (i % 22 == 0) expected.push_back(".pau (*Please press ENTER*)");
    }
    expected.insert(expected.end(), {"", "", ".pause (*Please press ENTER to continue*)"});
    EXPECT_EQ(text_block(lines), expected) << n << " lines";
  }
}

TEST(ScriptQuestion, KindOutsideOneToSixIsSubscriptOutOfRange) {
  ScriptQuestion q;
  q.right.push_back({"a", 7, {}});
  EXPECT_EQ(failure_of([&] { question_block(q); }), 9);
}

TEST(KindsFile, LineHoldsTheQuotedDescriptionAndTheValuesInPrintForm) {
  EXPECT_EQ(kinds_line("Mine", TutorialType{0, 1, -1, 1, 1, 0, 1, 0}), "\"Mine\", 0 , 1 ,-1 , 1 , 1 , 0 , 1 , 0 ");
  EXPECT_EQ(kinds_line("", TutorialType{1, 10, 10, 0, 0, 32767, 0, 6}), "\"\", 1 , 10 , 10 , 0 , 0 , 32767 , 0 , 6 ");
}

}  // namespace
}  // namespace kelvor::authoring
