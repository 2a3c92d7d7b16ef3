// The wizard's start: splash and type menu, CREATE.INI, the key list and
// the storage name, up to the script open for appending.
#include <algorithm>

#include "authoring/create_setup_file.h"
#include "authoring/create_wizard.h"
#include "common/file_items.h"
#include "common/number_form.h"
#include "common/prompts.h"
#include "desk_api/tool_host.h"
#include "platform/failure.h"

namespace kelvor::authoring {

namespace colour = platform::colour;

namespace {
using common::ItemKind;
using platform::Failure;
using platform::FileMode;

constexpr const char* kSetupFile = "CREATE.INI";

// A key text as the lists show it: without the carriage return that ends it.
std::string shown_key_text(std::string text) {
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}
}  // namespace

void CreateWizard::create_start() {
  set_reference(40000);
  console().cls();
  section_names_ = {"", "TITLE", "TEXT", "QUESTION", "STOP"};
  for (;;) {
    create_restart();
    set_up_wizard_screens();
    show_keys_and_ask_name();
    if (create_main()) return;
  }
}

void CreateWizard::create_restart() {
  set_reference(40010);
  show_splash();
  type_menu();
  set_reference(40020);
  input_fg_ = colour::kBlack;
  input_bg_ = colour::kWhite;
  default_disk_.clear();
  key_count_ = 0;
  for (int i = 1; i <= 8; ++i) key_texts_[static_cast<size_t>(i)].clear();
  read_create_ini();
}

// A missing or short CREATE.INI keeps what was read before it failed.
void CreateWizard::read_create_ini() {
  auto& dos = pc().dos();
  CreateSetupFile ini{default_disk_, input_fg_, input_bg_, {}, 0};
  try {
    dos.close(kScriptChannel);
    common::ChannelByteSource in(dos.open(kScriptChannel, kSetupFile, FileMode::Input));
    read_create_setup_file(in, ini);
  } catch (const Failure&) {
    return;  // no CREATE.INI
  }
  default_disk_ = ini.default_disk;
  input_fg_ = ini.input_fg;
  input_bg_ = ini.input_bg;
  for (int i = 1; i <= ini.key_count; ++i)
    key_texts_[static_cast<size_t>(i)] = ini.key_texts[static_cast<size_t>(i - 1)];
  key_count_ = ini.key_count;
}

void CreateWizard::set_up_wizard_screens() {
  set_reference(40040);
  auto& con = console();
  con.colour(colour::kYellow, colour::kBlack);
  con.cls();
  con.locate(3, 1);
  con.print("CREATE - The KELVOR Authoring Program");
  con.colour(colour::kCyan, colour::kBlack);
  // The name and number prompts read whole lines, which take no function
  // keys, so F1-F10 type nothing there.
  key_texts_[9] = ".B\r";
  key_texts_[10] = ".A\r";
}

void CreateWizard::show_keys_and_ask_name() {
  show_function_key_list();
  ask_storage_name();
  ask_add_or_replace();
}

// The defined key texts at the foot of the screen, in a box as wide as the
// longest of them.
void CreateWizard::show_function_key_list() {
  auto& con = console();
  set_reference(40060);
  con.colour(colour::kCyan, colour::kBlack);
  con.locate(21 - key_count_, 1);
  con.print_line(" FUNCTION KEYS DEFINED:");
  size_t width = 20;
  for (int i = 1; i <= kKeyTexts; ++i) {
    const std::string& text = key_texts_[static_cast<size_t>(i)];
    if (text.empty()) continue;
    con.print_line(" " + common::print_form_int(i) + ": " + shown_key_text(text));
    width = std::max(width, text.size());
  }
  width = std::min<size_t>(width, 74);
  if (!default_disk_.empty() && default_disk_.find(':') == std::string::npos) default_disk_ += ':';
  draw_box(1, 20 - key_count_, static_cast<double>(width) + 6, 24);
}

// The storage name, completed with ".zol" and the default disk.
void CreateWizard::ask_storage_name() {
  auto& con = console();
  set_reference(40100);
  con.colour(colour::kCyan, colour::kBlack);
  con.locate(6, 1);
  con.print_line(" Enter a storage name for this tutorial. Note that the default storage");
  con.print(" disk is ");
  con.print(default_disk_);
  con.print_line(", and default extension is .ZOL.");
  draw_box(1, 5, 78, 8);

  set_reference(40120);
  con.colour(colour::kLightRed, colour::kBlack);
  con.print("Enter a storage name of not more than 8 characters: ");
  con.colour(colour::kYellow, colour::kBlack);
  std::string name = con.input_text();
  if (name.empty()) desk_.restart();
  if (name.find('.') == std::string::npos) name += ".zol";
  if (name.find(':') == std::string::npos) name = default_disk_ + name;
  storage_name_ = name;
  // The add mode belongs to the script it was chosen for.
  add_mode_ = false;
}

// A script that exists already: added to, replaced, or another name.
void CreateWizard::ask_add_or_replace() {
  auto& con = console();
  auto& dos = pc().dos();
  set_reference(40150);
  dos.close(kScriptChannel);
  try {
    dos.open(kScriptChannel, storage_name_, FileMode::Input);
  } catch (const Failure&) {
    return;  // not there (or not readable): a new script
  }
  set_reference(40160);
  con.print("The program ");
  con.print(storage_name_);
  con.print_line(" already exists.");
  con.print("Do you wish to (A)dd to it, (R)eplace it, or (C)hoose another name :");
  con.colour(colour::kWhite, colour::kBlack);
  static constexpr common::MenuKey kKeys[] = {{'A', "ADD"}, {'R', "REPLACE"}, {'C'}};
  switch (common::read_menu_key(con, kKeys)) {
    case 'A': add_mode_ = true; break;
    case 'R':
      set_reference(40180);
      dos.close_all();
      dos.kill(storage_name_);
      break;
    default: desk_.restart();
  }
}

bool CreateWizard::create_main() {
  auto& dos = pc().dos();
  for (;;) {
    set_reference(40200);
    dos.close(kScriptChannel);
    try {
      dos.open(kScriptChannel, storage_name_, FileMode::Append);
      break;
    } catch (const Failure&) {
      bad_name_handler();
      show_keys_and_ask_name();
    }
  }
  set_reference(40210);
  if (!title_step()) return false;
  procedure_menu();
  return true;
}

void CreateWizard::bad_name_handler() {
  auto& con = console();
  set_reference(40190);
  pc().speaker().beep();
  con.print("Error in name ");
  con.print(storage_name_);
  con.print(" Press Enter:");
  con.input_text();
  con.cls();
}

}  // namespace kelvor::authoring
