// The wizard's screen routines: help, the status line, boxes and the splash.
#include "authoring/create_wizard.h"
#include "common/box.h"
#include "common/number_form.h"
#include "desk_api/tool_host.h"

namespace kelvor::authoring {

namespace colour = platform::colour;

namespace {
constexpr const char* kHelpFile = "create.hlp";
constexpr int kHelpPage = 22;

constexpr uint8_t kBlock = 220;  // lower half block
// Each string is one screen row of the splash. show_splash draws a block for an X and a blank for
// any other character, so the dots only hold the columns in place.
constexpr const char* kSplashLetters[] = {
    ".XXXX..XXXXX..XXXXX...XXX...XXXXX..XXXXX", "X......X...X..X......X...X....X....X",
    "X......X...X..X......X...X....X....X",     "X......XXXX...XXXX...X...X....X....XXXX",
    "X......X.X....X......XXXXX....X....X",     "X......X..X...X......X...X....X....X",
    ".XXXX..X...X..XXXXX..X...X....X....XXXXX",
};

// Works on its own copy, so the stored key text keeps its carriage return. Only one return at the
// very end is dropped; one further inside stays.
std::string shown_key_text(std::string text) {
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}
}  // namespace

void CreateWizard::show_help() {
  auto& con = console();
  auto& dos = pc().dos();
  set_reference(41500);
  con.cls();
  // The ways out of this method leave the help channel open, also after an N halfway through the
  // file. Closing it here frees the number before it is opened again.
  dos.close(kHelpChannel);
  platform::FileChannel& help = dos.open(kHelpChannel, kHelpFile, platform::FileMode::Input);
  set_reference(41510);
  con.locate(3, 1);
  con.print_line("FUNCTION KEYS DEFINED :");
  for (int i = 1; i <= kKeyTexts; ++i) {
    con.print_line(common::print_form_int(i) + ")" + shown_key_text(key_texts_[static_cast<size_t>(i)]));
  }
  con.print_line();
  con.print("Continue (Y/N) ");
  if (!ask_yes_no()) return;
  set_reference(41520);
  con.cls();
  for (int count = 0; !help.at_end();) {
    con.print_line(help.read_line());
    if (++count == kHelpPage) {
      con.print_line();
      con.print("Continue (Y/N) ");
      if (!ask_yes_no()) return;
      con.cls();
      count = 0;
    }
  }
  con.print(desk_api::ToolHost::kEnterPrompt);
  con.input_text();
  con.cls();
}

void CreateWizard::show_status_line(int section) {
  auto& screen = console().screen();
  // Row 25 is written cell by cell and stops at column 80, so that the
  // screen never scrolls under it.
  auto put = [&screen](std::string_view text, int foreground, int background) {
    screen.colour(foreground, background);
    for (char c : text) {
      if (screen.col() > platform::TextScreen::kCols) return;
      screen.put_glyph(static_cast<uint8_t>(c));
    }
  };
  screen.locate(25, 1);
  if (section == 0) {
    // Overwrites the first 35 columns, where another section's label and name may still stand. The
    // label below takes 22 of them, so a name of 13 characters would end in the same column.
    put(std::string(35, ' '), screen.foreground(), screen.background());
  } else {
    put("CURRENTLY IN SECTION :", colour::kWhite, colour::kBlack);
    // at() throws for a section number without a name, rather than reading past the table.
    put(section_names_.at(static_cast<size_t>(section)), colour::kBlack, colour::kWhite);
  }
  put("           QUESTIONS STORED THIS RUN =", colour::kWhite, colour::kBlack);
  put(common::print_form_int(questions_stored_), colour::kBlack, colour::kWhite);
  put("     ", colour::kWhite, colour::kBlack);
  // A row filled to its end leaves the column at 81. The cursor goes back to 80 so that whatever
  // is printed next does not start beyond the row.
  if (screen.col() > platform::TextScreen::kCols) screen.locate(25, platform::TextScreen::kCols);
}

void CreateWizard::draw_box(double left, double top, double right, double bottom) {
  common::draw_box(console(), left, top, right, bottom);
}

void CreateWizard::show_splash() {
  auto& con = console();
  auto& screen = con.screen();
  // The colour is set ahead of the clearing, and the background stays the one already in use.
  con.colour(colour::kLightGreen, screen.background());
  con.cls();
  con.show_cursor(false);
  con.locate(3, 1);
  int row = 3;
  for (const char* pattern : kSplashLetters) {
    screen.locate(row++, 20);
    for (const char* p = pattern; *p; ++p) screen.put_glyph(*p == 'X' ? kBlock : ' ');
  }
  con.locate(13, 21);
  con.print("CREATE - The KELVOR Development System");
  con.locate(14, 31);
  con.print("Authoring Program");
  draw_box(13, 12, 70, 17);
  con.locate(18, 27);
  con.print("Press Any Key to Continue");
  con.show_cursor(true);
  // The outer frame ends at row 24 and column 79, which keeps it clear of the last row and column
  // of the screen.
  draw_box(1, 1, 79, 24);
  con.wait_key();
}

}  // namespace kelvor::authoring
