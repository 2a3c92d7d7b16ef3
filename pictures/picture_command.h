// FXSHOW's picture command: a picture name with an optional extension, an
// optional comma and scale in per cent, and switches anywhere in the line.
// The switches are cut out of the text one after the other, each the first
// match of its table; what is left gives the name and the scale.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kelvor::pictures {

struct NamedCode {
  std::string_view name;
  int code;
};

// The effects in search order, with the codes the effect kit is given; the
// two fades have codes the kit refuses.
std::span<const NamedCode> effect_table();
// The directions in search order.
std::span<const NamedCode> direction_table();

constexpr int kNoEffect = -1;
constexpr int kNoDirection = 0;
constexpr int kKitChoosesType = -1;
constexpr int kSmallestScale = 10;
constexpr int kLargestScale = 500;
// The wait after each picture of a list that has no "/WAIT" of its own.
constexpr int kListWaitSeconds = 3;

struct PictureCommand {
  int effect = kNoEffect;
  int direction = kNoDirection;
  int wait_seconds = 0;
  bool back_to_text = true;  // false with "/GMODE"
  int display_type = kKitChoosesType;
  int scale = 100;
  std::string file_name;
  bool automatic_end = false;  // "/WAIT" makes the whole run end by itself
};

// Parses one command, already upper-cased and trimmed. `from_list` gives
// the list's default wait. A number beyond the 16-bit range after a switch
// or the comma is Failure(6).
PictureCommand parse_picture_command(std::string_view text, bool from_list);

// The tail or a list line as the commands are taken: letters a to z upper
// case, leading and trailing blanks dropped.
std::string command_text(std::string_view raw);

}  // namespace kelvor::pictures
