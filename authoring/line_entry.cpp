// Every line the author types: the yes/no reader, the line editor with its
// key texts and word wrap, the back-up of a line and the multi-line entry.
#include <algorithm>

#include "authoring/create_wizard.h"
#include "common/prompts.h"
#include "platform/failure.h"

namespace kelvor::authoring {

namespace colour = platform::colour;

namespace {
using platform::Key;

using platform::control::kBackspace;
using platform::control::kCarriageReturn;
using platform::control::kEsc;

bool is_back_up(const std::string& line) { return line == ".B" || line == ".b"; }
bool is_abort(const std::string& line) { return line == ".A" || line == ".a"; }
}  // namespace

void CreateWizard::reset_colour() { console().colour(colour::kWhite, colour::kBlack); }

// Every key is echoed on a row of its own, accepted or not.
bool CreateWizard::ask_yes_no() { return common::read_yes_no(console(), common::KeyEcho::KeyOnOwnRow); }

std::string CreateWizard::map_function_key(Key key) const {
  int n = key.scan - platform::scan::kF1 + 1;
  if (n < 1 || n > kKeyTexts) return {};
  return key_texts_[static_cast<size_t>(n)];
}

std::string CreateWizard::read_entry_line() {
  auto& con = console();
  auto& screen = con.screen();
  con.colour(input_fg_, input_bg_);
  std::string entry;
  if (carry_flag_) {
    carry_flag_ = false;
    entry = carried_text_;
    con.print(entry);
    // A carried word that ends in a key text's carriage return was meant to
    // end its line: the line ends here, without that character.
    if (!entry.empty() && entry.back() == kCarriageReturn) {
      entry.pop_back();
      reset_colour();
      return entry;
    }
  }
  saved_row_ = screen.row();
  saved_col_ = screen.col();
  con.show_cursor(true);
  for (;;) {
    Key key = con.wait_key();
    std::string text;
    if (key.extended()) {
      pc().speaker().tone(100, 2);
      text = key.scan == platform::scan::kLeft ? std::string(1, kBackspace) : map_function_key(key);
    } else {
      text = std::string(1, static_cast<char>(key.ch));
    }

    if (text.size() == 1 && text[0] == kBackspace) {
      if (entry.empty()) continue;
      entry.pop_back();
      // At column 1 there is nothing left of the cursor to blank.
      int col = screen.col();
      if (col > 1) {
        screen.set_cell(saved_row_, col - 1, ' ', screen.attribute());
        screen.locate(saved_row_, col - 1);
      }
      continue;
    }
    if (text.size() == 1 && text[0] == kCarriageReturn) {
      screen.new_line();
      break;
    }

    saved_row_ = screen.row();
    saved_col_ = screen.col();
    con.print(text);
    entry += text;
    if (entry.size() > kWrapWidth) {
      wrap_long_line(entry);
      break;
    }
    if (text.size() == 1 && text[0] == kEsc) break;
    if (!entry.empty() && entry.back() == kCarriageReturn) {
      entry.pop_back();
      break;
    }
  }
  reset_colour();
  return entry;
}

void CreateWizard::wrap_long_line(std::string& entry) {
  auto& screen = console().screen();
  size_t blank = 0;  // 1-based position of the last blank in the first 76
  for (size_t i = std::min(kWrapWidth, entry.size()); i >= 1; --i) {
    if (entry[i - 1] == ' ') {
      blank = i;
      break;
    }
  }
  if (blank == 0) {
    // A key text's closing carriage return still ends the line, and its echo
    // has already taken the cursor to the next row.
    if (entry.back() == kCarriageReturn) {
      entry.pop_back();
      return;
    }
    screen.new_line();
    return;
  }
  carried_text_ = entry.substr(blank);
  entry.resize(blank - 1);
  carry_flag_ = true;
  screen.locate(screen.row(), static_cast<int>(blank) + 2);
  for (size_t i = 0; i < carried_text_.size(); ++i) screen.put_glyph(' ');
  screen.new_line();
}

int CreateWizard::back_up_line(int line_counter) {
  auto& screen = console().screen();
  backed_past_start_ = false;
  auto blank_row = [&screen](int row) {
    screen.locate(row, 1);
    for (int i = 0; i < 79; ++i) screen.put_glyph(' ');
    screen.new_line();
  };
  int back_up_row = std::max(screen.row() - 1, 1);
  blank_row(back_up_row);
  if (back_up_row > 1 && line_counter >= 0) blank_row(back_up_row - 1);
  if (line_counter < 0) {
    line_counter = 0;
    backed_past_start_ = true;
  }
  screen.locate(std::max(screen.row() - 1, 1), 1);
  return line_counter;
}

CreateWizard::EntryEnd CreateWizard::enter_lines(std::vector<std::string>& store, int base, int& count, int limit,
                                                 int reference, bool backs_out) {
  auto& con = console();
  count = 0;
  for (;;) {
    ++count;
    con.print(">");
    std::string line = read_entry_line();
    if (is_back_up(line)) {
      count = back_up_line(count - 2);
      if (backed_past_start_ && backs_out) return EntryEnd::BackOut;
      continue;
    }
    if (is_abort(line)) return EntryEnd::Abort;
    if (line.size() == 1 && line[0] == kEsc) {
      --count;
      return EntryEnd::Complete;
    }
    size_t esc = line.find(kEsc);
    bool last = esc != std::string::npos;
    if (last) line.resize(esc);
    // Only a line that is kept needs room in the store.
    if (base + count > limit) {
      set_reference(reference);
      throw platform::Failure(platform::ErrorNumber::SubscriptOutOfRange);
    }
    store[static_cast<size_t>(base + count)] = line;
    if (last) return EntryEnd::Complete;
  }
}

}  // namespace kelvor::authoring
