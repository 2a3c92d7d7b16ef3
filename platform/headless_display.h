// The display of tests and scripted runs: keys come from a key script on the
// virtual clock, and each wait for a key, each timed wait and each idle
// stretch of a polling loop leaves a numbered screen dump.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/key_script.h"

namespace kelvor::platform {

// 25 lines of 80 characters (UTF-8), "--", 25 lines of 160 hex digits (the
// attributes), and "cursor ROW COL shown|hidden", each line ended by LF. On a
// graphics screen the lines are its text grid's (25 or 30 rows of 40 or 80
// characters as last printed) and the attributes their colour numbers; the
// pixels go to a PNG beside the dump.
std::string screen_dump(const TextView& view);

class HeadlessDisplay final : public Display {
 public:
  // `dumps_before`: the dumps a program that started this one has written
  // in the same folder; this display's first is numbered one higher.
  HeadlessDisplay(VirtualClock& clock, std::vector<ScriptKey> keys, std::string screens_dir, int dumps_before = 0);

  void present(const TextView&) override {}
  void pump_keys(const std::function<bool(Key)>& deliver, bool block) override;
  void on_wait_for_key(const TextView& view) override;
  void on_timed_wait(const TextView& view) override;
  // The first empty poll after a key or after the screen changed leaves a
  // dump. With the script used up, polls that go on for kMostIdleUs of
  // machine time with nothing else under way end the run (KeysExhausted).
  void on_empty_poll(const TextView& view) override;
  void on_end(const TextView& view) override;
  static constexpr int64_t kMostIdleUs = 10'000'000;
  HeadlessDisplay* headless() override { return this; }

  // The keys not yet taken, for a program this one starts; set_keys gives
  // this display the ones that program left.
  std::vector<ScriptKey> take_unused_keys();
  void set_keys(std::vector<ScriptKey> keys);

  const std::string& screens_dir() const { return screens_dir_; }
  int dumps() const { return dumps_; }
  // Another program wrote dumps up to number `last`: in this display's
  // folder, or, for a display that keeps its dumps, in `folder`, from where
  // they are taken into the kept ones.
  void continue_after_dumps(int last, const std::filesystem::path& folder);

  // Without a screens folder the dumps are kept here, for tests.
  const std::vector<std::string>& kept_dumps() const { return kept_; }

 private:
  void write_dump(const TextView& view);
  // What a poll compares to tell that the screen changed since the last dump.
  struct ScreenState {
    std::vector<uint8_t> cells;
    int cursor_row = 0, cursor_col = 0;
    bool cursor_shown = false;
    const GraphicsScreen* graphics = nullptr;
    uint64_t generation = 0;
    bool operator==(const ScreenState&) const = default;
  };
  static ScreenState state_of(const TextView& view);

  VirtualClock& clock_;
  std::vector<ScriptKey> keys_;
  size_t next_ = 0;
  int64_t available_at_ = -1;  // when the next key may be taken (-1: not yet timed)
  std::string screens_dir_;
  int dumps_ = 0;
  std::vector<std::string> kept_;
  bool ended_ = false;
  ScreenState dumped_;          // the screen of the last dump
  bool idle_dumped_ = false;    // the idle stretch since the last key has its dump
  int64_t idle_since_us_ = -1;  // the first empty poll since the last key or timed wait
};

}  // namespace kelvor::platform
