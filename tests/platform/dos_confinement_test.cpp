// No file outside a drive is opened, created, replaced, renamed or deleted,
// even while another process swaps the drive's folders for links that lead
// out of it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "platform/dos.h"
#include "platform/failure.h"
#include "tests/support/files.h"

namespace kelvor::platform {
namespace {

using kelvor::test::file_bytes;
using kelvor::test::TempDir;
using kelvor::test::write_file;

namespace fs = std::filesystem;

// Every file under a folder with its bytes (links not followed).
std::map<std::string, std::string> tree_of(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    std::string name = e.path().lexically_relative(folder).string();
    out[name] = e.is_symlink() || e.is_directory() ? std::string("<entry>") : file_bytes(e.path());
  }
  return out;
}

// Exchanges a real folder and a link to a folder outside the drive, over
// and over, until it goes.
class FolderSwapper {
 public:
  FolderSwapper(fs::path a, fs::path b) : a_(std::move(a)), b_(std::move(b)), thread_([this] { run(); }) {}
  ~FolderSwapper() {
    stop_ = true;
    thread_.join();
    // The real folder back under its own name.
    if (fs::is_symlink(a_)) ::renameat2(AT_FDCWD, a_.c_str(), AT_FDCWD, b_.c_str(), RENAME_EXCHANGE);
  }
  long swaps() const { return swaps_; }

 private:
  void run() {
    while (!stop_) {
      if (::renameat2(AT_FDCWD, a_.c_str(), AT_FDCWD, b_.c_str(), RENAME_EXCHANGE) == 0) ++swaps_;
    }
  }
  fs::path a_, b_;
  std::atomic<bool> stop_{false};
  std::atomic<long> swaps_{0};
  std::thread thread_;
};

DosSettings drive_settings(const fs::path& c) {
  DosSettings s;
  s.drives['C'] = c;
  return s;
}

class DosUnderRace : public ::testing::TestWithParam<bool> {
 protected:
  DosUnderRace() : dos_(drive_settings(drive_.path())) {
    if (GetParam()) dos_.resolve_by_components();
    for (const fs::path& folder : {drive_.path() / "SUB", outside_.path()}) {
      fs::create_directories(folder);
      write_file(folder / "BANNER.TXT", "before\r\n");
      write_file(folder / "VICTIM.TXT", "keep me\r\n");
      write_file(folder / "OLD.TXT", "old\r\n");
    }
    fs::create_directory_symlink(outside_.path(), drive_.path() / "SWAP");
  }
  // One round of everything a program does to files through SUB; each step
  // may fail while SUB is a link, which is the right outcome then.
  void one_round() {
    attempt([&] {
      dos_.open(1, "SUB\\BANNER.TXT", FileMode::Output).print_line("banner");
      dos_.close(1);
    });
    attempt([&] {
      dos_.open(1, "SUB\\BANNER.TXT", FileMode::Append).print_line("more");
      dos_.close(1);
    });
    attempt([&] {
      dos_.open_replacing(1, "SUB\\SETTINGS.INI").print_line("settings");
      dos_.close(1);
    });
    attempt([&] { dos_.kill("SUB\\VICTIM.TXT"); });
    attempt([&] { dos_.kill("SUB\\SETTINGS.INI"); });
    attempt([&] {
      dos_.open(1, "SUB\\VICTIM.TXT", FileMode::Random).put_record(1, "x");
      dos_.close(1);
    });
    attempt([&] { dos_.rename("SUB\\OLD.TXT", "SUB\\NEW.TXT"); });
    attempt([&] { dos_.rename("SUB\\NEW.TXT", "SUB\\OLD.TXT"); });
    attempt([&] { dos_.make_folder("SUB\\MADE"); });
    attempt([&] { dos_.remove_folder("SUB\\MADE"); });
    attempt([&] { dos_.search("SUB\\*.*"); });
  }
  void attempt(auto&& step) {
    try {
      step();
    } catch (const Failure&) {
      dos_.close_all();
    }
  }

  TempDir drive_{"kelvor-race"}, outside_{"kelvor-outside"};
  Dos dos_;
};

TEST_P(DosUnderRace, NothingOutsideTheDriveIsTouched) {
  const auto outside_before = tree_of(outside_.path());
  {
    FolderSwapper swapper(drive_.path() / "SUB", drive_.path() / "SWAP");
    for (int i = 0; i < 1000; ++i) one_round();
    EXPECT_GT(swapper.swaps(), 100);
  }
  EXPECT_EQ(tree_of(outside_.path()), outside_before);
  // Without the race every step works through the real folder.
  one_round();
  EXPECT_TRUE(fs::exists(drive_.path() / "SUB" / "OLD.TXT"));
  EXPECT_EQ(file_bytes(drive_.path() / "SUB" / "BANNER.TXT"), "banner\r\nmore\r\n");
}

INSTANTIATE_TEST_SUITE_P(Resolution, DosUnderRace, ::testing::Values(false, true),
                         [](const auto& param_info) { return param_info.param ? "ComponentWalk" : "Openat2"; });

}  // namespace
}  // namespace kelvor::platform
