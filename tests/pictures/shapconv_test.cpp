/*
 * Checks how shape names become file names, and how a pair of library files, names in .SDR and
 * shapes in .SHP, is turned into .IMG text files. The record helpers build fixed-length records
 * that a test joins into a library; library() writes the pair and run() answers the program with
 * its name. The resulting files are compared with the text that image_file_of builds from the
 * expected bytes, and the last screen is read back as well.
 */
#include "pictures/shapconv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/answers.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"
#include "tests/support/pixels.h"

namespace kelvor::test {
namespace {

namespace fs = std::filesystem;

TEST(ShapeLibrary, NamesFollowTheDirectoryRecordsRules) {
  // The name is the record's first eight characters. A blank with text after it becomes an
  // underscore, while a NUL becomes a blank even in the middle, so "AB", two NULs and "C" give "AB
  // C". The file name drops the trailing blanks only.
  const struct {
    std::string record;
    const char* name;
    const char* file;
  } cases[] = {
      {std::string("MY PIC") + std::string(10, '\0'), "MY_PIC  ", "MY_PIC.IMG"},
      {"LONGSHAPENAME   ", "LONGSHAP", "LONGSHAP.IMG"},
      {"A B C           ", "A_B_C   ", "A_B_C.IMG"},
      {std::string("AB\0\0C  ", 7) + std::string(9, ' '), "AB  C   ", "AB  C.IMG"},
      {std::string(16, ' '), "        ", ".IMG"},
  };
  for (const auto& c : cases) {
    const std::string name = pictures::shape_name(c.record);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(pictures::shape_file_name(name), c.file);
  }
}

// A shape record: header bytes (rows at 1, row bits at 2) and the packed rows.
std::string shape_record(int rows, int row_bits, const std::string& row_bytes) {
  // The record starts as zeros, so rows not given are dark and a literal cut short at a NUL byte
  // changes nothing. The row bytes must fit behind the four header bytes, or replace() would
  // lengthen the record and shift those after it.
  std::string record(pictures::kShapeRecordLength, '\0');
  record[1] = static_cast<char>(rows);
  record[2] = static_cast<char>(row_bits);
  record.replace(4, row_bytes.size(), row_bytes);
  return record;
}

std::string name_record(const std::string& name) {
  std::string record = name;
  // Pads a short name with blanks and cuts a long one, which keeps the records of a joined library
  // aligned.
  record.resize(pictures::kNameRecordLength, ' ');
  return record;
}

// The ImageFile of an 80 x 60 capture whose row bytes are `rows` (the rest 0).
std::string image_file_of(const std::string& row_bytes) {
  std::string out = "1404\r\n80\r\n60\r\n80\r\n60\r\n";
  std::string bytes = row_bytes;
  bytes.resize(2 * 1402, '\0');
  for (size_t e = 0; e < 1402; ++e) {
    // Each pair of bytes is one word, low byte first, written as a signed number: 81h 80h is 8081h
    // and appears as -32639. The casts to uint8_t keep a byte above 7Fh from spreading its sign
    // into the high half.
    const int word = static_cast<uint8_t>(bytes[2 * e]) | static_cast<uint8_t>(bytes[2 * e + 1]) << 8;
    out += std::to_string(static_cast<int16_t>(word)) + "\r\n";
  }
  return out;
}

class ShapconvRun : public ::testing::Test {
 protected:
  HeadlessRun run(const std::string& answer) {
    return run_headless(dir_.settings(), answers({answer, ""}), "", [](platform::Pc& pc, const std::string&) {
      pictures::Shapconv program(pc);
      program.run_shapconv();
    });
  }
  void library(const std::string& base, const std::string& names, const std::string& shapes) {
    write_file(dir_.path() / (base + ".SDR"), names);
    write_file(dir_.path() / (base + ".SHP"), shapes);
  }
  std::string file(const std::string& name) const { return file_bytes(dir_.path() / name); }

