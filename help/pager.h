// wqhelp, the suite's help viewer: a help file paged on the text screen.
// Rows 1 to 24 show the file from a top line on, row 25 says which lines
// are shown and which keys move the view; Esc leaves.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "platform/pc.h"

namespace kelvor::help {

inline constexpr int kTextRows = 24;

// The first line shown after `key`, for a text of `line_count` lines shown
// from `top` (0 is the first line): Up and Down move one line, PgUp and PgDn
// a screenful, Home and End to the first and the last screenful. The view
// never starts past the last screenful; other keys leave it.
int top_after_key(int top, int line_count, platform::Key key);

// The lines of a help file as DOS reads a text file (CR LF, LF or CR end a
// line, Ctrl-Z ends the text). Throws the DOS failures (53 for a missing file).
std::vector<std::string> read_help_lines(platform::Dos& dos, std::string_view name);

class Pager {
 public:
  Pager(platform::Pc& pc, std::string title, std::vector<std::string> lines);
  // Shows the text and follows the keys until Esc, then clears the screen.
  void run();

 private:
  void draw();
  void draw_status_row();

  platform::Pc& pc_;
  std::string title_;
  std::vector<std::string> lines_;
  int top_ = 0;
};

// The program: the first word of the command tail names the help file. A
// file that cannot be read is said on the screen, and a key takes the user
// back.
void run_wqhelp(platform::Pc& pc, const std::string& tail);

}  // namespace kelvor::help
