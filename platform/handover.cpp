#include "platform/handover.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace kelvor::platform {

namespace {

constexpr std::string_view kMagic = "KELVOR handover 1\n";

// The text up to the next LF, taken from `rest`; HandoverError without one.
std::string_view take_line(std::string_view& rest) {
  size_t end = rest.find('\n');
  if (end == std::string_view::npos) throw HandoverError("hand-over file: a line is missing");
  std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end + 1);
  return line;
}

// A whole number from low to high that is all of `text` up to the next
// blank (or its end), taken from it.
int take_number(std::string_view& text, int low, int high) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data() || value < low || value > high ||
      (end != text.data() + text.size() && *end != ' '))
    throw HandoverError("hand-over file: a number is out of range");
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  if (!text.empty()) text.remove_prefix(1);
  return value;
}

void expect_word(std::string_view& text, std::string_view word) {
  if (!text.starts_with(word)) throw HandoverError("hand-over file: " + std::string(word) + "expected");
  text.remove_prefix(word.size());
}

}  // namespace

std::string handover_text(const ScreenHandover& h) {
  std::string out(kMagic);
  out += "cursor " + std::to_string(h.cursor_row) + " " + std::to_string(h.cursor_col) +
         (h.cursor_shown ? " shown\n" : " hidden\n");
  out += "dumps " + std::to_string(h.dumps) + "\n";
  out.append(reinterpret_cast<const char*>(h.cells.data()), h.cells.size());
  return out;
}

ScreenHandover parse_handover(std::string_view text) {
  ScreenHandover h;
  if (!text.starts_with(kMagic)) throw HandoverError("not a hand-over file");
  text.remove_prefix(kMagic.size());
  std::string_view cursor = take_line(text);
  expect_word(cursor, "cursor ");
  h.cursor_row = take_number(cursor, 1, 25);
  h.cursor_col = take_number(cursor, 1, 80);
  if (cursor == "shown")
    h.cursor_shown = true;
  else if (cursor != "hidden")
    throw HandoverError("hand-over file: shown or hidden expected");
  std::string_view dumps = take_line(text);
  expect_word(dumps, "dumps ");
  h.dumps = take_number(dumps, 0, 99'999'999);
  if (!dumps.empty()) throw HandoverError("hand-over file: the dump count is not alone on its line");
  if (text.size() != h.cells.size()) throw HandoverError("hand-over file: the screen is not 4000 bytes");
  std::copy(text.begin(), text.end(), h.cells.begin());
  return h;
}

std::string read_whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  if (!in) throw HandoverError("cannot read " + path.string());
  s << in.rdbuf();
  if (in.bad()) throw HandoverError("cannot read " + path.string());
  return s.str();
}

ScreenHandover read_handover_file(const std::filesystem::path& path) {
  std::string text;
  try {
    text = read_whole_file(path);
  } catch (const HandoverError&) {
    throw HandoverError("cannot read hand-over file " + path.string());
  }
  try {
    return parse_handover(text);
  } catch (const HandoverError& e) {
    throw HandoverError(std::string(e.what()) + ": " + path.string());
  }
}

bool replace_file(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path fresh = path;
  fresh += ".new";
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(fresh, path, ec);
  return !ec;
}

}  // namespace kelvor::platform
