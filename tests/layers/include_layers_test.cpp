// Includes run downward only: platform/ -> common/ -> the programs' folders.
// One program's folder includes another's only through the headers that
// folder offers for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace kelvor {
namespace {

namespace fs = std::filesystem;

// One row of the table below. offered_to compares the header with the text between the quotes of
// an include, character by character, so it must be spelled from the source root with forward
// slashes.
struct Interface {
  std::string_view header;
  std::vector<std::string_view> users;  // empty: every program's folder
};

// The headers a program's folder offers to other programs' folders.
const Interface kInterfaces[] = {
    {"desk_api/tool_host.h", {"desk", "authoring", "encoder", "imaging"}},
    {"authoring/wizard.h", {"desk"}},
    {"encoder/encode_decode.h", {"desk"}},
    {"encoder/manual_printer.h", {"desk"}},
    {"encoder/encoded_file.h", {}},
    {"imaging/image_editor.h", {"desk"}},
    {"imaging/image_file.h", {}},
    {"banner/glyph_table.h", {"tools"}},
    {"voice/voice_driver.h", {"tools"}},
};

// Folders that hold no part of a program; they may include anything and
// nothing includes them.
const std::string_view kOutsideFolders[] = {"tests", "bench", "fuzz", "docs", "data", "scripts", "run"};

// Names are matched by prefix for hidden and build folders, so "build-debug" counts as well as
// "build". An empty name also counts, which is what refusal passes for a header that begins with a
// slash.
bool outside(std::string_view folder) {
  return folder.empty() || folder.starts_with('.') || folder.starts_with("build") ||
         std::ranges::find(kOutsideFolders, folder) != std::end(kOutsideFolders);
}

// A file may include from a lower number than its own. Any folder not named here or in
// kOutsideFolders gets 2, so a new program's folder is held to the rules without being listed.
int layer(std::string_view folder) {
  if (folder == "platform") return 0;
  if (folder == "common") return 1;
  return outside(folder) ? 3 : 2;
}

// The first row with this header decides, so a header needs a single row with all its users in it.
bool offered_to(std::string_view header, std::string_view folder) {
  for (const Interface& i : kInterfaces)
    if (i.header == header) return i.users.empty() || std::ranges::find(i.users, folder) != i.users.end();
  return false;
}

// Why a file in `folder` may not include `header`; empty when it may.
std::string refusal(std::string_view folder, std::string_view header) {
  const size_t slash = header.find('/');
  if (slash == std::string_view::npos) return {};  // beside the file
  const std::string_view target = header.substr(0, slash);
  // The order of the checks matters: once the same folder, lower layers and higher layers are
  // dealt with, only a different folder of equal layer is left, and there the table decides. So
  // "desk" may include "platform/pc.h" (0 below 2) without a row.
  if (target == folder || layer(target) < layer(folder)) return {};
  if (layer(target) > layer(folder)) return "a folder above its own layer";
  if (offered_to(header, folder)) return {};
  return "another program's folder, not through a header offered to this one";
}

TEST(IncludeLayers, RefusesUpwardAndSidewaysIncludes) {
  struct Case {
    const char* folder;
    const char* header;
    bool allowed;
  } cases[] = {
      {"common", "platform/pc.h", true},
      {"platform", "common/console.h", false},
      {"common", "desk/zoldesk.h", false},
      {"grading", "common/console.h", true},
      {"desk", "tests/support/files.h", false},
      {"authoring", "authoring/create_wizard.h", true},
      {"authoring", "desk/zoldesk.h", false},
      {"authoring", "desk_api/tool_host.h", true},
      {"grading", "desk_api/tool_host.h", false},
      {"desk", "authoring/wizard.h", true},
      {"desk", "authoring/create_wizard.h", false},
      {"editor", "encoder/encoded_file.h", true},
      {"editor", "encoder/encode_decode.h", false},
      {"banner", "grading/scorer.h", false},
      {"pictures", "imaging/image_file.h", true},
      {"pictures", "imaging/image_editor.h", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(refusal(c.folder, c.header).empty(), c.allowed) << c.folder << " including " << c.header;
}

TEST(IncludeLayers, EveryIncludeOfTheTreeRunsDownward) {
  const fs::path root = KELVOR_SOURCE_DIR;
  // Only quoted includes match; headers in angle brackets are not checked. The raw string needs
  // its "re" delimiter because the pattern itself holds a parenthesis followed by a quote.
  const std::regex include_line(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> scanned;
  std::string refused;
  for (const auto& dir : fs::directory_iterator(root)) {
    const std::string folder = dir.path().filename().string();
    // Files are judged by their top folder, however deep they lie in it.
    if (!dir.is_directory() || outside(folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string name = fs::relative(entry.path(), root).string();
      scanned.push_back(name);
      std::ifstream in(entry.path());
      std::smatch m;
      for (std::string line; std::getline(in, line);) {
        if (!std::regex_search(line, m, include_line)) continue;
        // Refusals are gathered rather than asserted one by one, so a single run names them all.
        if (std::string why = refusal(folder, m[1].str()); !why.empty())
          refused += name + " includes " + m[1].str() + ": " + why + "\n";
      }
    }
  }
  // Without this a wrong root with nothing to scan would leave the refusals empty and pass.
  ASSERT_NE(std::ranges::find(scanned, "platform/pc.h"), scanned.end()) << "the tree was not found at " << root;
  EXPECT_EQ(refused, "");
}

}  // namespace
}  // namespace kelvor
