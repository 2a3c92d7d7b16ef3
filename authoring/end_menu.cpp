// The end menu: quit for resumption, stop, or hand over to the tutorial
// player by typing its name into the BIOS keyboard buffer.
#include "authoring/create_wizard.h"
#include "authoring/script_file.h"
#include "common/prompts.h"
#include "desk_api/tool_host.h"
#include "platform/machine.h"

namespace kelvor::authoring {

namespace colour = platform::colour;

namespace {
constexpr const char kPlayerCommand[] = "ZOL\r";
}  // namespace

void CreateWizard::end_menu() {
  auto& con = console();
  set_reference(41300);
  con.cls();
  con.print_line();
  int top = con.screen().row();
  con.print_line();
  con.colour(colour::kCyan, colour::kBlack);
  for (const char* row : {" Do you wish to", "", "                (Q)uit for resumption later", "",
                          "   Quit & begin (Z)OL", "", "                (S)top"}) {
    con.print_line(row);
  }
  draw_box(1, top, 79, top + 10);
  con.colour(colour::kLightRed, colour::kBlack);
  con.print_line();
  con.print("Choose :");
  switch (common::read_menu_key(con, "QSZ", common::KeyEcho::Printable)) {
    case 'Q': quit_for_resumption(); break;
    case 'S': stop_script(); break;
    default: start_player();
  }
}

void CreateWizard::quit_for_resumption() {
  auto& con = console();
  set_reference(41320);
  con.print_line();
  con.print("Ending CREATE for resumption later...");
  pc().speaker().tone(100, 10);
  pc().dos().close_all();
  con.locate(24, 1);
  con.print(desk_api::ToolHost::kEnterPrompt);
  con.input_line();
}

void CreateWizard::stop_script() {
  auto& con = console();
  set_reference(41340);
  script().put_text(kStopText);
  con.print_line();
  con.print("Do you want to begin ZOL (Y/N)");
  if (common::read_yes_no(con)) start_player();
  con.cls();
}

void CreateWizard::start_player() {
  using namespace platform;
  set_reference(41360);
  console().cls();
  KeyBuffer keys = pc().machine().key_buffer();
  // Head at the buffer's start drops whatever keys were waiting.
  keys.set_head(bda::kKeyBufferStart);
  constexpr int kLength = sizeof kPlayerCommand - 1;
  keys.set_tail(bda::kKeyBufferStart + 2 * kLength);
  // The characters alone, scan code 0.
  for (int i = 0; i < kLength; ++i) keys.set_slot(i, static_cast<uint8_t>(kPlayerCommand[i]));
  desk_.end_program();
}

}  // namespace kelvor::authoring
