// The tutorial-type menu, kinds.cre and the definition of a new type.
#include <algorithm>
#include <cmath>

#include "authoring/create_wizard.h"
#include "common/file_items.h"
#include "common/number_form.h"
#include "common/number_read.h"
#include "common/rounding.h"
#include "desk_api/tool_host.h"
#include "platform/failure.h"

namespace kelvor::authoring {

namespace colour = platform::colour;

namespace {
using common::ItemKind;
using platform::FileMode;

constexpr const char* kBuiltInRows[] = {
    "  0 ) End the program.",
    "  1 ) Test:One right answer(Exact Nocase), one chance, reply",
    "  2 ) Test:One right answer(Keyword), one chance, no replys",
    "  3 ) Allow full flexibility in design of tutorial",
    "  4 ) Define your own tutorial type ",
};
}  // namespace

// Shows the menu until a type is chosen. The kinds file is read again on each round, which is how
// a type just defined gets into the list.
void CreateWizard::type_menu() {
  auto& con = console();
  for (;;) {
    set_reference(41000);
    con.cls();
    con.colour(colour::kCyan, con.screen().background());
    con.locate(2, 20);
    con.print_line("Define the Type of Tutorial You Will Be Writing");
    for (const char* row : kBuiltInRows) con.print_line(row);
    read_kinds();
    set_reference(41060);
    // User types follow the built-in choices, so entry 1 is offered as 5. choose_type takes the
    // same 4 off again.
    for (int i = 1; i <= user_count_; ++i) {
      con.print_line(" " + common::print_form_int(i + 4) + ") " + user_types_[static_cast<size_t>(i)].description);
    }
    // The heading is in row 2, the fixed choices in rows 3 to 7 and the user types from row 8.
    // With two of them the last is in row 9 and the box closes in row 11.
    draw_box(1, 1, 79, user_count_ + 9);
    con.colour(colour::kLightRed, colour::kBlack);
    con.print_line();
    con.print(" Choose :");
    if (choose_type()) return;
  }
}

void CreateWizard::read_kinds() {
  auto& dos = pc().dos();
  // Reset before anything can fail, so a missing file leaves an empty list and not the one from
  // the round before.
  user_count_ = 0;
  set_reference(41020);
  dos.close(kKindsChannel);
  try {
    dos.open(kKindsChannel, kKindsFile, FileMode::Input);
  } catch (const platform::Failure&) {
    return;  // no kinds file: no user types
  }
  set_reference(41040);
  platform::FileChannel& file = dos.channel(kKindsChannel);
  common::ChannelByteSource in(file);
  while (!file.at_end() && user_count_ < kUserTypes) {
    user_types_[static_cast<size_t>(user_count_ + 1)] = read_user_type(in);
    // Raised only after the entry has been read whole; an entry that throws is not counted.
    ++user_count_;
  }
  dos.close(kKindsChannel);
}

bool CreateWizard::choose_type() {
  auto& con = console();
  set_reference(41100);
  for (;;) {
    std::string item = con.input_text();
    if (item == "0") desk_.end_program();
    // The fixed choices are compared as text. An input such as "1.0" matches none of them, is not
    // above 4 as a number either, and is asked for again.
    if (item == "1" || item == "2" || item == "3") {
      current_ = built_in_type(item[0] - '0');
      return true;
    }
    if (item == "4") {
      define_type();
      // define_type has filled current_, but false sends type_menu round once more, and the author
      // still has to choose the new type from the list.
      return false;
    }
    double v = common::read_number(item);
    // With two user types 5 and 6 are accepted and 7 is not. The upper bound is tested before
    // rounding, so 6.4 is refused although it would round to 6.
    if (std::isfinite(v) && v > 4 && v <= user_count_ + 4) {
      int entry = static_cast<int>(common::round_half_even(v - 4));
      current_ = user_types_[static_cast<size_t>(entry)].type;
      return true;
    }
    con.print_line();
    con.print(" Choose :");
  }
}

void CreateWizard::define_type() {
  auto& con = console();
  set_reference(41150);
  auto ask = [&con](const char* prompt) {
    con.print(prompt);
    return con.input_int16();
  };
  auto ask_within = [&ask](const char* prompt, int low, int high) {
    for (;;) {
      int16_t v = ask(prompt);
      if (v >= low && v <= high) return v;
    }
  };
  // A reference, so each answer replaces the value in current_ straight away.
  TutorialType& t = current_;
  for (;;) {
    con.colour(colour::kWhite, colour::kBlack);
    t.skip_title = ask_within("Do you want to skip the title screen  (0=NO, 1=Yes) :", 0, 1);
    con.colour(colour::kWhite, colour::kBlack);
    t.right_count = ask("How many RIGHT answers will you define (0 means variable) :");
    // A count outside 0 to 10 goes back to the title question and not just to this one, unlike the
    // prompts that use ask_within.
    if (t.right_count >= 0 && t.right_count <= 10) break;
  }
  t.wrong_count = ask_within("How many WRONG answers will you define (-1 means variable) :", -1, 10);
  t.general_flag = ask_within("Prompt for a GENERAL wrong answer (0=NO, 1=Yes) :", 0, 1);
  t.final_flag = ask_within("Prompt for a FINAL wrong answer (0=NO, 1=Yes) :", 0, 1);
  // There is no upper limit and no second prompt: a negative number is stored as 0, so -3 means
  // variable.
  t.tries = std::max<int16_t>(ask("How many TRIES will you give (0 means variable) :"), 0);
  t.reply_flag = ask_within("Reply to answers right or wrong? (0=NO, 1=Yes) :", 0, 1);
  t.answer_kind = ask_within("Answer is (0=Vary,1=Keywd,2=Exact,3=Nocase,4=Decimal,5=List,6=Soundex) :", 0, 6);
  con.print_line("Enter a one line description of this tutorial type");
  con.print("ENTER:");
  // Cut to 50 characters; a shorter or empty description is kept as it is.
  std::string description = con.input_text().substr(0, kDescriptionLength);

  set_reference(41200);
  auto& dos = pc().dos();
  dos.close(kKindsChannel);
  // Append keeps the types already in the file and puts the new one last. As read_kinds stops
  // after ten, an eleventh is stored but not listed.
  platform::FileChannel& file = dos.open(kKindsChannel, kKindsFile, FileMode::Append);
  file.put_text(kinds_line(description, t));
  file.end_line();
  dos.close(kKindsChannel);
}

}  // namespace kelvor::authoring
