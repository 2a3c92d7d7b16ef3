// libFuzzer target: any bytes as a help file, paged by wqhelp with keys
// taken from the input's first bytes (a count, then one byte per key, each
// naming one of the pager's keys or another key). The run must end, at the
// Esc or when the keys run out, without a failure.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "help/pager.h"
#include "platform/program_runner.h"

using namespace kelvor;

namespace {
const char* kKeys[] = {"{Up}", "{Down}", "{PgUp}", "{PgDn}", "{Home}", "{End}", "x", "{F1}", "{Enter}", "{Esc}"};

// Drive C of every run, removed when the fuzzer ends.
struct Folder {
  std::filesystem::path path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wqhelp-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& folder() {
  static const Folder dir;
  return dir.path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t count = size > 0 ? data[0] : 0;
  size_t used = std::min(size, 1 + count);
  std::string keys;
  for (size_t i = 1; i < used; ++i) keys += kKeys[data[i] % std::size(kKeys)];
  std::ofstream(folder() / "FUZZ.HLP", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + used), static_cast<std::streamsize>(size - used));

  platform::Settings settings;
  settings.display.headless = true;
  settings.display.key_script = keys;
  settings.dos.drives['C'] = folder();
  auto pc = platform::Pc::create(settings);
  int status = platform::run_program(*pc, "fuzz.hlp", help::run_wqhelp);
  if (status != 0 && status != 3) std::abort();
  return 0;
}
