// CREATE.INI as the wizard reads it: the default disk, the colours of
// typed input and the texts of function keys F1 to F8, one FieldInput item
// each (the CREATE setup of the desk writes it).
#pragma once
#include <array>
#include <string>

#include "common/field_items.h"
#include "platform/text_screen.h"

namespace kelvor::authoring {

struct CreateSetupFile {
  std::string default_disk;
  int input_fg = platform::colour::kBlack;
  int input_bg = platform::colour::kWhite;
  std::array<std::string, 8> key_texts;  // F1 to F8
  int key_count = 0;                     // how many of them the file gave
};

// Reads the items into `file` in their order, as far as the bytes go: a
// file that is short or breaks off keeps what was read before (the rest of
// `file` as it was). Never fails.
void read_create_setup_file(common::ByteSource& in, CreateSetupFile& file);

}  // namespace kelvor::authoring
