#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/editor_geometry.h"
#include "tests/imaging/editor_run.h"
#include "tests/support/answers.h"
#include "tests/support/files.h"
#include "tests/support/pixels.h"
#include "tests/support/sound_log.h"

namespace kelvor::test {
namespace {

using platform::Point;

std::string new_picture(const std::string& width, const std::string& height) { return answers({"N", width, height}); }

struct GeometryCase {
  const char* width;
  const char* height;
  int mode;
  Point outline_a, outline_b;    // the grid outline's corners
  Point centre;                  // of cell (0, 0)
  Point paint_a, paint_b;        // its paint box
  Point preview;                 // the preview's top-left pixel
  Point upper_tick, right_tick;  // of the cursor on cell (1, 1)
};

// The edge cases worked out by hand from the grid's rules; the upper tick at
// the largest heights falls on row -2, off the screen.
const GeometryCase kGeometry[] = {
    {"40", "30", 1, {0, 1}, {242, 183}, {4, 5}, {2, 3}, {6, 7}, {261, 3}, {10, -2}, {244, 11}},
    {"80", "60", 2, {0, 0}, {483, 183}, {2, 2}, {0, 1}, {4, 3}, {521, 11}, {8, -2}, {485, 5}},
    {"10", "10", 1, {90, 61}, {152, 123}, {94, 65}, {92, 63}, {96, 67}, {276, 13}, {100, 58}, {154, 71}},
};

TEST(ImageEditorScreen, GridCellsPreviewAndCursorStandWhereTheEdgeCasesPutThem) {
  for (const GeometryCase& c : kGeometry) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    // Colour 1 on cell (0, 0), 3 on the far corner, the cursor left on (1, 1).
    const EditorRun run = run_editor(new_picture(c.width, c.height) + "1{End}{PgDn}3{Home}{Right}{Down}");
    ASSERT_EQ(run.run.status, 3);
    const platform::GraphicsScreen& s = run.screen();
    ASSERT_EQ(s.mode().number, c.mode);
    const int lit = 1, top = s.stored_colour(3);

    EXPECT_EQ(s.point(c.outline_a.x, c.outline_a.y), 1);
    EXPECT_EQ(s.point(c.outline_b.x, c.outline_b.y), 1);
    EXPECT_EQ(s.point(c.outline_b.x + 1, c.outline_b.y), 0);

    for (int y = c.paint_a.y; y <= c.paint_b.y; ++y)
      for (int x = c.paint_a.x; x <= c.paint_b.x; ++x) EXPECT_EQ(s.point(x, y), lit) << x << "," << y;
    EXPECT_EQ(s.point(c.centre.x, c.centre.y), lit);
    EXPECT_EQ(s.point(c.paint_b.x + 1, c.centre.y), 0);
    EXPECT_EQ(s.point(c.centre.x, c.paint_b.y + 1), 0);

    const int w = std::stoi(c.width), h = std::stoi(c.height);
    EXPECT_EQ(s.point(c.preview.x, c.preview.y), lit);
    EXPECT_EQ(s.point(c.preview.x - 1, c.preview.y), 0);
    EXPECT_EQ(s.point(c.preview.x + w - 1, c.preview.y + h - 1), top);
    EXPECT_EQ(s.point(c.preview.x + w, c.preview.y + h - 1), 0);

    // The cursor on an empty cell: a plus in colour 3 and its two ticks.
    const imaging::EditorGeometry g(c.mode, w, h);
    const Point plus = g.cell_centre(1, 1);
    for (Point p : {plus, Point{plus.x - 1, plus.y}, Point{plus.x + 1, plus.y}, Point{plus.x, plus.y - 1},
                    Point{plus.x, plus.y + 1}})
      EXPECT_EQ(s.point(p.x, p.y), top);
    EXPECT_EQ(s.point(plus.x + 1, plus.y + 1), 0);
    EXPECT_EQ(s.point(c.upper_tick.x, c.upper_tick.y), c.upper_tick.y < 0 ? -1 : 1);
    EXPECT_EQ(s.point(c.right_tick.x, c.right_tick.y), 1);
    // The ticks of cell (0, 0) are gone.
    EXPECT_EQ(s.point(c.right_tick.x, c.centre.y), 0);
  }
}

TEST(ImageEditorScreen, LegendBoxesAreFilledWithTheirColoursAndLabelled) {
  for (const char* size : {"10", "50"}) {
    SCOPED_TRACE(size);
    const EditorRun run = run_editor(new_picture(size, "10"));
    const platform::GraphicsScreen& s = run.screen();
    const int hf = s.mode().number == 2 ? 2 : 1;
    const int tc = hf == 2 ? 79 : 39;
    for (int colour = 0; colour < 4; ++colour) {
      const int top = 79 + 16 * colour;
      EXPECT_EQ(s.point(257 * hf, top), s.stored_colour(3));  // the border
      EXPECT_EQ(s.point(268 * hf, top + 4), s.stored_colour(colour));
      EXPECT_EQ(s.char_at(11 + 2 * colour, tc), '0' + colour);
    }
    EXPECT_EQ(s.char_at(19, tc - 3), 'U');
    EXPECT_EQ(s.char_at(20, tc - 3), 24);
    const uint8_t arrows[] = {'L', 27, ' ', 26, 'R'};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.char_at(21, tc - 5 + i), arrows[i]);
    EXPECT_EQ(s.char_at(22, tc - 3), 25);
    EXPECT_EQ(s.char_at(23, tc - 3), 'D');
    std::string key_line;
    for (int col = 1; col <= 39; ++col) key_line += static_cast<char>(s.char_at(24, col));
    EXPECT_EQ(key_line, "F1/2-Col (D)ir (G)et (S)ave (N)ew (E)nd");
  }
}

