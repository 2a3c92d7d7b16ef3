#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/zolpad_run.h"
#include "tests/support/sound_log.h"

namespace kelvor::test {
namespace {

// The screens of a run whose prompt row begins with `prompt`.
std::vector<int> screens_asking(const HeadlessRun& run, const std::string& prompt) {
  std::vector<int> out;
  for (std::size_t i = 0; i < run.dumps().size(); ++i)
    if (run.rows(static_cast<int>(i))[24].starts_with(prompt)) out.push_back(static_cast<int>(i));
  return out;
}

// What the editor's state is when the keys are used up.
struct Left {
  Lines document;
  int view_offset = -1;
};

std::function<void(const editor::Editor&)> keep(Left& left) {
  return [&left](const editor::Editor& e) {
    left.document = lines_of(e);
    left.view_offset = e.view_offset;
  };
}

struct HitCase {
  int line;
  int view_offset;
  int cursor_row;
};

TEST(ZolpadSearch, ShowsTheHitInTheUpperHalfOfAFreshScreen) {
  // A hit in line 5 stays on the first page; 11 and 24 (multiples of 11 and
  // not) start the view at the multiple of 11 below them, or one line above.
  for (const HitCase c : {HitCase{5, 0, 6}, HitCase{11, 10, 2}, HitCase{24, 22, 3}, HitCase{1, 0, 2}}) {
    ZolpadRun zolpad("search-hit");
    Left left;
    const std::string text = "line " + std::to_string(c.line);
    auto run = zolpad.run("{F3}{C-s}" + text + "{Enter}n", numbered_lines(30), keep(left));
    EXPECT_EQ(left.view_offset, c.view_offset) << c.line;
    const std::vector<int> asking = screens_asking(run, "Continue (Y/N)");
    ASSERT_EQ(asking.size(), 1u) << c.line;
    const std::vector<std::string> rows = run.rows(asking[0]);
    // Only the line number on the title row, and nothing on row 24.
    EXPECT_EQ(rows[0], padded("              Line  " + std::to_string(c.line)));
    EXPECT_EQ(rows[23], padded(""));
    EXPECT_EQ(rows[24], padded("Continue (Y/N)"));
    for (int row = 2; row <= 23; ++row) {
      const int line = c.view_offset + row - 1;
      EXPECT_EQ(rows[row - 1], padded(line <= 30 ? "line " + std::to_string(line) : "")) << c.line << " row " << row;
    }
    // N keeps the text rows with the highlight and leaves the cursor behind it.
    EXPECT_EQ(colours_of(run, c.cursor_row, 10), "hhhhhh" + std::string(c.line < 10 ? "nnnn" : "hnnn")) << c.line;
    EXPECT_EQ(cursor_of(run), std::make_pair(c.cursor_row, 1 + static_cast<int>(text.size()))) << c.line;
    EXPECT_EQ(run.screen_row(24).substr(0, 10), "To change ") << c.line;
  }
}

TEST(ZolpadSearch, ExactCaseFirstOccurrenceOnlyThenNoMatch) {
  ZolpadRun zolpad("search-case");
  SoundLog sounds;
  zolpad.settings.speaker.log_path = sounds.path();
  Left left;
  auto run = zolpad.run("{F3}{C-s}the{Enter}yy", document_of({"The cat", "a the b the", "x the"}), keep(left));
  const std::vector<int> asking = screens_asking(run, "Continue (Y/N)");
  ASSERT_EQ(asking.size(), 2u);
  // Line 2's first "the", then line 3: line 2's second one is never shown.
  EXPECT_EQ(run.rows(asking[0])[0], padded(std::string(14, ' ') + "Line  2"));
  EXPECT_EQ(run.rows(asking[0])[2].substr(0, 12), "a the b the ");
  EXPECT_EQ(run.rows(asking[1])[0].substr(14, 8), "Line  3 ");
  // Nothing more: the message with its two rests, then the document drawn
  // again with the cursor where the last hit left it.
  EXPECT_TRUE(screen_shows(run, std::string(30, ' ') + "NO MATCH\n"));
  EXPECT_EQ(sounds.text(), "play p2p2\n");
  EXPECT_EQ(left.view_offset, 0);
  EXPECT_EQ(run.screen_row(2).substr(0, 8), "The cat ");
  EXPECT_EQ(colours_of(run, 4, 6), "nnnnnn");
  EXPECT_EQ(cursor_of(run), std::make_pair(4, 6));
}

TEST(ZolpadSearch, AnEmptyEntrySearchesAgainFromTheStartOfTheCurrentLine) {
  ZolpadRun zolpad("search-again");
  auto run = zolpad.run("{F3}{C-s}dog{Enter}n{C-s}{Enter}n", document_of({"cat", "a dog"}));
  const std::vector<int> asking = screens_asking(run, "Continue (Y/N)");
  ASSERT_EQ(asking.size(), 2u);
  EXPECT_TRUE(screen_shows(run, "Enter search string (dog):\n"));
  EXPECT_EQ(run.rows(asking[1]), run.rows(asking[0]));
  EXPECT_EQ(cursor_of(run), std::make_pair(3, 6));
}

TEST(ZolpadSearch, NoMatchShowsTheLastScreenful) {
  for (auto [count, view_offset] : {std::pair{10, 0}, std::pair{40, 18}}) {
    ZolpadRun zolpad("search-none");
    Left left;
    auto run = zolpad.run("{F3}{C-s}absent{Enter}", numbered_lines(count), keep(left));
    EXPECT_EQ(left.view_offset, view_offset) << count;
    EXPECT_EQ(run.screen_row(2), padded("line " + std::to_string(view_offset + 1))) << count;
    EXPECT_EQ(cursor_of(run), std::make_pair(2, 1)) << count;
  }
}

TEST(ZolpadSearch, EscLeavesTheDocumentAsShown) {
  ZolpadRun zolpad("search-esc");
  Left left;
  auto run = zolpad.run("{F3}{Down}{C-s}line{Esc}", numbered_lines(5), keep(left));
  EXPECT_EQ(left.view_offset, 0);
  EXPECT_EQ(cursor_of(run), std::make_pair(3, 1));
  EXPECT_EQ(run.screen_row(25), kHelp1);
}

struct ReplaceCase {
  const char* name;
  Lines start;
  std::string keys;  // after F3 and Ctrl-R
  Lines document;
  int view_offset;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class ZolpadReplace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ZolpadReplace, LeavesTheDocumentAndView) {
  const ReplaceCase& c = GetParam();
  ZolpadRun zolpad(std::string("replace-") + c.name);
  Left left;
  auto run = zolpad.run("{F3}{C-r}" + c.keys, document_of(c.start), keep(left));
  EXPECT_EQ(left.document, c.document);
  EXPECT_EQ(left.view_offset, c.view_offset);
  // Every replacement here has ended: the help rows are back.
  EXPECT_EQ(run.screen_row(25), kHelp1);
}

Lines numbered(const std::string& word, int first, int last) {
  Lines lines;
  for (int i = first; i <= last; ++i) lines.push_back(word + " " + std::to_string(i));
  return lines;
}

Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A line of 75 characters whose last blank within 79 columns stands in
// column 79 once its first "x" has become eight characters.
const std::string kLongLine = "x" + times(14, " aaaa") + " b x";

INSTANTIATE_TEST_SUITE_P(
    Cases, ZolpadReplace,
    ::testing::Values(
        // The scan goes on right behind the inserted text.
        ReplaceCase{"BehindTheNewText", {"abcabc"}, "abc/x{Enter}N", {"xx"}, 0},
        ReplaceCase{"GrowingText", {"aaa"}, "a/aa{Enter}N", {"aaaaaa"}, 0},
        // Further "/" belong to the new text; other keys at the choice wait.
        ReplaceCase{"SlashInNewText", {"a-b"}, "-/+/{Enter}xR", {"a+/b"}, 0},
        // S skips the occurrence and the character behind it; R does not.
        ReplaceCase{"SkipPassesTheNextOne", {"abab"}, "ab/X{Enter}S", {"abab"}, 0},
        ReplaceCase{"ReplaceFindsTheNextOne", {"abab"}, "ab/X{Enter}RR", {"XX"}, 0},
        ReplaceCase{"ExactCase", {"Ab ab"}, "ab/X{Enter}N", {"Ab X"}, 0},
        ReplaceCase{"EndStopsAtOnce", {"aa", "a"}, "a/b{Enter}RE", {"ba", "a"}, 0},
        ReplaceCase{"EmptyEntry", {"aa"}, "{Enter}", {"aa"}, 0}, ReplaceCase{"Esc", {"aa"}, "a/b{Esc}", {"aa"}, 0},
        // Split at the last blank within the line length, the blank kept;
        // the moved part is scanned again on its own row.
        ReplaceCase{"SplitAtLineLength",
                    {kLongLine, "end"},
                    "x/yyyyyyyy{Enter}N",
                    {"yyyyyyyy" + times(14, " aaaa") + " ", "b yyyyyyyy", "end"},
                    0},
        // N also turns the pages without asking, 22 lines at a time.
        ReplaceCase{"NoPromptingOverPages", numbered("line", 1, 30), "line/L{Enter}N", numbered("L", 1, 30), 22},
        ReplaceCase{"PageQuestionDeclined", numbered("line", 1, 30), "line/L{Enter}" + times(22, "R") + "n",
                    numbered("L", 1, 22) + numbered("line", 23, 30), 0},
        ReplaceCase{"PageQuestionAccepted", numbered("line", 1, 30),
                    "line/L{Enter}" + times(22, "R") + "y" + times(8, "R"), numbered("L", 1, 30), 22},
        // P leaves the rest of the page for the next one.
        ReplaceCase{"NextPage", numbered("line", 1, 30), "line/L{Enter}RP" + times(8, "R"),
                    Lines{"L 1"} + numbered("line", 2, 22) + numbered("L", 23, 30), 22}));

TEST(ZolpadReplace, RefusesAnAnswerWithoutOldText) {
  for (const std::string typed : {"abc", "/x"}) {
    ZolpadRun zolpad("replace-refused");
    SoundLog sounds;
    zolpad.settings.speaker.log_path = sounds.path();
    Left left;
    auto run = zolpad.run("{F3}{C-r}" + typed + "{Enter}", document_of({"abc"}), keep(left));
    EXPECT_TRUE(screen_shows(run, "Enter OLD/NEW :" + typed + "Incorrect specification\n")) << typed;
    EXPECT_EQ(sounds.text(), "play a2p2p2p2\n") << typed;
    // The question again, with nothing changed.
    EXPECT_EQ(run.screen_row(25), padded("Enter OLD/NEW :")) << typed;
    EXPECT_EQ(left.document, Lines{"abc"}) << typed;
  }
}

TEST(ZolpadReplace, ShowsEachOccurrenceHighlightedWithTheChoices) {
  ZolpadRun zolpad("replace-show");
  auto run = zolpad.run("{F3}{C-r}cd/X{Enter}", document_of({"ab", "abcdef"}));
  EXPECT_EQ(run.screen_row(25), padded("(R)eplace (S)kip (E)nd (N)o more prompting (P)age & continue"));
  EXPECT_EQ(run.screen_row(3).substr(0, 7), "abcdef ");
  EXPECT_EQ(colours_of(run, 3, 7), "nnhhnnn");
}

TEST(ZolpadReplace, ASplitBeyondLine1500EndsTheReplacementThroughTheTrap) {
  ZolpadRun zolpad("replace-full");
  Left left;
  const std::string wide = "x" + times(14, " aaaa");
  auto run = zolpad.run(
      "{F3}{C-r}x/yyyyyyyyyy{Enter}N",
      [&](editor::Editor& e) {
        numbered_lines(1500)(e);
        e.document.set_line(1, "x");
        e.document.set_line(2, wide);
        e.document.set_line(3, "x");
      },
      keep(left));
  EXPECT_TRUE(screen_shows(run, "Error  9   Ref: 0"));
  ASSERT_EQ(left.document.size(), 1500u);
  // The earlier replacement stays; the one needing the split, and all after
  // it, never happen.
  EXPECT_EQ(left.document[0], "yyyyyyyyyy");
  EXPECT_EQ(left.document[1], wide);
  EXPECT_EQ(left.document[2], "x");
}

}  // namespace
}  // namespace kelvor::test
