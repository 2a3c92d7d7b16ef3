// Choice 2: the product setup that writes KELVOR2.INI for the editor.
#include "common/number_form.h"
#include "common/number_read.h"
#include "common/rounding.h"
#include "common/text_case.h"
#include "desk/zoldesk.h"

namespace kelvor::desk {

namespace colour = platform::colour;

namespace {
constexpr const char* kSetupFile = "KELVOR2.INI";
constexpr const char* kDefaultTabStops = "5;10;20;30;40;50";
constexpr int kTabStopEntries = 10;

using common::upper;
}  // namespace

std::string pair_line(ColourPair pair) {
  return common::print_form_int(pair.foreground) + "," + common::print_form_int(pair.background);
}

platform::FileChannel& ZolDesk::save_settings(std::string_view message, std::string_view file_name,
                                              int create_reference) {
  console_.print(std::string(message) + enter_prompt_);
  console_.input_line();  // the answer is not used and cannot cancel
  console_.colour(colour::kWhite, colour::kBlack);
  auto& dos = pc_.dos();
  // Closing every file first frees the settings channel for the open below. The reference changes
  // only after that, so a failure while closing is still reported under the caller's last one.
  dos.close_all();
  set_reference(create_reference);
  return dos.open_replacing(kSettingsChannel, file_name);
}

// Every question is answered before the file is opened, and the tab stops come after the line
// length because they are checked against it. The five lines are written in a fixed order: drive,
// line length, tab text, text colours, highlight colours.
void ZolDesk::product_setup() {
  std::string drive = ask_setup_drive();
  int16_t line_length = ask_line_length();
  std::string tab_text = ask_tab_stops(line_length);
  auto [text_pair, highlight_pair] = ask_editor_colours();

  console_.colour(colour::kLightRed, colour::kBlack);
  console_.print_line();
  platform::FileChannel& file = save_settings("SAVING KELVOR SETUP INFORMATION...", kSetupFile, 433);
  set_reference(434);
  file.print_line(drive);
  file.print_line(common::print_form_int(line_length));
  file.print_line(tab_text);
  file.print_line(pair_line(text_pair));
  file.print_line(pair_line(highlight_pair));
  set_reference(436);
  pc_.dos().close(kSettingsChannel);

  // With /S the program must end here: a restart keeps the command tail, so the menu would go
  // straight into this setup again.
  if (setup_only_ != 0) {
    console_.cls();
    end_program();
  }
  restart();
}

std::string ZolDesk::ask_setup_drive() {
  for (;;) {
    set_reference(210);
    console_.cls();
    console_.locate(2, 30);
    console_.print_line("Setup for KELVOR");
    console_.print_line();
    console_.print("Enter the letter of the default storage disk (C: is default):");
    std::string drive = upper(console_.input_line());
    if (drive.empty()) drive = "C:";
    // D becomes D: and passes; CD becomes CD:, three characters, and the question is asked again.
    if (drive.find(':') == std::string::npos) drive += ':';
    if (drive.size() > 2) continue;
    console_.print_line();
    console_.print_line("The default disk drive is " + drive);
    console_.print_line();
    console_.print("Is that correct (y/N):");
    if (upper(console_.input_line()) == "Y") return drive;
  }
}

int16_t ZolDesk::ask_line_length() {
  for (;;) {
    set_reference(250);
    console_.print_line();
    console_.print_line("Enter line length (width) for the editor. The default");
    console_.print("length is 79, minimum is 21 and maximum is 79 ");
    int16_t length = console_.input_int16();
    // 0 stands for the default and is replaced before the range check, which would refuse it.
    if (length == 0) length = 79;
    if (length >= 21 && length <= 79) return length;
  }
}

std::string ZolDesk::ask_tab_stops(int16_t line_length) {
  for (;;) {
    set_reference(300);
    console_.print_line();
    console_.print_line("Enter tab stops for the editor by indicating");
    console_.print("column numbers separated by semicolons ");
    console_.print_line(". The default is");
    console_.print("5;10;20;30;40;50. Enter your choice here :");
    std::string text = console_.input_text();
    // The default list goes through the same parsing as typed text: with a line length of 21 only
    // 5, 10 and 20 are shown, since 30 and up lie beyond the line.
    if (text.empty()) text = kDefaultTabStops;
    // The text goes back as typed; tab_stops_ serves to show what was understood.
    if (parse_tab_stops(text, line_length) == 0) return text;
  }
}

int16_t ZolDesk::parse_tab_stops(std::string working, int16_t line_length) {
  set_reference(440);
  tab_stops_.clear();
  auto accept = [&](const std::string& w) {
    // After rounding, a stop must lie strictly between 1 and the line length, so a length of 79
    // admits 2 to 78.
    double stop = common::round_half_even(common::read_number(w));
    // Only the list's ten entries are kept; later stops are not shown.
    if (stop > 1 && stop < line_length && tab_stops_.size() < kTabStopEntries)
      tab_stops_.push_back(static_cast<int16_t>(stop));
  };
  for (size_t semicolon; (semicolon = working.find(';')) != std::string::npos;) {
    accept(working);
    // Overwriting the part already read with blanks brings the next number to the front: 5;10;20
    // gives 5, then 10;20 behind two blanks gives 10. This counts on read_number skipping blanks
    // and stopping at a semicolon. Each pass removes one semicolon, so the loop ends, and the last
    // number is left for the call after it.
    std::fill(working.begin(), working.begin() + static_cast<std::ptrdiff_t>(semicolon) + 1, ' ');
  }
  accept(working);
  set_reference(500);
  console_.print_line("Tabs stops are set at ");
  for (int16_t stop : tab_stops_) console_.print(common::print_form_int(stop));
  console_.print_line();
  console_.print("Is that correct (y/N) :");
  return upper(console_.input_line()) == "N" ? 1 : 0;
}

std::pair<ColourPair, ColourPair> ZolDesk::ask_editor_colours() {
  set_reference(400);
  console_.cls();
  console_.print_line("Select the color choice for colors in EDITOR program:");
  // With the heading on row 1 the table ends on row 14, which leaves rows 16 and 18 free for the
  // questions.
  show_colour_table();
  console_.colour(colour::kWhite, colour::kBlack);
  console_.locate(16, 1);
  console_.print("Choose the color combination for TEXT :");
  console_.locate(18, 1);
  console_.print("Choose the color combination for HIGHLIGHTING :");
  ColourPair text_pair = ask_colour_at(16, "Choose the color combination for TEXT :");
  ColourPair highlight = ask_colour_at(18, "Choose the color combination for HIGHLIGHTING :");
  return {text_pair, highlight};
}

ColourPair ZolDesk::ask_colour_at(int row, const char* question) {
  for (bool again = false;; again = true) {
    console_.locate(row, 1);
    console_.colour(colour::kWhite, colour::kBlack);
    // The question asked again in place must not show the old answer's
    // digits behind the new one.
    if (again) {
      console_.print(std::string(platform::TextScreen::kCols, ' '));
      console_.locate(row, 1);
    }
    console_.print(question);
    chosen_number_ = console_.input_int16();
    // 0 asks again, and so does a number outside the table.
    if (chosen_number_ >= 1 && chosen_number_ <= ColourTable::kEntries) return colours_.entry(chosen_number_);
  }
}

}  // namespace kelvor::desk