TEST(ImageEditorKeys, DigitsPaintTheCellTheBlankAndOtherCharactersPaintZero) {
  // Cell (0, 0) gets 7, (1, 0) gets 2 and then a blank, (2, 0) 2 then X.
  const EditorRun run = run_editor(new_picture("10", "10") + "7{Right}2 {Right}2X{Right}3");
  const imaging::EditorGeometry g(1, 10, 10);
  EXPECT_EQ(run.editor->cell(0, 0), 7);
  EXPECT_EQ(run.screen().point(g.preview_pixel(0, 0).x, g.preview_pixel(0, 0).y), 3);
  EXPECT_EQ(run.editor->cell(1, 0), 0);
  EXPECT_EQ(run.editor->cell(2, 0), 0);
  EXPECT_EQ(run.editor->cell(3, 0), 3);
  // The cursor on a cell of colour 3 is drawn in colour 0.
  const Point c = g.cell_centre(3, 0);
  EXPECT_EQ(run.screen().point(c.x, c.y), 0);
  EXPECT_EQ(run.screen().point(c.x + 1, c.y + 1), 3);
}

TEST(ImageEditorKeys, MovementStopsAtThePictureEdgesAndJumpsToThem) {
  struct Case {
    const char* keys;
    int x, y;
  } cases[] = {
      {"{Left}{Up}", 0, 0},
      {"{Right}{Right}{Right}{Right}{Down}{Down}{Down}", 3, 2},  // 4 x 3: the last column and row
      {"{End}", 3, 0},
      {"{PgDn}{Right}{PgUp}", 1, 0},
      {"{End}{PgDn}{Home}", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The cell the cursor ends on is painted 1.
    const EditorRun run = run_editor(new_picture("4", "3") + c.keys + "1");
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(run.editor->cell(x, y), x == c.x && y == c.y) << x << "," << y;
  }
}

TEST(ImageEditorKeys, InMode2RightStopsAtTheLastColumnAsEndDoes) {
  for (const char* keys : {"{Right}", "{End}"}) {
    const EditorRun run = run_editor(new_picture("50", "3") + times(keys[1] == 'R' ? 55 : 1, keys) + "1");
    EXPECT_EQ(run.screen().mode().number, 2);
    EXPECT_EQ(run.editor->cell(49, 0), 1) << keys;
  }
}

TEST(ImageEditorKeys, AFractionalWidthReachesTheCellItRoundsTo) {
  // W 10.5: the last column is 10 (9.5 to even), for Right and End alike,
  // and the grid is 63 pixels wide from x 90.
  const EditorRun right = run_editor(new_picture("10.5", "2") + times(12, "{Right}") + "1");
  EXPECT_EQ(right.editor->cell(10, 0), 1);
  const EditorRun end = run_editor(new_picture("10.5", "2") + "{End}1");
  EXPECT_EQ(end.editor->cell(10, 0), 1);
  EXPECT_EQ(end.screen().point(89, 85), 1);
  EXPECT_EQ(end.screen().point(154, 99), 1);
}

TEST(ImageEditorKeys, F1AndF2StepBackgroundAndPaletteWhichOnlyMode1Shows) {
  const EditorRun once = run_editor(new_picture("10", "10") + "{F1}{F2}");
  EXPECT_EQ(once.editor->background(), 1);
  EXPECT_EQ(once.editor->palette(), 1);
  // Background 1 is blue.
  EXPECT_EQ(once.screen().rgb(0), platform::pc_colour(1));
  const EditorRun sixteen = run_editor(new_picture("10", "10") + times(16, "{F1}") + "{F2}{F2}");
  EXPECT_EQ(sixteen.editor->background(), 0);
  EXPECT_EQ(sixteen.editor->palette(), 0);
  const EditorRun mode2 = run_editor(new_picture("50", "10") + "{F1}");
  EXPECT_EQ(mode2.editor->background(), 1);
  EXPECT_EQ(mode2.screen().rgb(0), platform::pc_colour(0));
}

TEST(ImageEditorPrompts, SizesOutsideTheRangeAreAskedAgainAndTextIsRedone) {
  SoundLog sounds;
  const EditorRun run = run_editor(answers({"x", "N", "abc", "1", "81", "-5", "1E+30", "10.5", "0", "61", "2"}));
  EXPECT_TRUE(screen_shows(run.run, "Redo from start"));
  EXPECT_TRUE(screen_shows(run.run, "Specify height of image (2 to 60) ?"));
  // 10.5 by 2: the outline of that grid.
  EXPECT_EQ(run.screen().mode().number, 1);
  EXPECT_EQ(run.screen().point(89, 85), 1);
  EXPECT_EQ(run.screen().point(154, 99), 1);
  EXPECT_EQ(run.screen().point(155, 99), 0);
}

TEST(ImageEditorPrompts, OnlyExactlyYConfirmsEndAndNewAfterTheWarning) {
  SoundLog sounds;
  platform::Settings settings;
  settings.speaker.log_path = sounds.path();
  // "yes", "N" and an empty line keep the picture and the cursor's cell.
  const std::string declined = new_picture("4", "3") + "{Right}{Down}2" + "E" + answers({"yes"}) + "{Esc}" +
                               answers({"N"}) + "N" + answers({""}) + "3";
  const EditorRun kept = run_editor(settings, declined);
  EXPECT_EQ(sounds.text(), times(3, "play mfo1a16\n"));
  EXPECT_EQ(kept.editor->cell(1, 1), 3);
  const imaging::EditorGeometry g(1, 4, 3);
  EXPECT_EQ(kept.screen().point(g.preview_pixel(1, 1).x, g.preview_pixel(1, 1).y), 3);
  EXPECT_TRUE(screen_shows(kept.run, "End Image (y/N)yes"));
  EXPECT_TRUE(screen_shows(kept.run, "Replace current IMAGE (y/N)"));

  // "y" to New: a new picture without the old cells; "Y" to End leaves.
  const EditorRun renewed = run_editor(new_picture("4", "3") + "1{Down}1" + "N" + answers({"y", "5", "5"}) +
                                       "{Right}{Right}2E" + answers({"Y"}));
  EXPECT_EQ(renewed.run.status, 0);
  EXPECT_EQ(renewed.editor->cell(0, 0), 0);
  EXPECT_EQ(renewed.editor->cell(0, 1), 0);
  EXPECT_EQ(renewed.editor->cell(2, 0), 2);
  EXPECT_FALSE(renewed.screen().active());
}

TEST(ImageEditorListing, DirectoryListsImageFilesAndPutsTheCursorHome) {
  ScratchDir dir("image-dir");
  // After the listing the cursor is on cell (0, 0) and a save holds the
  // cell painted before it.
  const EditorRun empty =
      run_editor(dir.settings(), new_picture("4", "3") + "{End}{PgDn}2D" + answers({""}) + "1S" + answers({"PIC"}));
  EXPECT_TRUE(screen_shows(empty.run, "\nNO IMAGE FILES\n"));
  EXPECT_TRUE(screen_shows(empty.run, "PRESS ENTER"));
  EXPECT_EQ(empty.editor->cell(0, 0), 1);
  // Rows of one byte: 40h (pixel 0 is 1), 00h, 02h (pixel 3 is 2).
  EXPECT_EQ(file_bytes(dir.path() / "PIC.IMG"), "152\r\n4\r\n3\r\n8\r\n3\r\n64\r\n2\r\n" + times(148, "0\r\n"));

  write_file(dir.path() / "ONE.IMG", "");
  const EditorRun listed = run_editor(dir.settings(), new_picture("4", "3") + "D");
  EXPECT_TRUE(screen_shows(listed.run, "ONE     .IMG"));
}

}  // namespace
}  // namespace kelvor::test
