/*
 * Splits a tail such as "PIC 3,10,20" into PIC.PCX, display type 3, x 10 and y 20. The first blank
 * and two commas are required; a third and fourth comma add the restore type and mode. Each number
 * is read from just behind its separator and ends by itself at the next one.
 */
#include "pictures/pixview_tail.h"

namespace kelvor::pictures {

namespace {

std::string_view after(std::string_view text, size_t at) { return text.substr(at + 1); }

}  // namespace

int16_t pixview_number(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  uint32_t value = 0;  // wraps as the 32-bit conversion did
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // Blanks between digits are passed over, so "1 2" reads as 12.
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  if (negative) value = 0u - value;
  // Keeps the low 16 bits as a signed number: 40000 becomes -25536. Text without digits gives 0.
  return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFFu));
}

std::optional<PixviewCommand> parse_pixview_tail(std::string_view tail) {
  const size_t start = tail.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::nullopt;
  tail = tail.substr(start);
  const size_t blank = tail.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  // The search starts at the blank, so a comma within the file name does not count as a separator.
  const size_t comma1 = tail.find(',', blank);
  if (comma1 == std::string_view::npos) return std::nullopt;
  const size_t comma2 = tail.find(',', comma1 + 1);
  if (comma2 == std::string_view::npos) return std::nullopt;

  PixviewCommand command;
  command.file_name = std::string(tail.substr(0, blank));
  if (command.file_name.find('.') == std::string::npos) {
    command.file_name.erase(command.file_name.find_last_not_of(' ') + 1);
    command.file_name += ".PCX";
  }
  command.display_type = pixview_number(after(tail, blank));
  command.x = pixview_number(after(tail, comma1));
  command.y = pixview_number(after(tail, comma2));
  if (const size_t comma3 = tail.find(',', comma2 + 1); comma3 != std::string_view::npos) {
    PixviewRestore restore;
    restore.display_type = pixview_number(after(tail, comma3));
    // Without a fourth comma the mode keeps the default of PixviewRestore.
    if (const size_t comma4 = tail.find(',', comma3 + 1); comma4 != std::string_view::npos)
      restore.mode = pixview_number(after(tail, comma4));
    command.restore = restore;
  }
  return command;
}

}  // namespace kelvor::pictures
