// ZOLDESK: the main menu and the tools it holds. The members are the
// program's global state, alive from a start (or restart) to the end.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/console.h"
#include "desk/colour_table.h"
#include "platform/pc.h"

namespace kelvor::authoring {
class CreateWizard;
}

namespace kelvor::desk {

// A colour pair as the settings files hold it: " 7 , 0 ".
std::string pair_line(ColourPair pair);

class ZolDesk {
 public:
  static constexpr const char* kEnterPrompt = " Press Enter:";

  ZolDesk(platform::Pc& pc, std::string command_tail);

  // The program's entry: start-up and the menu loop; never returns (it ends
  // or restarts by throwing EndProgram or RestartProgram).
  [[noreturn]] void utilities_main();

  common::Console& console() { return console_; }
  const std::string& enter_prompt() const { return enter_prompt_; }
  const ColourTable& colour_table() const { return colours_; }

  // The shared error report.
  void arm_error_report() { error_report_armed_ = true; }
  bool error_report_armed() const { return error_report_armed_; }
  void set_reference(int reference) { reference_ = reference; }
  int reference() const { return reference_; }
  [[noreturn]] void report_error(int error_number, int reference);
  [[noreturn]] void error_wait_restart();

  // Colour chooser shared by the setups.
  void show_colour_table();
  void choose_colour_number();
  void pick_colour_pair();
  int16_t chosen_number() const { return chosen_number_; }
  ColourPair highlight_pair() const { return highlight_pair_; }

  [[noreturn]] void menu_end();
  // Restart from the beginning with the same command tail.
  [[noreturn]] void restart();
  // Clear nothing, close every file, return to the shell.
  [[noreturn]] void end_program();

  bool has_switch(std::string_view name) const;
  // The authoring wizard's globals: kept from one start of the wizard to the
  // next, gone with every restart (a new ZolDesk).
  std::shared_ptr<authoring::CreateWizard>& wizard_globals() { return wizard_globals_; }
  int16_t menu_choice() const { return menu_choice_; }
  // Fills the tab-stop list from the text, shows it and asks; 1 asks again.
  int16_t parse_tab_stops(std::string working, int16_t line_length);
  const std::vector<int16_t>& tab_stops() const { return tab_stops_; }
  int16_t setup_only() const { return setup_only_; }

 private:
  void menu_loop_top();
  void draw_menu();
  bool read_menu_choice();
  void call_tool(int16_t choice);
  void run_guarded(void (ZolDesk::*tool)());

  // Tools.
  void image_editor();
  [[noreturn]] void product_setup();
  std::string ask_setup_drive();
  int16_t ask_line_length();
  std::string ask_tab_stops(int16_t line_length);
  std::pair<ColourPair, ColourPair> ask_editor_colours();
  ColourPair ask_colour_at(int row, const char* question);
  // The saving message and its Enter; then every file is closed and the
  // settings file is created on its channel.
  platform::FileChannel& save_settings(std::string_view message, std::string_view file_name, int create_reference);
  static constexpr int kSettingsChannel = 1;
  [[noreturn]] void create_setup();
  [[noreturn]] void setup_function_keys();
  void encode_decode();
  void authoring_wizard();
  void manual_printer();

  platform::Pc& pc_;
  common::Console console_;
  std::string tail_;  // upper-cased command tail
  std::string enter_prompt_;
  int16_t setup_only_ = 0;
  int16_t menu_choice_ = 0;
  ColourTable colours_;
  int16_t chosen_number_ = 0;
  ColourPair highlight_pair_;
  std::vector<int16_t> tab_stops_;  // at most 10 entries
  static constexpr int kFunctionKeyTexts = 8;
  std::array<std::string, kFunctionKeyTexts> function_key_texts_;
  bool error_report_armed_ = false;
  int reference_ = 3;
  std::shared_ptr<authoring::CreateWizard> wizard_globals_;
};

}  // namespace kelvor::desk
