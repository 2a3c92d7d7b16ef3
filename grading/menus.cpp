// SCORER's start screen, its three one-key menus, the directory listing and
// the choice of the grade file.
#include "common/directory_listing.h"
#include "common/prompts.h"
#include "common/text_case.h"
#include "grading/scorer.h"
#include "platform/failure.h"
#include "platform/program_runner.h"

namespace kelvor::grading {

namespace colour = platform::colour;

namespace {
constexpr int kErrorToneHz = 100;
constexpr int kErrorToneTicks = 10;
}  // namespace

Scorer::Scorer(platform::Pc& pc) : pc_(pc), console_(pc) {}

// Only the value 1 selects the printer; any other value of output_device_ falls through to the
// console, so output_menu() must have run before report text is sent here.
platform::PrintTarget& Scorer::device() {
  if (output_device_ == 1) return pc_.printer_target();
  return console_.target();
}

// Control does not come back by a normal return: read_all_records() finishes by throwing
// RestartProgram, and an (E)nd in a menu leaves by an exception too.
void Scorer::run_scorer() {
  show_start_screen();
  scorer_menu_and_read_loop();
}

void Scorer::show_start_screen() {
  console_.cls();
  console_.colour(colour::kBrightWhite, colour::kBlack);
  console_.locate(5, 29);
  console_.print_line("KELVOR Grading Program");
  console_.locate(8, 10);
  console_.print_line("This program is provided to give you an example of how to");
  console_.locate(9, 10);
  console_.print_line("extract information from the grade file created by KELVOR.");
  console_.locate(10, 10);
  console_.print_line("You may have to change the program to meet your specific needs.");
  console_.print_line();
  console_.print_line();
}

// A listing, or a grade file that would not open, brings the main menu back; only a true from
// grade_selection() leaves the loop. 'E' never gets as far as the else branch, because main_menu()
// throws on it.
void Scorer::scorer_menu_and_read_loop() {
  for (;;) {
    if (main_menu() == 'D') {
      directory_listing();
    } else if (grade_selection()) {
      break;
    }
  }
  // From here the grade file is open on kGradeChannel, which read_all_records() reads, so both
  // choices have to be settled before that call.
  output_menu();
  mode_menu();
  read_all_records();
}

// Every key a menu reads is echoed, chosen or not.
char Scorer::menu_key(std::string_view letters) {
  return common::read_menu_key(console_, letters, common::KeyEcho::Character);
}

char Scorer::main_menu() {
  console_.print("(D)irectory (G)rade (E)nd   Please Choose :");
  char choice = menu_key("DGE");
  if (choice == 'E') {
    console_.cls();
    // Ends the program, whereas (E)nd in the two later menus throws RestartProgram.
    throw platform::EndProgram{};
  }
  return choice;
}

void Scorer::directory_listing() {
  console_.print_line();
  console_.print("Input directory specification (i.e., A:*.OUT) :");
  directory_pattern_ = common::upper(console_.input_text());
  try {
    common::show_directory_listing(console_, pc_.dos(), directory_pattern_, common::ListingEnd::Always);
  } catch (const platform::Failure& failure) {
    // Nothing matched, or the path or drive cannot be read: the reason, and
    // the menu again.
    show_message(platform::Failure::standard_message(failure.number()));
  }
  console_.print_line();
}

bool Scorer::grade_selection() {
  console_.print_line();
  console_.print_line("GRADING SELECTION");
  console_.print_line();
  console_.print_line("Please indicate the name of the grade file you wish to use.");
  console_.print("ENTER NAME OF GRADE FILE :");
  // Stored before the open is tried, since on_grade_file_open_error() puts this name in its
  // message.
  grade_file_name_ = console_.input_text();
  try {
    // Frees the channel number first, so that the open does not meet a file still held on it.
    pc_.dos().close(kGradeChannel);
    pc_.dos().open(kGradeChannel, grade_file_name_, platform::FileMode::Input);
  } catch (const platform::Failure&) {
    // Any platform failure in the close or the open lands here and gets the same message.
    on_grade_file_open_error();
    return false;
  }
  return true;
}

void Scorer::on_grade_file_open_error() {
  pc_.speaker().tone(kErrorToneHz, kErrorToneTicks);
  console_.print_line();
  console_.print_line("ERROR *** GRADE FILE NAMED " + grade_file_name_ + " NOT FOUND.");
}

void Scorer::output_menu() {
  console_.print_line();
  console_.print("SELECT OUTPUT TO (S)creen or (P)rinter or (E)nd:");
  char choice = menu_key("SPE");
  if (choice == 'E') throw platform::RestartProgram{};
  // 'P' gives 1, the value device() tests for; 'S' gives 0.
  output_device_ = choice == 'P' ? 1 : 0;
}

void Scorer::mode_menu() {
  console_.print_line();
  console_.print("Choose (D)etailed output or (S)ummary output or (E)nd:");
  // Set before the key is read, so that leaving with 'E' still resets the mode to detailed.
  output_mode_ = 0;
  char choice = menu_key("DSE");
  if (choice == 'E') throw platform::RestartProgram{};
  output_mode_ = choice == 'S' ? 1 : 0;
}

}  // namespace kelvor::grading
