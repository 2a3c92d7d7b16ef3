/*
 * Checks the directory listing from the text of a single cell up to the whole screen and the
 * failures it raises. The screen tests fill a scratch directory with files, start a Pc whose drive
 * C is that directory, write the listing through a Console and read the characters back from the
 * screen. The files must exist before the listing is called, and the Pc must outlive the reading
 * of the rows.
 */
#include "common/directory_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/failure.h"
#include "tests/support/failure_of.h"
#include "tests/support/headless_run.h"

namespace kelvor::test {
namespace {

namespace fs = std::filesystem;

// Fills a DirEntry by hand, so that the cell format is tested without a disk.
platform::DirEntry entry(const char* name, const char* base, const char* extension, bool directory) {
  platform::DirEntry e;
  e.name = name;
  e.base = base;
  e.extension = extension;
  e.directory = directory;
  return e;
}

// A cell is 8 columns of base name, 3 of extension with the dot before it, and 6 that hold "<DIR>
// " or blanks: 8 + 1 + 3 + 6 = 18. Without an extension the dot's column is blank too. The "." and
// ".." entries have an empty base, so their cells must come from the name.
TEST(DirectoryListing, CellsAreEighteenColumns) {
  struct Case {
    platform::DirEntry entry;
    const char* cell;
  } cases[] = {
      {entry("A.ZOL", "A", "ZOL", false), "A       .ZOL      "},
      {entry("LONGNAME.TX", "LONGNAME", "TX", false), "LONGNAME.TX       "},
      {entry("README", "README", "", false), "README            "},
      {entry("SUB", "SUB", "", true), "SUB         <DIR> "},
      {entry("OLD.D", "OLD", "D", true), "OLD     .D  <DIR> "},
      {entry(".", "", "", true), ".           <DIR> "},
      {entry("..", "", "", true), "..          <DIR> "},
  };
  for (const auto& c : cases) EXPECT_EQ(common::listing_cell(c.entry), c.cell) << c.entry.name;
}

// The listing written on a fresh screen; the rows of the screen afterwards.
struct Listed {
  // Held here because row() reads the live screen after list() has returned.
  std::unique_ptr<platform::Pc> pc;
  std::string row(int r) const {
    std::string s;
    for (int c = 1; c <= 80; ++c) s += static_cast<char>(pc->screen().char_at(r, c));
    return s;
  }
};

Listed list(const ScratchDir& drive_c, const std::string& file_pattern,
            common::ListingEnd end = common::ListingEnd::WhenOpen) {
  Listed out{platform::Pc::create(drive_c.settings())};
  common::Console console(*out.pc);
  common::show_directory_listing(console, out.pc->dos(), file_pattern, end);
  return out;
}

// The temporary stream is closed at the end of the statement, so the one-byte file is on disk
// before a listing looks for it.
void touch(const fs::path& p) { std::ofstream(p) << "x"; }

// Four cells take 72 of the 80 columns and a fifth would need 90, so E starts a new row. The
// pattern applies to folders as well: LESSONS.ZOL is listed, F.TXT is not.
TEST(DirectoryListing, FolderLineFourCellsToALineThenBytesFree) {
  ScratchDir dir("listing-cells");
  for (const char* name : {"A.ZOL", "B.ZOL", "C.ZOL", "D.ZOL", "E.ZOL", "F.TXT"}) touch(dir.path() / name);
  fs::create_directory(dir.path() / "LESSONS.ZOL");
  Listed l = list(dir, "*.ZOL");
  EXPECT_EQ(l.row(1), "C:\\" + std::string(77, ' '));
  EXPECT_EQ(l.row(2), "A       .ZOL      B       .ZOL      C       .ZOL      D       .ZOL" + std::string(14, ' '));
  EXPECT_EQ(l.row(3), "E       .ZOL      LESSONS .ZOL<DIR> " + std::string(44, ' '));
  // The free space of the host disk, in print form.
  std::string free_line = l.row(4);
  free_line.erase(free_line.find_last_not_of(' ') + 1);
  // The shortest possible line has 13 characters: the blank in the sign's place, one digit and the
  // 11 of " Bytes free". The guard also keeps the substr calls below within the string.
  ASSERT_GE(free_line.size(), 13u);
  EXPECT_EQ(free_line[0], ' ');
  EXPECT_EQ(free_line.substr(free_line.size() - 11), " Bytes free");
  std::string digits = free_line.substr(1, free_line.size() - 12);
  // The amount differs from host to host, so only its shape is checked. Digits alone also rule out
  // an exponent form for a large disk.
  EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << free_line;
  EXPECT_EQ(l.row(5), std::string(80, ' '));
  EXPECT_EQ(l.pc->screen().row(), 5);
  EXPECT_EQ(l.pc->screen().col(), 1);
}

// The number of cells follows the screen's width: two take 36 of the 40 columns, and a third would
// need 54.
TEST(DirectoryListing, OnAFortyColumnGraphicsScreenTwoCellsToALine) {
  ScratchDir dir("listing-forty");
  for (const char* name : {"A.IMG", "B.IMG", "C.IMG"}) touch(dir.path() / name);
  auto pc = platform::Pc::create(dir.settings());
  pc->screen().set_mode(1);
  common::Console console(*pc);
  common::show_directory_listing(console, pc->dos(), "*.IMG", common::ListingEnd::WhenOpen);
  auto row = [&](int r) {
    std::string s;
    for (int c = 1; c <= 40; ++c) s += static_cast<char>(pc->screen().char_at(r, c));
    return s;
  };
  EXPECT_EQ(row(2), "A       .IMG      B       .IMG      " + std::string(4, ' '));
  EXPECT_EQ(row(3), "C       .IMG      " + std::string(22, ' '));
  EXPECT_NE(row(4).find(" Bytes free"), std::string::npos);
}

// With WhenOpen a line end is written only after a partly filled row, so four files put the free
// space on row 3, right below the cells.
TEST(DirectoryListing, AFullLineOfCellsIsNotFollowedByAnEmptyOne) {
  ScratchDir dir("listing-full");
  for (const char* name : {"A.ZOL", "B.ZOL", "C.ZOL", "D.ZOL"}) touch(dir.path() / name);
  Listed l = list(dir, "*.ZOL");
  EXPECT_EQ(l.row(2).substr(54, 18), "D       .ZOL      ");
  EXPECT_NE(l.row(3).find(" Bytes free"), std::string::npos);
}

// Always writes a line end even after a full row. The free space is therefore on row 3 + files /
// 4: three files give row 3, four give row 4 with row 3 left empty.
TEST(DirectoryListing, EndedAlwaysAFullLastRowIsFollowedByAnEmptyOne) {
  struct Case {
    int files;
    int free_row;
  } cases[] = {{1, 3}, {3, 3}, {4, 4}, {5, 4}, {8, 5}};
  for (const auto& c : cases) {
    // A directory for each case, so that files of an earlier case cannot add to the count.
    ScratchDir dir("listing-always-" + std::to_string(c.files));
    for (int i = 0; i < c.files; ++i) touch(dir.path() / (std::string(1, static_cast<char>('A' + i)) + ".OUT"));
    Listed l = list(dir, "*.OUT", common::ListingEnd::Always);
    EXPECT_EQ(l.row(2).substr(0, 18), "A       .OUT      ") << c.files;
    EXPECT_EQ(l.row(c.free_row - 1).find_first_not_of(' ') == std::string::npos, c.files % 4 == 0) << c.files;
    EXPECT_NE(l.row(c.free_row).find(" Bytes free"), std::string::npos) << c.files;
  }
}

TEST(DirectoryListing, ASubfolderListsItsDotEntriesAndTheDriveFolderStaysCurrent) {
  ScratchDir dir("listing-sub");
  fs::create_directory(dir.path() / "SUB");
  touch(dir.path() / "SUB" / "X.IMG");
  Listed l = list(dir, "SUB\\*.*");
  EXPECT_EQ(l.row(1).substr(0, 4), "C:\\ ");  // the current folder, not the one searched
  EXPECT_EQ(l.row(2).substr(0, 54), ".           <DIR> ..          <DIR> X       .IMG      ");
}

TEST(DirectoryListing, NoMatchIsError53AndWritesNothing) {
  ScratchDir dir("listing-none");
  touch(dir.path() / "A.TXT");
  auto pc = platform::Pc::create(dir.settings());
  common::Console console(*pc);
  // The cursor still at the top left and the blank first cell show that the search fails before
  // the folder line is written.
  EXPECT_EQ(failure_of([&] { common::show_directory_listing(console, pc->dos(), "*.ZOL"); }), 53);
  EXPECT_EQ(pc->screen().row(), 1);
  EXPECT_EQ(pc->screen().col(), 1);
  EXPECT_EQ(pc->screen().char_at(1, 1), ' ');
  // A folder that is not there is its own failure.
  EXPECT_EQ(failure_of([&] { common::show_directory_listing(console, pc->dos(), "NOPE\\*.*"); }), 76);
}

}  // namespace
}  // namespace kelvor::test
