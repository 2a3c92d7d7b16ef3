// A sound log for the PCs of a test, kept in a folder of its own so that it
// never shows in the listing of a drive under test.
#pragma once
#include <string>

#include "tests/support/files.h"

namespace kelvor::test {

class SoundLog {
 public:
  // For the speaker's settings (log_path).
  std::string path() const { return (dir_.path() / "sounds.log").string(); }
  // One line per sound: "beep", "tone FREQ TICKS" or "play STRING".
  std::string text() const { return file_bytes(dir_.path() / "sounds.log"); }

 private:
  TempDir dir_{"kelvor-sounds"};
};

}  // namespace kelvor::test
