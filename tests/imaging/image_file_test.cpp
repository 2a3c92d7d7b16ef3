/*
 * Checks the picture file format at two levels. The reader and the small rules for names, modes
 * and counts are called directly on text and a capture array, while saving and loading go through
 * a scripted editor run whose keys and prompt answers form one string. Those runs leave three
 * things to compare: file bytes in a scratch directory, the cell table and the screen. The 3 x 2
 * picture ties the save tests together, since its keys and expected bytes are shared constants.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include <string>
#include <vector>

#include "imaging/editor_geometry.h"
#include "imaging/image_file.h"
#include "platform/failure.h"
#include "tests/imaging/editor_run.h"
#include "tests/support/answers.h"
#include "tests/support/files.h"
#include "tests/support/pixels.h"
#include "tests/support/sound_log.h"

namespace kelvor::test {
namespace {

using imaging::CaptureArray;
using imaging::ImageHeader;

std::string lines(const std::vector<std::string>& items, int zeros = 0) {
  std::string out;
  for (const std::string& item : items) out += item + "\r\n";
  return out + times(zeros, "0\r\n");
}

// The example picture: 3 x 2, top row 1, 2, 3, bottom row 0.
const std::string kThreeByTwoKeys = answers({"N", "3", "2"}) + "1{Right}2{Right}3";
// The count 152 covers the three written elements and the 149 zeros. Element 0 is 6 bits a row (3
// pixels of 2 bits), element 1 is 2 rows. Element 2 packs both rows, low byte first: 108 is 6Ch,
// bits 01 10 11 00, so pixels 1, 2, 3, and the high byte 0 is the bottom row.
const std::string kThreeByTwoFile = lines({"152", "3", "2", "6", "2", "108"}, 149);

struct Outcome {
  int error = 0;  // 0: read
  int reference = 0;
  ImageHeader header;
};

// The reader reports its position through the callback, and the last value stays in the outcome,
// so after a failure it names the step that failed. Only platform::Failure is caught; another
// exception would fail the test.
Outcome read(const std::string& text, CaptureArray& capture) {
  common::TextByteSource in(text);
  Outcome out;
  try {
    out.header = imaging::read_image_file(in, capture, [&](int r) { out.reference = r; });
  } catch (const platform::Failure& f) {
    out.error = f.number();
  }
  return out;
}

// The references separate the steps: 52270 for the three header numbers, 52300 for their ranges,
// 52290 for the elements. The plain text case gets past the header step and is turned down with 9
// by the range check.
TEST(ImageFileReader, BadFilesFailWithTheirErrorAndReferenceBeforeTouchingTheArray) {
  struct Case {
    const char* what;
    std::string text;
    int error, reference;
  } cases[] = {
      {"empty", "", 62, 52270},
      {"header cut short", "152\r\n3\r\n", 62, 52270},
      {"elements cut short", lines({"4", "3", "2", "6", "2"}), 62, 52290},
      {"text", "picture of a cat\r\n", 9, 52300},
      {"count beyond 16 bits", lines({"40000", "3", "2"}), 6, 52270},
      {"element beyond 16 bits", lines({"3", "3", "2", "6", "32768"}), 6, 52290},
      {"count above the array", lines({"8144", "3", "2"}), 9, 52300},
      {"width too small", lines({"2", "1.5", "2"}), 9, 52300},
      {"width too large", lines({"2", "80.5", "2"}), 9, 52300},
      {"height too large", lines({"2", "3", "61"}), 9, 52300},
      {"width beyond single precision", lines({"2", "1E+39", "2"}), 6, 52270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaptureArray capture{};
    // A marker at an index far above the few elements these texts hold; it changes only if a
    // failed read clears or fills the far end of the array.
    capture[8142] = 7;
    const Outcome out = read(c.text, capture);
    EXPECT_EQ(out.error, c.error);
    EXPECT_EQ(out.reference, c.reference);
    EXPECT_EQ(capture[8142], 7);
  }
}

// The count is 3 but four elements follow, so the 5 must stay unread and the 99 in element 3 must
// survive. 10.5 is exact in binary, which lets the width be compared with plain equality.
TEST(ImageFileReader, ReadsTheHeaderOnOneLineOrThreeAndOnlyCountElements) {
  for (const std::string& header : {std::string("3,10.5,2\r\n"), lines({"3", "10.5", "2"})}) {
    CaptureArray capture{};
    capture[3] = 99;
    const Outcome out = read(header + lines({"6", "-1", "108", "5"}), capture);
    ASSERT_EQ(out.error, 0);
    EXPECT_EQ(out.header.count, 3);
    EXPECT_EQ(out.header.width, 10.5f);
    EXPECT_EQ(out.header.height, 2.0f);
    EXPECT_EQ(capture[0], 6);
    EXPECT_EQ(capture[1], -1);
    EXPECT_EQ(capture[2], 108);
    EXPECT_EQ(capture[3], 99);
  }
}

TEST(ImageFileRules, NameModeCountAndClearing) {
  EXPECT_EQ(imaging::image_file_name("PIC"), "PIC.IMG");
  EXPECT_EQ(imaging::image_file_name("PIC.DAT"), "PIC.DAT");
  // A dot anywhere, even as the last character, counts as an extension, so nothing is added.
  EXPECT_EQ(imaging::image_file_name("sub\\x."), "sub\\x.");
  // The limits themselves stay in mode 1.
  EXPECT_EQ(imaging::image_mode(40, 30), 1);
  EXPECT_EQ(imaging::image_mode(41, 30), 2);
  EXPECT_EQ(imaging::image_mode(40, 31), 2);
  // The width is compared as a fraction: 40.5 is already over 40 and is not rounded down to it
  // first.
  EXPECT_EQ(imaging::image_mode(40.5, 2), 2);
  EXPECT_EQ(imaging::image_count(1, 3, 2, 17), 152);
  EXPECT_EQ(imaging::image_count(2, 80, 60, 11), 1404);
  // Filling with 5 first shows exactly what clearing covers: elements 1 to 500 become 0, while
  // element 0 and those from 501 keep their value.
  CaptureArray capture;
  capture.fill(5);
  imaging::clear_capture_array(capture);
  EXPECT_EQ(capture[0], 5);
  EXPECT_EQ(capture[1], 0);
  EXPECT_EQ(capture[500], 0);
  EXPECT_EQ(capture[501], 5);
}

TEST(ImageFileSave, TheExamplePictureInAFreshRunByteForByteUnderBothNameForms) {
  ScratchDir dir("image-save");
  const EditorRun run =
      run_editor(dir.settings(), kThreeByTwoKeys + "S" + answers({"PIC"}) + "S" + answers({"pic.dat"}));
  EXPECT_EQ(file_bytes(dir.path() / "PIC.IMG"), kThreeByTwoFile);
  EXPECT_EQ(file_bytes(dir.path() / "PIC.DAT"), kThreeByTwoFile);
  // The key line is back and the cursor is still on the last cell.
  EXPECT_EQ(run.run.rows().at(23).substr(0, 39), "F1/2-Col (D)ir (G)et (S)ave (N)ew (E)nd");
  // This element was 108 in the file, so the array no longer holds the picture's bytes once the
  // save is over.
  EXPECT_EQ(run.editor->capture()[2], 0);
}

TEST(ImageFileSave, SavingOverAFileReplacesItAndAnEmptyNameWritesNothing) {
  ScratchDir dir("image-replace");
  // The old file is longer than the 469 bytes of the new one, so any tail left by writing over it
  // in place would show.
  write_file(dir.path() / "PIC.IMG", std::string(5000, 'x'));
  const EditorRun run =
      run_editor(dir.settings(), kThreeByTwoKeys + "{Home}S" + answers({""}) + "S" + answers({"PIC"}));
  EXPECT_EQ(file_bytes(dir.path() / "PIC.IMG"), kThreeByTwoFile);
  // One entry means the empty name created no file of its own, such as a bare extension.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ImageFileSave, AWideOrTallPictureIsMode2WithItsGrowingCount) {
  ScratchDir dir("image-mode2");
  // 80 x 60: lit pixels at (0, 0) and (79, 59).
  run_editor(dir.settings(), answers({"N", "80", "60"}) + "1{End}{PgDn}1S" + answers({"BIG"}));
  const std::string big = file_bytes(dir.path() / "BIG.IMG");
  // Rows of 10 bytes: the first row's first byte 80h, the last row's last 01h.
  std::vector<std::string> expected = {"1404", "80", "60", "80", "60", "128"};
  // The 60 rows of 10 bytes fill 300 elements, 2 to 301. The loop goes on from element 3, and
  // element 301 is 256 because the last byte, 01h, is its high half.
  for (int i = 3; i < 2 + 300; ++i) expected.push_back(i == 2 + 299 ? "256" : "0");
  EXPECT_EQ(big, lines(expected, 1404 - 302));

  // W 10.5 (and H 31 makes it mode 2): the width stays a fraction.
  run_editor(dir.settings(), answers({"N", "10.5", "31"}) + "S" + answers({"FRAC"}));
  const std::string frac = file_bytes(dir.path() / "FRAC.IMG");
  // INT(27 / 8) x (26 + 31 - 1) + 4
  EXPECT_EQ(frac.substr(0, 15), "172\r\n10.5\r\n31\r\n");
}

// The loading run starts with a 5 x 5 picture that has a painted cell, so cells left over from it
// would show. The whole table is compared, not just the picture's part. The 80 x 60 case paints
// only colour 1 because mode 2 keeps one bit a pixel.
TEST(ImageFileLoad, SaveThenLoadGivesTheSameCellTableAndPreview) {
  struct Case {
    const char* width;
    const char* height;
    const char* paint;
  } cases[] = {
      {"3", "2", "1{Right}2{Right}3"},
      {"10.5", "7", "3{Right}{Down}1{End}{PgDn}2"},
      {"80", "60", "1{Right}{Down}1{End}{PgDn}1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    ScratchDir dir("image-roundtrip");
    const EditorRun saved =
        run_editor(dir.settings(), answers({"N", c.width, c.height}) + c.paint + "S" + answers({"PIC"}));
    // A new picture of another size, then the saved one loaded over it.
    const EditorRun loaded =
        run_editor(dir.settings(), answers({"N", "5", "5"}) + "3G" + answers({"PIC"}) + "S" + answers({"AGAIN"}));
    for (int y = 0; y < imaging::ImageEditor::kCells; ++y)
      for (int x = 0; x < imaging::ImageEditor::kCells; ++x)
        ASSERT_EQ(loaded.editor->cell(x, y), saved.editor->cell(x, y)) << x << "," << y;
    const platform::GraphicsScreen& a = saved.screen();
    const platform::GraphicsScreen& b = loaded.screen();
    ASSERT_EQ(b.mode().number, a.mode().number);
    const platform::Point corner = imaging::preview_corner(a.mode().number, std::stod(c.width), std::stod(c.height));
    // The preview with a pixel's margin around it.
    EXPECT_EQ(picture(b, corner.x - 1, corner.y - 1, 83, 63), picture(a, corner.x - 1, corner.y - 1, 83, 63));
    // Saving what was loaded must give the same bytes, which also proves that the fractional width
    // 10.5 survives the load.
    EXPECT_EQ(file_bytes(dir.path() / "AGAIN.IMG"), file_bytes(dir.path() / "PIC.IMG"));
  }
}

// The count of 302 is just the two size elements and 300 of data, far below the 1404 the editor
// writes for this size, so a load must accept a shorter block.
TEST(ImageFileLoad, AFileFromThePictureToolsLoadsInMode2WithItsPreviewCorner) {
  ScratchDir dir("image-tools");
  // Element 0 = 80 bits a row, 60 rows, the first byte 80h (pixel 0 lit).
  write_file(dir.path() / "SHAPE.IMG", lines({"302", "80", "60", "80", "60", "128"}, 299));
  const EditorRun run = run_editor(dir.settings(), answers({"O", "shape"}));
  const platform::GraphicsScreen& s = run.screen();
  EXPECT_EQ(s.mode().number, 2);
  EXPECT_EQ(picture(s, 520, 10, 3, 3), (std::vector<std::string>{"000", "010", "000"}));
  EXPECT_EQ(run.editor->cell(0, 0), 1);
  EXPECT_EQ(run.editor->cell(1, 0), 0);
}

TEST(ImageFileLoad, AMissingNameBeepsAndListsAgainAnEmptyNameGoesToTheStartPrompt) {
  ScratchDir dir("image-missing");
  SoundLog sounds;
  platform::Settings settings = dir.settings();
  settings.speaker.log_path = sounds.path();
  // The answers run in order: the missing name beeps and asks again, the empty one leaves the
  // prompt. Were the empty name to ask again too, E would be taken as a file name and a second
  // beep would be logged.
  const EditorRun run = run_editor(settings, answers({"O", "nothere", "", "E"}));
  EXPECT_EQ(run.run.status, 0);
  EXPECT_EQ(sounds.text(), "beep\n");
  EXPECT_TRUE(screen_shows(run.run, "\nNO IMAGE FILES FOUND\n"));
  // E ended the editor: the empty name had gone back to the start prompt.
}

// The header says 3 x 2 and passes the range checks; only element 0, 600 bits or 300 pixels,
// disagrees. The failure therefore comes when the block is placed, as the reference shows.
TEST(ImageFileLoad, ABlockThatDoesNotFitFailsWith5) {
  ScratchDir dir("image-nofit");
  // 300 pixels a row cannot stand at the preview corner of a 3 x 2 picture.
  write_file(dir.path() / "WIDE.IMG", lines({"4", "3", "2", "600", "1", "0", "0"}));
  const EditorRun run = run_editor(dir.settings(), answers({"O", "wide"}));
  EXPECT_EQ(run.reference, imaging::image_ref::kPlaceBlock);
  EXPECT_TRUE(screen_shows(run.run, "Illegal function call"));
}

}  // namespace
}  // namespace kelvor::test
