// The sound log of the PCs built while it lives, kept in a folder of its
// own so that it never shows in the listing of a drive under test.
#pragma once
#include <string>

#include "tests/support/files.h"

namespace kelvor::test {

class SoundLog {
 public:
  SoundLog() : env_("KELVOR_SOUND_LOG", (dir_.path() / "sounds.log").string()) {}
  // One line per sound: "beep", "tone FREQ TICKS" or "play STRING".
  std::string text() const { return file_bytes(dir_.path() / "sounds.log"); }

 private:
  TempDir dir_{"kelvor-sounds"};
  ScopedEnv env_;
};

}  // namespace kelvor::test
