// Tutorial types: the eight numbers that fix some of the wizard's questions
// in advance, and the file kinds.cre that keeps the author's own types.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/field_items.h"

namespace kelvor::authoring {

// The numbers are kept as kinds.cre holds them and written back unchanged,
// so the yes/no ones stay numbers: a 2 skips no title but asks for replies.
struct TutorialType {
  int16_t skip_title = 0;    // 1: no title screen
  int16_t right_count = 0;   // right answers per question; 0: asked each time
  int16_t wrong_count = 0;   // wrong answers per question; -1: asked each time
  int16_t general_flag = 0;  // not 0: a general wrong reply is asked for
  int16_t final_flag = 0;    // not 0: a final wrong reply is asked for
  int16_t tries = 0;         // tries per question; 0: asked once per run
  int16_t reply_flag = 0;    // not 0: right answers get a reply
  int16_t answer_kind = 0;   // 1-6 for every answer; 0: asked for each

  // In the order of the prompts and of the file.
  std::array<int16_t*, 8> values() {
    return {&skip_title, &right_count, &wrong_count, &general_flag, &final_flag, &tries, &reply_flag, &answer_kind};
  }
  bool operator==(const TutorialType&) const = default;
};

inline constexpr const char* kKindsFile = "kinds.cre";
// The wizard keeps the first ten types of the file; it writes at most 50
// characters of a description.
inline constexpr int kUserTypes = 10;
inline constexpr size_t kDescriptionLength = 50;

// One of the author's own types, as kinds.cre keeps it.
struct UserType {
  std::string description;
  TutorialType type;
};

// The next user type of kinds.cre: the description, then the eight numbers
// in the order of values(), one FieldInput item each (so an entry may run
// over several lines). Throws the items' failures (62 past the end, 6 for
// a number out of range, ...).
UserType read_user_type(common::ByteSource& in);

// The built-in types 1 to 3.
const TutorialType& built_in_type(int number);

// One line of kinds.cre, without its line end: the description between
// double quotes, then each value in print form behind a comma.
std::string kinds_line(const std::string& description, TutorialType type);

}  // namespace kelvor::authoring
