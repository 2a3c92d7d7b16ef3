// Helpers for runs of the authoring wizard on a headless PC.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/desk/desk_run.h"
#include "tests/support/files.h"

namespace kelvor::test {

inline int screens_showing(const HeadlessRun& run, const std::string& text) {
  int n = 0;
  for (size_t i = 0; i < run.dumps().size(); ++i) {
    for (const std::string& row : run.rows(static_cast<int>(i))) {
      if (row.find(text) != std::string::npos) {
        ++n;
        break;
      }
    }
  }
  return n;
}

// The help file as the suite ships it.
inline void install_help(const std::filesystem::path& dir) {
  std::filesystem::copy_file(std::filesystem::path(KELVOR_SOURCE_DIR) / "data" / "create.hlp", dir / "create.hlp",
                             std::filesystem::copy_options::overwrite_existing);
}

// The wizard started by "/CRE": the splash's key comes first.
inline HeadlessRun run_create(const platform::Settings& settings, const std::string& keys) {
  return run_zoldesk(settings, " " + keys, "/CRE");
}

}  // namespace kelvor::test
