/*
 * Reads list files through a Dos whose drive C is a temporary folder, and looks up list names with
 * and without wildcards. The fixture owns both and goes through channel 1 for each read.
 */
#include "pictures/picture_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/files.h"

namespace kelvor::test {
namespace {

class PictureListTest : public ::testing::Test {
 protected:
  // settings() uses dir_, so dir_ must stay declared before dos_; members are built in the order
  // of their declaration.
  PictureListTest() : dos_(settings()) {}
  platform::DosSettings settings() {
    platform::DosSettings s;
    s.drives['C'] = dir_.path();
    return s;
  }
  pictures::PictureList read(const std::string& name) {
    platform::FileChannel& ch = dos_.open(1, name, platform::FileMode::Input);
    pictures::PictureList list = pictures::read_picture_list(ch);
    // Closing frees channel 1 for another read; the list is already complete by then.
    dos_.close(1);
    return list;
  }
  TempDir dir_;
  platform::Dos dos_;
};

TEST_F(PictureListTest, LinesAreTrimmedUpperCasedAndEmptyOnesKept) {
  // The last line has no line end and still counts.
  write_file(dir_.path() / "SHOW.LST", "  castle /up \r\n\r\nsun,50\nlast");
  const pictures::PictureList list = read("SHOW.LST");
  EXPECT_EQ(list.commands, (std::vector<std::string>{"CASTLE /UP", "", "SUN,50", "LAST"}));
  EXPECT_EQ(list.lines_left_out, 0);
}

TEST_F(PictureListTest, TheFirst256LinesAreKeptAndTheRestCounted) {
  std::string text;
  for (int i = 1; i <= 260; ++i) text += "P" + std::to_string(i) + "\r\n";
  write_file(dir_.path() / "LONG.LST", text);
  const pictures::PictureList list = read("LONG.LST");
  ASSERT_EQ(list.commands.size(), 256u);
  EXPECT_EQ(list.commands.back(), "P256");
  EXPECT_EQ(list.lines_left_out, 4);
}

TEST_F(PictureListTest, TheFirstMatchIsOpenedInTheFolderTheNameGives) {
  std::filesystem::create_directories(dir_.path() / "shows");
  write_file(dir_.path() / "shows" / "b.lst", "");
  write_file(dir_.path() / "shows" / "a.lst", "");
  write_file(dir_.path() / "z.lst", "");
  // The folder comes back as it was given, with its drive or without, and the name found replaces
  // the pattern. A.LST wins although b.lst was written first.
  EXPECT_EQ(pictures::find_list_file(dos_, "C:\\SHOWS\\*.LST"), "C:\\SHOWS\\A.LST");
  EXPECT_EQ(pictures::find_list_file(dos_, "SHOWS\\B.L?T"), "SHOWS\\B.LST");
  EXPECT_EQ(pictures::find_list_file(dos_, "*.LST"), "Z.LST");
  EXPECT_EQ(pictures::find_list_file(dos_, "NOFILE"), std::nullopt);
  EXPECT_EQ(pictures::find_list_file(dos_, "SHOWS"), std::nullopt);  // a folder is no list
}

}  // namespace
}  // namespace kelvor::test