  ScratchDir dir_{std::string("shapconv-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(ShapconvRun, EveryShapeBecomesAnImageFileNamedAfterIt) {
  // The second record claims 9 rows of 99 bits, but is read as 2 rows of 12 like the first. With
  // 12 bits to a row, only the high half of each second byte counts: F0h 0Fh is captured as F0h
  // 00h, and A5h 50h stays whole.
  library("PARTS", name_record(std::string("MY PIC\0\0", 8)) + name_record("LONGSHAPENAME"),
          shape_record(2, 12, "\xF0\x0F\xA5\x50") + shape_record(9, 99, "\x81\x80\x01\x00"));
  for (const char* answer : {"PARTS.SHP", "parts"}) {
    SCOPED_TRACE(answer);
    // Images left by the first answer would let the second pass without writing anything.
    fs::remove(dir_.path() / "MY_PIC.IMG");
    fs::remove(dir_.path() / "LONGSHAP.IMG");
    const HeadlessRun r = run(answer);
    EXPECT_EQ(r.status, 0);
    // Rows of 12 bits take 2 bytes each; the first record's size holds for both.
    EXPECT_EQ(file("MY_PIC.IMG"), image_file_of(std::string("\xF0\0", 2) + std::string(8, '\0') + "\xA5\x50"));
    EXPECT_EQ(file("LONGSHAP.IMG"), image_file_of(std::string("\x81\x80", 2) + std::string(8, '\0') + "\x01"));
    // The last shape on its screen, its file's name at row 11, column 20.
    EXPECT_EQ(r.pc->screen().mode(), 2);
    EXPECT_EQ(r.screen_row(11).substr(19, 12), "LONGSHAP.IMG");
    EXPECT_EQ(r.screen_row(24).substr(0, 12), "Press Enter:");
  }
  EXPECT_TRUE(screen_shows(run("PARTS"), "PARTS   .SHP"));
}

TEST_F(ShapconvRun, ABlockLargerThanTheRecordTakesThePreviousCapture) {
  // 150 rows of 4 bytes need 600 bytes: the last 40 come from the capture
  // array past the record's words, as the previous shape's capture left them.
  library("BIG", name_record("FULL") + name_record("EMPTY"),
          shape_record(150, 32, std::string(560, '\xFF')) + shape_record(150, 32, ""));
  const HeadlessRun r = run("BIG");
  ASSERT_EQ(r.status, 0);
  // The first capture: 60 rows of 32 lit pixels and 48 dark ones.
  std::string full_rows;
  for (int y = 0; y < 60; ++y) full_rows += std::string(4, '\xFF') + std::string(6, '\0');
  EXPECT_EQ(file("FULL.IMG"), image_file_of(full_rows));
  // The capture holds only the block's top 60 rows, so the leftover bytes, which start at row 140,
  // do not reach the file.
  EXPECT_EQ(file("EMPTY.IMG"), image_file_of(""));
  // The second shape's rows 140 to 149 (screen rows 190 to 199) are the
  // first capture's last 40 bytes, four to a row.
  const std::string dark(16, '0'), lit(16, '1');
  // Capture rows are 10 bytes, 4 lit and 6 dark. Screen row 192 starts at capture byte 560 + 2 * 4
  // = 568: the last two bytes of row 56, dark, then the first two of row 57, lit. The 33rd column
  // lies just right of the block and stays dark.
  EXPECT_EQ(picture(r.pc->graphics(), 50, 192, 33, 4),
            (std::vector<std::string>{dark + lit + "0", lit + dark + "0", dark + dark + "0", lit + lit + "0"}));
}

TEST_F(ShapconvRun, MissingFilesAreCreatedEmptyAndNothingIsWritten) {
  write_file(dir_.path() / "OTHER.SHP", "");
  const HeadlessRun r = run("NEW");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(file("NEW.SDR"), "");
  EXPECT_EQ(file("NEW.SHP"), "");
  int images = 0;
  for (const auto& e : fs::directory_iterator(dir_.path())) images += e.path().extension() == ".IMG";
  EXPECT_EQ(images, 0);
}

TEST_F(ShapconvRun, MoreThan150ShapesAreCountedInAClosingLine) {
  std::string names;
  for (int i = 1; i <= 152; ++i) names += name_record("S" + std::to_string(i));
  // The trailing "PART" is shorter than a name record and is not counted: 152 whole names less 150
  // leave the 2 in the closing line.
  library("MANY", names + "PART", shape_record(1, 8, "\x80"));
  const HeadlessRun r = run("MANY");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(fs::exists(dir_.path() / "S150.IMG"));
  EXPECT_FALSE(fs::exists(dir_.path() / "S151.IMG"));
  EXPECT_EQ(r.screen_row(23).substr(0, 34), "Shapes left out, more than 150: 2 ");
}

TEST_F(ShapconvRun, BadNamesBlocksAndShortFilesEndWithTheStandardMessage) {
  // The block's top is screen row 50, so 150 rows end exactly at row 199, the last one, and 151
  // rows are one too many.
  const struct {
    const char* what;
    std::string names;
    std::string shapes;
    const char* message;
  } cases[] = {
      {"a name that is no file name", name_record("A*B"), shape_record(1, 8, "\x80"), "Bad file name"},
      {"a block that runs past the screen's bottom", name_record("TALL"), shape_record(151, 8, ""),
       "Illegal function call"},
      {"a shape file too short for its size", name_record("SHORT"), "", "Illegal function call"},
      {"a truncated shape file", name_record("CUT"), shape_record(2, 8, "\xFF\xFF").substr(0, 5), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    library("LIB", c.names, c.shapes);
    const HeadlessRun r = run("LIB");
    if (*c.message == '\0') {
      EXPECT_EQ(r.status, 0);  // what the record holds is shown, the rest is 0
      // Five bytes are the header and the first row's byte; the second row's FFh is cut off and
      // reads as 0.
      EXPECT_EQ(file("CUT.IMG"), image_file_of(std::string("\xFF", 1) + std::string(9, '\0')));
    } else {
      EXPECT_EQ(r.status, 1);
      EXPECT_TRUE(screen_shows(r, c.message)) << joined_screen(r);
    }
  }
}

}  // namespace
}  // namespace kelvor::test
