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
#include "desk_api/tool_host.h"
#include "platform/pc.h"

namespace kelvor::desk {

// A colour pair as the settings files hold it: " 7 , 0 ".
std::string pair_line(ColourPair pair);

class ZolDesk final : public desk_api::ToolHost {
 public:
  ZolDesk(platform::Pc& pc, std::string command_tail);

  // The program's entry: start-up and the menu loop; never returns (it ends
  // or restarts by throwing EndProgram or RestartProgram).
  [[noreturn]] void utilities_main();

  // What the tools use.
  common::Console& console() override { return console_; }
  const std::string& enter_prompt() const override { return enter_prompt_; }
  void set_reference(int reference) override { reference_ = reference; }
  int reference() const override { return reference_; }
  std::shared_ptr<authoring::CreateWizard>& wizard_globals() override { return wizard_globals_; }
  std::shared_ptr<imaging::ImageEditor>& image_editor_globals() override { return image_editor_globals_; }

  // The shared error report.
  [[noreturn]] void report_error(int error_number, int reference);

 private:
  [[noreturn]] void error_wait_restart();

  // Colour chooser shared by the setups.
  void show_colour_table();
  void choose_colour_number();
  void pick_colour_pair();

  // Start-up and the menu.
  bool has_switch(std::string_view name) const;
  void menu_loop_top();
  void draw_menu();
  bool read_menu_choice();
  void call_tool(int16_t choice);
  [[noreturn]] void menu_end();

  // Tools.
  void image_editor();
  [[noreturn]] void product_setup();
  std::string ask_setup_drive();
  int16_t ask_line_length();
  std::string ask_tab_stops(int16_t line_length);
  // Fills the tab-stop list from the text, shows it and asks; 1 asks again.
  int16_t parse_tab_stops(std::string working, int16_t line_length);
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
  int reference_ = 3;
  std::shared_ptr<authoring::CreateWizard> wizard_globals_;
  std::shared_ptr<imaging::ImageEditor> image_editor_globals_;
};

}  // namespace kelvor::desk
