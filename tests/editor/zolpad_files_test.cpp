#include <gtest/gtest.h>

#include <string>

#include "tests/editor/zolpad_run.h"

namespace kelvor::test {
namespace {

// What the editor holds when the run ends.
struct Left {
  Lines lines;
  std::string file_name;
  int view_offset = -1;
};

std::function<void(const editor::Editor&)> keep(Left& left) {
  return [&left](const editor::Editor& e) {
    left.lines = lines_of(e);
    left.file_name = e.file_name.str();
    left.view_offset = e.view_offset;
  };
}

// A document of `count` lines named `name`.
std::function<void(editor::Editor&)> named_lines(int count, const std::string& name) {
  return [count, name](editor::Editor& e) {
    numbered_lines(count)(e);
    e.file_name = name;
  };
}

TEST(ZolpadClear, YesEmptiesTheDocumentAndKeepsTheCopy) {
  ZolpadRun zolpad("clear-yes");
  zolpad.add("file1.BUF", "old journal");
  Left left;
  // Copy "ine" of lines 1 and 2, clear, then paste the copy.
  auto run = zolpad.run("{F3}{Right}{F9}{Down}{Right}{F9}{F4}{F8}y{F10}", named_lines(30, "A.ZOL"), keep(left));
  EXPECT_TRUE(screen_shows(run, "Clear workspace (Y/N)\n"));
  EXPECT_EQ(left.lines, (Lines{"ine ", "ine "}));
  EXPECT_EQ(left.file_name, "");
  EXPECT_EQ(left.view_offset, 0);
  EXPECT_EQ(run.screen_row(1).substr(34, 10), "<UNTITLED>");
  EXPECT_EQ(run.screen_row(1).substr(63, 13), "COPY: 2 LINES");
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "file1.BUF"), "");
}

TEST(ZolpadClear, NoKeepsEverything) {
  ZolpadRun zolpad("clear-no");
  Left left;
  auto run = zolpad.run("{F8} {Enter}xn", named_lines(3, "A.ZOL"), keep(left));
  EXPECT_TRUE(screen_shows(run, "Clear workspace (Y/N)x"));
  EXPECT_EQ(left.lines, (Lines{"line 1", "line 2", "line 3"}));
  EXPECT_EQ(left.file_name, "A.ZOL");
  EXPECT_EQ(run.screen_row(2).substr(0, 7), "line 1 ");
}

}  // namespace
}  // namespace kelvor::test
