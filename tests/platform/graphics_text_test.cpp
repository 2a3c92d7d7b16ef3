// Print, input and the dumps on graphics screens.
#include <gtest/gtest.h>

#include "common/console.h"
#include "platform/video/console_font.h"
#include "tests/support/headless_run.h"
#include "tests/support/pixels.h"

namespace kelvor::platform {
namespace {

using test::answers;
using test::picture;
using test::run_headless;
using Rows = std::vector<std::string>;

// The text rows of a dump, its attribute rows and its cursor line.
struct Dump {
  Rows text, attributes;
  std::string cursor;
};

Dump split_dump(const std::string& dump) {
  Dump d;
  Rows* into = &d.text;
  size_t start = 0;
  for (size_t end; (end = dump.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = dump.substr(start, end - start);
    if (line == "--") {
      into = &d.attributes;
    } else if (line.starts_with("cursor")) {
      d.cursor = line;
    } else {
      into->push_back(line);
    }
  }
  return d;
}

TEST(GraphicsText, PrintWrapsAtFortyColumnsAndScrollsTextAndPixelsTogether) {
  auto run = run_headless("", "", [](Pc& pc, const std::string&) {
    pc.screen().set_mode(1);
    common::Console console(pc);
    console.print(std::string(45, 'x'));
    EXPECT_EQ(pc.screen().row(), 2);
    EXPECT_EQ(pc.screen().col(), 6);
    pc.graphics().pset(0, 8, 2);  // on row 2, which scrolls to row 1 below
    console.locate(25, 1);
    console.print_line("bottom");
    EXPECT_EQ(pc.screen().char_at(24, 1), 'b');
    EXPECT_EQ(pc.screen().char_at(1, 1), 'x');  // the second row moved up
    EXPECT_EQ(pc.graphics().point(0, 0), 2);
    EXPECT_EQ(picture(pc.graphics(), 0, 192, 320, 8), Rows(8, std::string(320, '0')));  // the new last row
  });
  EXPECT_EQ(run.status, 0);
}

TEST(GraphicsText, RedoFromStartAndTheInputEchoWorkOnAGraphicsScreen) {
  int16_t got = 0;
  auto run = run_headless(answers({"abc", "5"}), "", [&](Pc& pc, const std::string&) {
    pc.screen().set_mode(1);
    common::Console console(pc);
    console.locate(24, 1);
    console.print("Width ");
    got = console.input_int16();
  });
  EXPECT_EQ(got, 5);
  const Dump last = split_dump(run.dumps().back());
  ASSERT_EQ(last.text.size(), 25u);
  EXPECT_EQ(last.text[21], "Width ? abc" + std::string(29, ' '));
  EXPECT_EQ(last.text[22], "Redo from start" + std::string(25, ' '));
  EXPECT_EQ(last.text[23], "? 5" + std::string(37, ' '));
}

TEST(GraphicsText, CharactersAreGlyphsInTheTextColourOnColourZero) {
  auto run = run_headless("", "", [](Pc& pc, const std::string&) {
    pc.screen().set_mode(1);
    GraphicsScreen& g = pc.graphics();
    g.box({0, 0}, {15, 7}, 1, true);
    pc.screen().write("\xDB_");
    EXPECT_EQ(picture(g, 0, 0, 8, 8), Rows(8, "33333333"));
    const Rows underscore = picture(g, 8, 0, 8, 8);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(underscore[r], "00000000") << r;
    EXPECT_NE(underscore[7], "00000000");
    pc.screen().locate(1, 1);
    pc.screen().write(" ");
    EXPECT_EQ(picture(g, 0, 0, 8, 8), Rows(8, "00000000"));

    // Glyphs of 16 rows in the 480-line modes, with ours for what the font lacks.
    pc.screen().set_mode(12);
    pc.screen().locate(30, 80);
    pc.screen().write("\xDC");
    const Rows half = picture(pc.graphics(), 632, 464, 8, 16);
    EXPECT_EQ(Rows(half.begin(), half.begin() + 8), Rows(8, "00000000"));
    EXPECT_EQ(Rows(half.begin() + 8, half.end()), Rows(8, "FFFFFFFF"));
  });
  EXPECT_EQ(run.status, 0);
}

TEST(GraphicsText, DumpsHoldTheModesTextGridWithColourNumbers) {
  auto run = run_headless("{Enter}{Enter}{Enter}", "", [](Pc& pc, const std::string&) {
    common::Console console(pc);
    console.print("text");
    pc.screen().set_mode(1);  // blanks what stood in the cells
    pc.graphics().set_text_colour(2);
    console.print("AB");
    pc.graphics().box({0, 0}, {15, 7}, 1, true);  // pixels over a cell leave its character
    console.wait_key();
    pc.screen().set_mode(12);
    console.locate(30, 80);
    console.print("z");
    console.wait_key();
    pc.screen().set_mode(0);
    console.wait_key();
  });
  ASSERT_EQ(run.dumps().size(), 4u);

  const Dump one = split_dump(run.dumps()[0]);
  EXPECT_EQ(one.text, [] {
    Rows rows(25, std::string(40, ' '));
    rows[0] = "AB" + std::string(38, ' ');
    return rows;
  }());
  ASSERT_EQ(one.attributes.size(), 25u);
  EXPECT_EQ(one.attributes[0], "0202" + std::string(76, '0'));
  EXPECT_EQ(one.cursor, "cursor 1 3 hidden");

  const Dump twelve = split_dump(run.dumps()[1]);
  ASSERT_EQ(twelve.text.size(), 30u);
  EXPECT_EQ(twelve.text[29], std::string(79, ' ') + "z");
  EXPECT_EQ(twelve.attributes[29], std::string(158, '0') + "0F");

  const Dump text = split_dump(run.dumps()[2]);  // back on the text screen: cleared, cursor home
  EXPECT_EQ(text.text, Rows(25, std::string(80, ' ')));
  EXPECT_EQ(text.cursor, "cursor 1 1 hidden");
}

TEST(ConsoleFont, EachFontGivesAllOfCodePage437WithOurGlyphsForTheFew) {
  EXPECT_EQ(pc_glyphs(8).own_glyphs(), (std::vector<uint8_t>{0x10, 0x11, 0x9E, 0xA9, 0xEC, 0xEF, 0xF0}));
  for (int height : {8, 14, 16}) {
    const PcGlyphs& glyphs = pc_glyphs(height);
    EXPECT_EQ(glyphs.height(), height);
    // Every code but the blank ones shows something.
    for (int code = 1; code < 255; ++code) {
      if (code == ' ') continue;
      auto rows = glyphs.rows(static_cast<uint8_t>(code));
      EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](uint8_t r) { return r != 0; }))
          << "code " << code << " at height " << height;
    }
  }
}

TEST(ConsoleFont, ReadsOnlyWholePsf1Fonts) {
  std::vector<uint8_t> font = {0x36, 0x04, 0x02, 0x01};
  for (int g = 0; g < 256; ++g) font.push_back(static_cast<uint8_t>(g));  // a one-row glyph each
  for (int g = 0; g < 256; ++g) {
    font.insert(font.end(), {static_cast<uint8_t>(g), 0x00, 0xFE, 0xFF, 0x41, 0x00, 0xFF, 0xFF});
  }
  auto parsed = parse_psf1(font);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->glyphs(), 256);
  EXPECT_EQ(parsed->unicode[0x41], std::vector<char32_t>{0x41});  // the sequence after FFFEh is no character
  for (size_t cut : {size_t{3}, size_t{100}, font.size() - 1}) {
    EXPECT_FALSE(parse_psf1(std::span(font).first(cut))) << cut;
  }
  font[0] = 0x72;
  EXPECT_FALSE(parse_psf1(font));
}

}  // namespace
}  // namespace kelvor::platform
