// The image editor as menu choice 1 of ZOLDESK: its state kept from one
// choice to the next, lost at the restart that follows a failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/desk/desk_run.h"
#include "tests/support/answers.h"
#include "tests/support/files.h"

namespace kelvor::test {
namespace {

std::string crlf_lines(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += item + "\r\n";
  return out;
}

// An 80 x 60 picture file whose filler holds 7 from element 501 on.
std::string file_with_filler() {
  std::vector<std::string> items = {"1404", "80", "60", "80", "60"};
  for (int i = 2; i < 1404; ++i) items.push_back(i > 500 ? "7" : "0");
  return crlf_lines(items);
}

// The filler lines of a saved 80 x 60 picture, elements 501 to 1403.
std::string filler_of(const std::string& file) {
  size_t at = 0;
  for (int line = 0; line < 3 + 501; ++line) at = file.find('\n', at) + 1;
  return file.substr(at);
}

std::string times_line(int n, const std::string& line) {
  std::string out;
  for (int i = 0; i < n; ++i) out += line + "\r\n";
  return out;
}

TEST(ImageFromTheMenu, CaptureArrayLastsTheRunAndGoesWithTheRestart) {
  ScratchDir dir("image-desk");
  write_file(dir.path() / "KEEP.IMG", file_with_filler());
  write_file(dir.path() / "EMPTY.IMG", "");
  const std::string save_new = answers({"1", "N", "80", "60"}) + "S" + answers({"%s"}) + "E" + answers({"y"});
  auto saving = [&](const std::string& name) {
    std::string keys = save_new;
    keys.replace(keys.find("%s"), 2, name);
    return keys;
  };
  const std::string keys = answers({"1", "O", "keep"}) + "E" + answers({"y"}) +  // load, back to the menu
                           saving("AFTER") +                                     // the filler is the loaded one
                           answers({"1", "O", "empty", ""}) +                    // error report, Enter, restart
                           saving("FRESH") + answers({"6"});
  const HeadlessRun run = run_zoldesk(dir.settings(), keys);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(filler_of(file_bytes(dir.path() / "AFTER.IMG")), times_line(903, "7"));
  EXPECT_EQ(filler_of(file_bytes(dir.path() / "FRESH.IMG")), times_line(903, "0"));
  EXPECT_TRUE(screen_shows(run, "Error: 62   REFERENCE: 52270"));
  EXPECT_TRUE(screen_shows(run, "Specify (N)ew image, (O)ld or (E)nd:"));
  // The menu again after each way out, on the 80-column text screen.
  EXPECT_EQ(run.pc->screen().mode(), 0);
  EXPECT_TRUE(screen_shows(run, "   (1)Begin IMAGE Program"));
}

}  // namespace
}  // namespace kelvor::test
