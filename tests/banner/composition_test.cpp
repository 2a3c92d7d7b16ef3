#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "banner/banner_file.h"
#include "banner/composition.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"

namespace kelvor::banner {
namespace {

using kelvor::test::file_bytes;

const std::filesystem::path kFixtures = std::filesystem::path(KELVOR_SOURCE_DIR) / "tests/banner/fixtures";

// The fixture pictures every glyph ("[A]" and seven rows of X and ".") as the
// table's pictures show them, transcribed apart from the table in the code.
TEST(BannerGlyphs, EveryGlyphDrawsItsPicture) {
  std::ifstream in(kFixtures / "glyphs.txt");
  ASSERT_TRUE(in);
  std::string line;
  int glyphs = 0;
  while (std::getline(in, line)) {
    ASSERT_EQ(line.size(), 3u);
    const char ch = line[1];
    BannerRows rows = compose_banner_rows(std::string(1, ch), 'X');
    for (int r = 0; r < 7; ++r) {
      ASSERT_TRUE(std::getline(in, line));
      std::string picture = line;
      for (char& c : picture)
        if (c == '.') c = ' ';
      EXPECT_EQ(rows[r], picture + "  ") << "'" << ch << "' row " << r + 1;
    }
    ++glyphs;
  }
  EXPECT_EQ(glyphs, BannerGlyphTable::kGlyphs);
}

TEST(BannerComposition, MessagesThatDrawAlike) {
  struct Case {
    const char* a;
    const char* b;
  } cases[] = {
      {"hello, world", "HELLO, WORLD"},
      {"0", "O"},
      {"?", " "},         // no glyph: drawn as a blank
      {"a\x82z", "A Z"},  // an accented letter is no "A" either
      {"{}", "  "},       // codes 123 and 125 are not raised to capitals
  };
  for (const auto& c : cases)
    EXPECT_EQ(compose_banner_rows(prepare_message_text(c.a), '#'), compose_banner_rows(prepare_message_text(c.b), '#'))
        << c.a;
  EXPECT_NE(compose_banner_rows("Q", '#'), compose_banner_rows("O", '#'));
}

TEST(BannerComposition, RowsByTheTable) {
  // Row 1 of HI: H's pattern X...X, I's .XXX., two blanks after each.
  EXPECT_EQ(compose_banner_rows("HI", '*')[0], "*   *   ***   ");
  EXPECT_EQ(compose_banner_rows("A", '*')[0], " ***   ");
  for (const std::string& row : compose_banner_rows(" ", '*')) EXPECT_EQ(row, "       ");
  for (const std::string& row : compose_banner_rows("", '*')) EXPECT_EQ(row, "");
  // Eleven characters fill 77 columns; a long message is composed whole.
  EXPECT_EQ(compose_banner_rows("ABCDEFGHIJK", '*')[3].size(), 77u);
  const std::string long_message(255, 'W');
  for (const std::string& row : compose_banner_rows(long_message, '*')) EXPECT_EQ(row.size(), 255u * 7);
}

class BannerFileBytes : public ::testing::Test {
 protected:
  // Writes the banners through BannerFile on a DOS channel and returns the file.
  std::string written(std::initializer_list<const char*> messages, char output = static_cast<char>(178)) {
    auto pc = platform::Pc::create(dir_.settings());
    auto& channel = pc->dos().open(1, "BANNER.TXT", platform::FileMode::Output);
    BannerFile file(channel);
    for (const char* m : messages) file.write(compose_banner_rows(prepare_message_text(m), output));
    pc->dos().close_all();
    return file_bytes(dir_.path() / "BANNER.TXT");
  }
  test::ScratchDir dir_{"banner-file"};
};

TEST_F(BannerFileBytes, ElevenCharactersFillSeventySevenColumns) {
  const std::string expected = file_bytes(kFixtures / "eleven.ban");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(written({"kelvor 2.0!"}), expected);
  // Each row line holds 78 characters before its line end.
  EXPECT_EQ(expected.find("\r\n"), 78u);
}

TEST_F(BannerFileBytes, EmptyMessageAndBannersOneAfterAnother) {
  const std::string eight_blank_lines = " \r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\n";
  EXPECT_EQ(written({""}), eight_blank_lines);

  const std::string i_banner =
      " ***    \r\n"
      "  *     \r\n"
      "  *     \r\n"
      "  *     \r\n"
      "  *     \r\n"
      "  *     \r\n"
      " ***    \r\n"
      " \r\n";
  EXPECT_EQ(written({"i", "", "I"}, '*'), i_banner + eight_blank_lines + i_banner);
}

TEST_F(BannerFileBytes, LongMessageLinesAreNotFolded) {
  const std::string bytes = written({"abcdefghijklmnopqrstuvwxyz0123456789"});
  EXPECT_EQ(bytes.find("\r\n"), 36u * 7 + 1);
  EXPECT_EQ(bytes.size(), 7 * (36u * 7 + 3) + 3);
}

}  // namespace
}  // namespace kelvor::banner
