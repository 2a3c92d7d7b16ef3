/*
 * Fills a CreateSetupFile item by item from a byte source and lets the first platform::Failure end
 * the reading quietly.
 */
#include "authoring/create_setup_file.h"

#include "platform/failure.h"

namespace kelvor::authoring {

void read_create_setup_file(common::ByteSource& in, CreateSetupFile& file) {
  using common::ItemKind;
  try {
    file.default_disk = common::read_file_item(in, ItemKind::Text).text;
    file.input_fg = static_cast<int>(common::read_file_item(in, ItemKind::Int16).number);
    file.input_bg = static_cast<int>(common::read_file_item(in, ItemKind::Int16).number);
    for (std::string& text : file.key_texts) {
      text = common::read_file_item(in, ItemKind::Text).text;
      // Raised only once the text is stored: a break in text 4 leaves 3.
      ++file.key_count;
    }
  } catch (const platform::Failure&) {
  }
}

}  // namespace kelvor::authoring
