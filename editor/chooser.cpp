// F5's chooser: the scripts of the settings path as numbered items, four to
// a row, and the choice typed by number.
#include <string>
#include <utility>
#include <vector>

#include "common/number_form.h"
#include "common/number_read.h"
#include "common/rounding.h"
#include "editor/editor.h"
#include "editor/files.h"

namespace kelvor::editor {

namespace {
constexpr std::size_t kMostScripts = 80;
constexpr int kItemsPerRow = 4;
constexpr int kItemColumns[kItemsPerRow] = {1, 20, 40, 60};
constexpr int kTextMode = 0;
constexpr int kChooserForeground = 15;
constexpr int kChooserBackground = 1;
constexpr int kFirstItemRow = 4;

// The first 80 scripts the search gives, by character code.
std::vector<StoredText> script_names(Editor& editor) {
  const platform::DirListing listing = editor.pc.dos().search(editor.settings_path.str() + "*.ZOL");
  std::vector<StoredText> names;
  for (const platform::DirEntry& entry : listing.entries) {
    // Directories are passed over before the count is tested, so they take none of the 80 places.
    if (entry.directory) continue;
    if (names.size() == kMostScripts) break;
    names.emplace_back(editor.text_store, entry.name);
  }
  // An exchange sort, as the names are few and unique.
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j)
      if (names[j].str() < names[i].str()) std::swap(names[i], names[j]);
  return names;
}

void write_items(Editor& editor, const std::vector<StoredText>& items) {
  common::Console& console = editor.console;
  console.locate(kFirstItemRow, 1);
  console.show_cursor(true);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string& text = items[i].str();
    console.move_to_column(kItemColumns[i % kItemsPerRow]);
    // A name is shown up to its first dot, so LESSON.ZOL appears as LESSON; a text without a dot,
    // such as End, is shown whole because substr takes npos as the rest.
    console.print(common::print_form_int(static_cast<int64_t>(i) + 1) + ")" + text.substr(0, text.find('.')));
    if (i % kItemsPerRow == kItemsPerRow - 1) console.print_line();
  }
  console.print_line();
}

// The item typed by number, asked again until it is one of the offered.
std::size_t read_choice(Editor& editor, std::size_t offered) {
  common::Console& console = editor.console;
  for (;;) {
    console.print("Enter choice, " + editor.enter_prompt.str());
    const double choice = common::round_half_even(common::read_number(console.input_line()));
    // The answer is rounded before the test: 2.5 chooses 2, while 0.5 becomes 0 and is asked
    // again.
    if (choice >= 1 && choice <= static_cast<double>(offered)) return static_cast<std::size_t>(choice);
    console.print_line();
  }
}
}  // namespace

ChooserEnd choose_file(Editor& editor) {
  std::vector<StoredText> items = script_names(editor);
  // Taken before the fixed entries are added, as the choice is decoded from it: with 3 scripts, 4
  // is End, 5 is Enter by name and 6 is Edit. The order of the additions below must match the
  // tests.
  const std::size_t scripts = items.size();
  platform::TextScreen& screen = editor.screen;
  screen.set_mode(kTextMode);
  screen.colour(kChooserForeground, kChooserBackground);
  screen.cls();
  screen.show_cursor(false);
  screen.locate(2, 1);
  editor.console.print_line("Choose program to use:");
  items.emplace_back(editor.text_store, "End");
  // While an EncodedFile's password has not matched, only its names and End.
  if (!editor.encoded_file) {
    items.emplace_back(editor.text_store, "Enter by name");
    items.emplace_back(editor.text_store, "Edit.");
  }
  write_items(editor, items);
  const std::size_t choice = read_choice(editor, items.size());
  ChooserEnd end = ChooserEnd::Script;
  // With encoded_file set, read_choice is offered only scripts + 1 items, so the cases for scripts
  // + 2 and scripts + 3 cannot be reached.
  if (choice == scripts + 1) {
    end = ChooserEnd::End;
  } else if (choice == scripts + 3) {
    end = ChooserEnd::Edit;
  } else if (choice == scripts + 2) {
    editor.console.print_line();
    editor.console.print("Enter file name (.ZOL assumed):");
    std::string name = editor.console.input_line();
    // DEMO becomes DEMO.ZOL, while a name with a dot anywhere stays as typed.
    if (name.find('.') == std::string::npos) name += ".ZOL";
    editor.file_to_open = name;
  } else {
    // The vector counts from 0 and holds the full name; the extension is dropped only on the
    // screen.
    editor.file_to_open = items[choice - 1];
  }
  // A name with a colon, such as B:DEMO.ZOL, is taken to carry its own drive and is left alone;
  // DEMO.ZOL gets the settings path in front.
  if (editor.file_to_open.str().find(':') == std::string::npos)
    editor.file_to_open = editor.settings_path.str() + editor.file_to_open.str();
  // Set before the clearing, so that the screen is left in the editor's normal colours.
  screen.colour(editor.normal_colours.foreground, editor.normal_colours.background);
  screen.cls();
  return end;
}

}  // namespace kelvor::editor
