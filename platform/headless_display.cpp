/*
 * Runs a program from a key script on a virtual clock and records its screens as numbered text
 * dumps, with a PNG beside each graphics screen when there is a folder for them. pump_keys hands
 * over the script's keys when their waits have passed, and the on_ methods write dumps when the
 * program waits, polls or ends. The two sides share the idle state: a key taken resets it, and
 * on_empty_poll uses it to skip repeated dumps. KeysExhausted stops a program that wants keys
 * after the script has run out.
 */
#include "platform/headless_display.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/cp437.h"
#include "platform/video/graphics_screen.h"
#include "platform/video/png_writer.h"

namespace kelvor::platform {

namespace {

// The text cells a dump shows: the text screen's, or a graphics screen's.
struct DumpCells {
  const TextView& view;
  int rows() const { return view.graphics ? view.graphics->text_rows() : 25; }
  int cols() const { return view.graphics ? view.graphics->text_cols() : 80; }
  // The graphics screen counts rows and columns from 1, the dump from 0. In the text screen, row
  // 1, column 2 has its character at byte (80 + 2) * 2 = 164 and its attribute at 165.
  uint8_t ch(int r, int c) const {
    return view.graphics ? view.graphics->char_at(r + 1, c + 1) : view.cells[(r * 80 + c) * 2];
  }
  int attribute(int r, int c) const {
    return view.graphics ? view.graphics->colour_at(r + 1, c + 1) : view.cells[(r * 80 + c) * 2 + 1];
  }
};

}  // namespace

std::string screen_dump(const TextView& view) {
  const DumpCells cells{view};
  std::string out;
  for (int r = 0; r < cells.rows(); ++r) {
    for (int c = 0; c < cells.cols(); ++c) append_utf8(out, cp437_to_unicode(cells.ch(r, c)));
    out += '\n';
  }
  out += "--\n";
  // Two digits and the closing NUL.
  char hex[3];
  for (int r = 0; r < cells.rows(); ++r) {
    for (int c = 0; c < cells.cols(); ++c) {
      std::snprintf(hex, sizeof hex, "%02X", cells.attribute(r, c));
      out += hex;
    }
    out += '\n';
  }
  out += "cursor " + std::to_string(view.cursor_row) + " " + std::to_string(view.cursor_col) +
         (view.cursor_shown ? " shown\n" : " hidden\n");
  return out;
}

namespace {
std::string dump_name(int number) {
  char name[16];
  // Dump 7 is "0007.txt"; from 10000 on the name simply grows longer, and the array has room for
  // any int.
  std::snprintf(name, sizeof name, "%04d.txt", number);
  return name;
}
}  // namespace

HeadlessDisplay::HeadlessDisplay(VirtualClock& clock, std::vector<ScriptKey> keys, std::string screens_dir,
                                 int dumps_before)
    : clock_(clock), keys_(std::move(keys)), screens_dir_(std::move(screens_dir)), dumps_(dumps_before) {
  if (!screens_dir_.empty()) std::filesystem::create_directories(screens_dir_);
}

// Delivers at most one key a call. With `block` set it moves the clock forward over the rest of
// the key's wait, or throws when no key is left.
void HeadlessDisplay::pump_keys(const std::function<bool(Key)>& deliver, bool block) {
  if (next_ >= keys_.size()) {
    if (block) throw KeysExhausted();
    return;
  }
  // A key's wait starts at the first call that finds it next in line, not when the key before it
  // was taken. With a wait of 500 and a first call at 1000 it is due at 1500.
  if (available_at_ < 0) available_at_ = clock_.now_us() + keys_[next_].wait_us;
  if (clock_.now_us() < available_at_) {
    if (!block) return;
    clock_.advance(available_at_ - clock_.now_us());
  }
  // A key that `deliver` refuses stays next and stays due, so the next call offers it again
  // without a new wait.
  if (deliver(keys_[next_].key)) {
    ++next_;
    available_at_ = -1;
    idle_dumped_ = false;
    idle_since_us_ = -1;
  }
}

void HeadlessDisplay::on_wait_for_key(const TextView& view) { write_dump(view); }

void HeadlessDisplay::on_timed_wait(const TextView& view) {
  idle_since_us_ = -1;  // a pause or a sound is under way
  write_dump(view);
}

void HeadlessDisplay::on_empty_poll(const TextView& view) {
  // A program polling in a loop gives one dump for each change of screen or cursor, not one for
  // each poll. After a key is taken, the next empty poll dumps even an unchanged screen.
  if (!idle_dumped_ || state_of(view) != dumped_) {
    write_dump(view);
    idle_dumped_ = true;
  }
  if (idle_since_us_ < 0) idle_since_us_ = clock_.now_us();
  // Tested after the dump, so the last screen is recorded before the run stops. A changing screen
  // does not restart the idle time; a key taken or a timed wait does.
  if (next_ >= keys_.size() && clock_.now_us() - idle_since_us_ >= kMostIdleUs) throw KeysExhausted();
}

HeadlessDisplay::ScreenState HeadlessDisplay::state_of(const TextView& view) {
  ScreenState s;
  if (view.graphics) {
    // A graphics screen is told apart by its address and generation number instead of its pixels;
    // text cells are copied for comparison.
    s.graphics = view.graphics;
    s.generation = view.graphics->generation();
  } else if (view.cells) {
    s.cells.assign(view.cells, view.cells + 80 * 25 * 2);
  }
  s.cursor_row = view.cursor_row;
  s.cursor_col = view.cursor_col;
  s.cursor_shown = view.cursor_shown;
  return s;
}

void HeadlessDisplay::on_end(const TextView& view) {
  if (ended_) return;
  ended_ = true;
  write_dump(view);
}

void HeadlessDisplay::write_dump(const TextView& view) {
  // Counted before the name is made, so the first dump has the number dumps_before + 1.
  ++dumps_;
  dumped_ = state_of(view);
  if (screens_dir_.empty()) {
    kept_.push_back(screen_dump(view));
    return;
  }
  const std::filesystem::path file = std::filesystem::path(screens_dir_) / dump_name(dumps_);
  std::ofstream out(file, std::ios::binary);
  out << screen_dump(view);
  if (view.graphics) write_screen_png(*view.graphics, std::filesystem::path(file).replace_extension(".png"));
}

// Leaves the script empty: a blocking pump_keys throws after this until set_keys brings new keys.
std::vector<ScriptKey> HeadlessDisplay::take_unused_keys() {
  std::vector<ScriptKey> unused(keys_.begin() + static_cast<std::ptrdiff_t>(next_), keys_.end());
  keys_.clear();
  next_ = 0;
  available_at_ = -1;
  return unused;
}

void HeadlessDisplay::set_keys(std::vector<ScriptKey> keys) {
  keys_ = std::move(keys);
  next_ = 0;
  available_at_ = -1;
}

void HeadlessDisplay::continue_after_dumps(int last, const std::filesystem::path& folder) {
  if (screens_dir_.empty()) {
    // Without a folder of its own, the display takes in the dumps another run wrote: with 3 so far
    // and `last` 5 it reads 0004.txt and 0005.txt.
    for (int n = dumps_ + 1; n <= last; ++n) {
      std::ifstream in(folder / dump_name(n), std::ios::binary);
      std::ostringstream dump;
      dump << in.rdbuf();
      kept_.push_back(dump.str());
    }
  }
  // The count never goes back, even when `last` is the smaller number.
  dumps_ = std::max(dumps_, last);
}

}  // namespace kelvor::platform
