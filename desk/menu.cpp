// ZOLDESK's start-up, switches and numbered main menu.
#include <new>

#include "common/number_read.h"
#include "common/rounding.h"
#include "common/text_case.h"
#include "desk/zoldesk.h"
#include "platform/failure.h"

namespace kelvor::desk {

namespace colour = platform::colour;

namespace {
constexpr const char* kTitle = "KELVOR UTILITIES PROGRAM 2.10";
constexpr const char* kMenuLines[] = {
    "   (1)Begin IMAGE Program   ",
    "   (2)Setup KELVOR  ",
    "   (3)Setup Create   ",
    "   (4)Encode / Decode a file",
    "   (5)RUN CREATE - Create a tutorial",
    "   (6)END",
};
using common::upper;
}  // namespace

ZolDesk::ZolDesk(platform::Pc& pc, std::string command_tail)
    : pc_(pc), console_(pc), tail_(upper(std::move(command_tail))) {}

bool ZolDesk::has_switch(std::string_view name) const { return tail_.find(name) != std::string::npos; }

void ZolDesk::utilities_main() {
  // Text mode 0, 80 columns; the lists are sized and the colour table filled
  // by the constructor.
  for (;;) {
    try {
      menu_loop_top();
    } catch (const platform::Failure& failure) {
      // A failure before any tool has armed the report goes to it as well,
      // so arming changes nothing and no armed state is kept.
      report_error(failure.number(), reference_);
    } catch (const std::bad_alloc&) {
      report_error(static_cast<int>(platform::ErrorNumber::OutOfMemory), reference_);
    }
  }
}

void ZolDesk::menu_loop_top() {
  set_reference(3);
  // Back from a graphics screen (the image editor, or its failure).
  console_.screen().set_mode(0);
  console_.colour(colour::kBrightWhite, colour::kBlue);
  console_.cls();
  enter_prompt_ = kEnterPrompt;
  if (has_switch("/DOC")) {
    manual_printer();
    console_.cls();
    end_program();
  }
  if (has_switch("/CRE")) {
    authoring_wizard();
    end_program();
  }
  setup_only_ = 0;
  if (has_switch("/S")) {
    menu_choice_ = 2;
    setup_only_ = 1;
  } else {
    draw_menu();
    if (!read_menu_choice()) return;
  }
  call_tool(menu_choice_);
}

void ZolDesk::draw_menu() {
  console_.centre(3, kTitle);
  console_.locate(12, 1);
  console_.print_line("Menu of options:");
  console_.print_line();
  console_.print_line();
  for (const char* line : kMenuLines) console_.print_line(line);
  console_.print_line();
  console_.print("CHOOSE :");
}

// False when the menu is to be drawn again.
bool ZolDesk::read_menu_choice() {
  std::string answer = console_.input_line();
  if (answer.empty()) {
    console_.cls();
    return false;
  }
  double number = common::round_half_even(common::read_number(answer));
  if (!common::fits_int16(number) || number < 1 || number > 6) {
    console_.cls();
    return false;
  }
  menu_choice_ = static_cast<int16_t>(number);
  return true;
}

void ZolDesk::call_tool(int16_t choice) {
  switch (choice) {
    case 1: image_editor(); break;
    case 2: product_setup(); break;
    case 3: create_setup(); break;
    case 4: encode_decode(); break;
    case 5: authoring_wizard(); break;
    default: menu_end();
  }
}

void ZolDesk::menu_end() {
  console_.cls();
  end_program();
}

}  // namespace kelvor::desk
