// Choice 3: the CREATE setup that writes CREATE.INI for the wizard.
#include "common/number_form.h"
#include "common/prompts.h"
#include "desk/zoldesk.h"

namespace kelvor::desk {

namespace colour = platform::colour;

namespace {
constexpr const char* kCreateSetupFile = "CREATE.INI";
}  // namespace

// Asks for what the first two lines need before the file is opened, then hands the open channel to
// setup_function_keys, which closes it and restarts; control does not come back here.
void ZolDesk::create_setup() {
  set_reference(700);
  console_.cls();
  console_.locate(2, 30);
  console_.print_line("CREATE SETUP");
  console_.print_line();
  console_.print("Enter the letter of the default disk (C: is default):");
  std::string disk = console_.input_line();
  // Only the first character counts: "D:" is saved as D, and its case is kept.
  disk = disk.empty() ? "C" : disk.substr(0, 1);
  console_.print_line("Select the color choice for highlighting in CREATE program:");
  choose_colour_number();

  set_reference(750);
  console_.print_line();
  console_.colour(colour::kLightRed, colour::kBlack);
  pc_.speaker().beep();
  platform::FileChannel& file = save_settings("Saving CREATE setup information...", kCreateSetupFile, 761);
  // From here a failure is reported under 770, as one of writing; save_settings set 761 for the
  // opening.
  set_reference(770);
  file.print_line(disk);
  file.print_line(pair_line(highlight_pair_));
  setup_function_keys();
}

void ZolDesk::setup_function_keys() {
  set_reference(810);
  console_.print_line();
  console_.print("Do you wish to setup meanings for function keys 1 to 8 (Y/N) ?");
  if (!common::read_yes_no(console_, common::KeyEcho::None, {"YES", "NO"})) {
    // CREATE.INI keeps its two lines; closed here so that a file that
    // cannot take its place is reported before the restart.
    set_reference(820);
    pc_.dos().close(kSettingsChannel);
    restart();
  }
  console_.print_line();
  console_.print_line("Enter the meanings of the following function keys ");
  console_.print_line();
  for (int i = 1; i <= kFunctionKeyTexts; ++i) {
    console_.print(common::print_form_int(i) + ")");
    function_key_texts_[static_cast<size_t>(i - 1)] = console_.input_line();
  }
  set_reference(850);
  // The channel that create_setup opened is fetched again by number. The eight texts follow the
  // disk and colour lines, an empty answer as a bare pair of quotes, so this path writes ten
  // lines.
  auto& file = pc_.dos().channel(kSettingsChannel);
  for (const std::string& text : function_key_texts_) file.print_line("\"" + text + "\"");
  pc_.dos().close(kSettingsChannel);
  restart();
}

}  // namespace kelvor::desk
