/*
 * Supplies the fixed tutorial types and converts the author's own to and from the text of
 * kinds.cre. Reading and writing both walk values(), so a changed order there would misread
 * existing files.
 */
#include "authoring/tutorial_type.h"

#include "common/number_form.h"

namespace kelvor::authoring {

const TutorialType& built_in_type(int number) {
  static const std::array<TutorialType, 3> types = {
      TutorialType{0, 1, 0, 0, 0, 1, 1, 3},
      TutorialType{0, 1, 0, 0, 0, 1, 0, 1},
      TutorialType{0, 0, -1, 1, 1, 0, 1, 0},
  };
  // Number 0 wraps to a huge index, so at() throws for it just as for 4.
  return types.at(static_cast<size_t>(number - 1));
}

UserType read_user_type(common::ByteSource& in) {
  UserType entry;
  entry.description = common::read_file_item(in, common::ItemKind::Text).text;
  for (int16_t* value : entry.type.values())
    *value = static_cast<int16_t>(common::read_file_item(in, common::ItemKind::Int16).number);
  return entry;
}

// The type is taken by value because values() hands out non-const pointers and cannot be called on
// a const object.
std::string kinds_line(const std::string& description, TutorialType type) {
  std::string line = "\"" + description + "\"";
  for (int16_t* value : type.values()) line += "," + common::print_form_int(*value);
  return line;
}

}  // namespace kelvor::authoring
