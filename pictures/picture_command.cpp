#include "pictures/picture_command.h"

#include <string>

#include "common/number_read.h"
#include "common/rounding.h"
#include "common/text_case.h"

namespace kelvor::pictures {

namespace {

constexpr NamedCode kEffects[] = {
    {"BLIND", 0},  {"CRUSH", 1},  {"SPLIT", 9},    {"WIPE", 11},   {"SLIDE", 7},  {"DRIP", 3},       {"SAND", 6},
    {"RANDOM", 5}, {"SPIRAL", 8}, {"DIAGONAL", 2}, {"EXPLODE", 4}, {"WEAVE", 10}, {"FADEOUT", 1000}, {"FADEIN", 1001},
};
constexpr NamedCode kDirections[] = {{"UP", 4}, {"DOWN", 8}, {"RIGHT", 2}, {"LEFT", 1}};

// The whole number after a switch or the comma, as the numeric conversion
// reads it and an integer variable takes it.
int16_t number_at(std::string_view text) { return common::to_int16(common::read_number(text)); }

// A switch with a number: the number that follows it, and the switch cut out
// up to the next blank or the end of the text.
bool take_numbered_switch(std::string& text, std::string_view name, int& value) {
  const size_t at = text.find(name);
  if (at == std::string::npos) return false;
  value = number_at(std::string_view(text).substr(at + name.size()));
  const size_t blank = text.find(' ', at);
  text.erase(at, blank == std::string::npos ? std::string::npos : blank - at);
  return true;
}

// The first name of the table whose "/" and name occurs; exactly that text
// is cut out.
bool take_named_switch(std::string& text, std::span<const NamedCode> table, int& code) {
  for (const NamedCode& entry : table) {
    const std::string switch_text = "/" + std::string(entry.name);
    const size_t at = text.find(switch_text);
    if (at == std::string::npos) continue;
    code = entry.code;
    text.erase(at, switch_text.size());
    return true;
  }
  return false;
}

std::string with_default_extension(std::string name) {
  if (name.find('.') != std::string::npos) return name;
  name.erase(name.find_last_not_of(' ') + 1);
  return name + ".PCX";
}

void take_name_and_scale(const std::string& text, PictureCommand& command) {
  const size_t comma = text.find(',');
  if (comma != std::string::npos) {
    command.file_name = with_default_extension(text.substr(0, comma));
    const int scale = number_at(std::string_view(text).substr(comma + 1));
    command.scale = scale > kLargestScale ? kLargestScale : scale < kSmallestScale ? kSmallestScale : scale;
    return;
  }
  command.file_name = with_default_extension(text.substr(0, text.find(' ')));
}

}  // namespace

std::span<const NamedCode> effect_table() { return kEffects; }
std::span<const NamedCode> direction_table() { return kDirections; }

PictureCommand parse_picture_command(std::string_view line, bool from_list) {
  PictureCommand command;
  command.wait_seconds = from_list ? kListWaitSeconds : 0;
  std::string text(line);
  take_numbered_switch(text, "/MON", command.display_type);
  if (take_numbered_switch(text, "/WAIT", command.wait_seconds)) command.automatic_end = true;
  if (const size_t at = text.find("/GMODE"); at != std::string::npos) {
    command.back_to_text = false;
    text.erase(at, 6);
  }
  take_named_switch(text, kDirections, command.direction);
  take_named_switch(text, kEffects, command.effect);
  take_name_and_scale(text, command);
  return command;
}

std::string command_text(std::string_view raw) {
  std::string text = common::upper(raw);
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace kelvor::pictures
