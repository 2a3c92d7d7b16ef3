// The title screen, the procedure menu and the text sections.
#include "authoring/create_wizard.h"
#include "authoring/script_file.h"
#include "common/prompts.h"

namespace kelvor::authoring {

namespace colour = platform::colour;

namespace {
constexpr int kTitleLines = 24;
constexpr int kTextLines = 500;
}  // namespace

// A cleared screen with the section's status line and, from row 1 in
// cyan on black, the lines in a box one row taller than they are.
void CreateWizard::show_boxed_heading(int section, std::initializer_list<std::string_view> lines) {
  auto& con = console();
  con.cls();
  show_status_line(section);
  // Set only now because show_status_line changes the colours itself.
  con.colour(colour::kCyan, colour::kBlack);
  con.locate(1, 1);
  for (std::string_view line : lines) con.print_line(line);
  // Callers place their next output by this height: five heading lines put the bottom edge in row
  // 6, and title_step goes on in row 7.
  draw_box(1, 1, 79, static_cast<double>(lines.size() + 1));
}

bool CreateWizard::title_step() {
  auto& con = console();
  // Only the exact value 1 skips the title; adding to a script skips it whatever the type says.
  if (!add_mode_ && current_.skip_title != 1) {
    for (;;) {
      set_reference(40220);
      show_boxed_heading(
          1, {"", " We will now create a title screen", "", " Enter title lines, end by pressing the Esc Key",
              " The title lines will automatically be centered on the screen."});
      con.locate(7, 1);
      // Entries count from 1, so the store has one element more than the limit and element 0 stays
      // out of the title. Each round starts with a fresh store, which means that an N at the
      // preview discards the typed lines.
      std::vector<std::string> store(kTitleLines + 1);
      int n = 0;
      // Nothing has been written to the script at this point, so an abort leaves it as it was.
      if (enter_lines(store, 0, n, kTitleLines, 40250, false) == EntryEnd::Abort) return false;

      set_reference(40280);
      int skip = title_skip_count(n);
      con.cls();
      // The preview follows the layout of title_block: the skip, the centred lines, the skip less
      // one. A change to one needs the same change in the other.
      for (int i = 0; i < skip; ++i) con.print_line();
      std::vector<std::string> centred;
      for (int i = 1; i <= n; ++i) {
        centred.push_back(centred_title_line(store[static_cast<size_t>(i)]));
        con.print_line(centred.back());
      }
      for (int i = 0; i < skip - 1; ++i) con.print_line();
      con.print("Does the title look okay (Y/N) ?");
      if (ask_yes_no()) {
        set_reference(40300);
        // These are the very lines the preview showed; they are not centred a second time.
        append_lines(script(), title_block(centred));
        break;
      }
    }
  }
  set_reference(40310);
  // Written with or without a title, so what follows starts on a cleared screen.
  append_lines(script(), {kClsLine});
  return true;
}

void CreateWizard::procedure_menu() {
  auto& con = console();
  for (;;) {
    set_reference(40320);
    // Section 0 blanks the section name in the status line. The seven lines put the bottom of the
    // box in row 8, just above the prompt in row 9.
    show_boxed_heading(0, {"", " Choose one of the procedures listed below. ", "",
                           " TEXT refers to the instructional text section of a tutorial",
                           " QUESTION refers to a Question and Answer session", " HELP displays several help screens",
                           " END allows you to end the tutorial with a choice of options."});
    con.colour(colour::kLightRed, colour::kBlack);
    con.locate(9, 1);
    con.print("Choose (T)ext, (Q)uestion, (E)nd or (H)elp :");
    con.colour(colour::kWhite, colour::kBlack);
    switch (common::read_menu_key(con, "TQEH", common::KeyEcho::Printable)) {
      case 'T': text_section(); break;
      case 'Q': question_builder(); break;
      case 'H': show_help(); break;
      // E arrives here. It is the one choice that leaves the loop; after the others the menu is
      // drawn afresh, since they overwrite the screen.
      default: end_menu(); return;
    }
  }
}

void CreateWizard::text_section() {
  auto& con = console();
  set_reference(40350);
  show_boxed_heading(2, {"", " Enter text on the following lines, end text entry by pressing ",
                         " the Esc key. Backup with .B, Abort entry with .A"});
  con.colour(colour::kLightRed, colour::kBlack);
  con.print_line();
  std::vector<std::string> store(kTextLines + 1);
  int m = 0;
  // Any ending other than Complete drops the typed lines, and the script stays unchanged.
  if (enter_lines(store, 0, m, kTextLines, 40390) != EntryEnd::Complete) return;
  set_reference(40400);
  // Copies elements 1 to m: with m = 3, store[1] to store[3]. Element 0 and the unused rest must
  // stay out, or they would become empty script lines.
  append_lines(script(), text_block(std::vector<std::string>(store.begin() + 1, store.begin() + 1 + m)));
}

}  // namespace kelvor::authoring
