// The help files the suite ships: plain lines ended by CR LF that fit the
// screen's 79 columns, without tabs.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/files.h"

namespace kelvor::test {

// The shipped file's text after checking its lines; the number of lines
// goes to `line_count`.
inline std::string checked_help_file(const std::string& name, int& line_count) {
  std::string help = file_bytes(std::filesystem::path(KELVOR_SOURCE_DIR) / "data" / name);
  line_count = 0;
  EXPECT_TRUE(help.ends_with("\r\n")) << name;
  for (size_t start = 0; start < help.size(); ++line_count) {
    size_t end = help.find("\r\n", start);
    if (end == std::string::npos) break;
    std::string line = help.substr(start, end - start);
    EXPECT_LE(line.size(), 79u) << name << ": " << line;
    EXPECT_EQ(line.find_first_of("\r\n\t"), std::string::npos) << name << ": " << line;
    start = end + 2;
  }
  return help;
}

}  // namespace kelvor::test
