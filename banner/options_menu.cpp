// The options menu, the file option and the message input.
#include "banner/bannerx.h"
#include "common/number_form.h"
#include "common/prompts.h"
#include "platform/failure.h"
#include "platform/program_runner.h"

namespace kelvor::banner {

namespace colour = platform::colour;

namespace {
// Shows the options in a loop until one of them leads to a message or ends the program. Screen,
// printer and file each set device_, read the message into message_ and return, so the caller
// finds its result in those two members. The other actions, and unknown entries, come back to a
// newly written menu. option_row_ links the steps: it is noted once the menu stands and tells
// read_message where to start blanking.
constexpr int kOptionColumn = 15;
constexpr int kBlankRowWidth = 79;
}  // namespace

void Bannerx::reset_output_and_show_options() {
  device_ = Device::Screen;
  show_options_and_read_message();
}

// The screen is never cleared: each menu is written below what stands there.
void Bannerx::show_options_and_read_message() {
  for (;;) {
    device_ = Device::Screen;
    write_options();
    show_cursor();
    // Taken before the input, while the cursor is still behind "Enter option ", because Enter
    // moves it off that row.
    option_row_ = console_.screen().row();
    // Compared whole: "Printer" is no option.
    switch (common::typed_choice(console_.input_line(), "SPFETCO")) {
      case 'S':
        device_ = Device::Screen;
        read_message();
        return;
      case 'P':
        device_ = Device::Printer;
        read_message();
        return;
      case 'F':
        // The continue belongs to the for loop: a file that cannot be opened brings the menu back
        // without asking for a message.
        if (!file_option()) continue;
        read_message();
        return;
      case 'E': throw platform::EndProgram{};
      // This break leaves only the switch, so the menu is written again after the form feed.
      case 'T': send_to_printer(std::string(1, static_cast<char>(kFormFeed))); break;
      case 'C': send_printer_control_code(); break;
      case 'O': choose_output_character(); break;
      default: break;
    }
  }
}

void Bannerx::write_options() {
  console_.print_line();
  console_.print_line("Note:Output to 80 column printer or screen limited to 11 characters.");
  console_.print_line();
  console_.print_line("Output to     (S)creen");
  for (const char* option : {"(P)rinter", "(F)ile"}) {
    console_.move_to_column(kOptionColumn);
    console_.print_line(option);
  }
  console_.move_to_column(kOptionColumn);
  console_.print("(O)utput character specification currently = ");
  // A form feed is shown by name instead of as a glyph; its code number follows either way.
  if (output_character_ == kFormFeed) {
    console_.print("TOF");
  } else {
    write_glyphs(std::string(1, static_cast<char>(output_character_)));
  }
  console_.print(" = ASCII " + common::print_form_int(output_character_));
  console_.print_line();
  for (const char* option : {"(C)hange printer options", "(T)op of Form on Printer", "(E)nd"}) {
    console_.move_to_column(kOptionColumn);
    console_.print_line(option);
  }
  console_.print_line();
  console_.print("Enter option ");
}

bool Bannerx::file_option() {
  // Once a file is open, choosing F again asks for no name and keeps using the same channel.
  if (file_open_) {
    device_ = Device::File;
    return true;
  }
  console_.print_line();
  console_.print("Please enter filename to write message to:");
  const std::string name = console_.input_text();
  console_.print_line();
  try {
    // Closing first frees the channel number for the open. A Failure from either call ends in the
    // handler below.
    pc_.dos().close(kFileChannel);
    pc_.dos().open(kFileChannel, name, platform::FileMode::Output);
  } catch (const platform::Failure&) {
    on_file_spec_error();
    return false;
  }
  // Set only after the open succeeded, so a failed attempt leaves it false and the next F asks for
  // a name again.
  file_open_ = true;
  device_ = Device::File;
  return true;
}

// Only the creation of the output file comes here; the menu follows with the
// screen as device.
void Bannerx::on_file_spec_error() {
  // Moves to a new line only when the cursor is past column 1, so the message starts at the left
  // edge without an extra blank line.
  if (console_.screen().col() > 1) console_.print_line();
  console_.print_line("Error in file specification");
}

void Bannerx::read_message() {
  console_.locate(option_row_, 1);
  // Two rows of blanks: the second does not fit behind the first.
  console_.print(std::string(kBlankRowWidth, ' '));
  console_.print(std::string(kBlankRowWidth, ' '));
  for (int i = 0; i < 3; ++i) console_.print_line();
  // Reversed colours cover the label alone; they are set back before the input.
  console_.colour(colour::kBlack, colour::kWhite);
  console_.print(" ENTER MESSAGE :");
  console_.colour(colour::kWhite, colour::kBlack);
  console_.print("  ");
  // Stored as typed with no check here, so Enter alone gives an empty message.
  message_ = console_.input_line();
  console_.print_line();
}

}  // namespace kelvor::banner
