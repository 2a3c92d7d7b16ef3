// The layout commands: fill, centre, right justification, line length and
// tab stops, and the ruler that shows the margin, line length and stops.
#pragma once
#include <string_view>
#include <vector>

#include "editor/command_table.h"

namespace kelvor::editor {

class Editor;

// Ctrl-F without its redraw: the cursor row stored, then the paragraph
// that begins at the current line filled.
void fill_paragraph(Editor& editor);
Outcome fill_key(Editor& editor);         // Ctrl-F: fill_paragraph, then the full redraw
Outcome centre_line(Editor& editor);      // F6
Outcome justify_right(Editor& editor);    // Ctrl-J: a text as wide as the usable width stays
Outcome set_line_length(Editor& editor);  // Ctrl-L
Outcome set_tab_stops(Editor& editor);    // Ctrl-T

// The stops a tab-stop text gives ("10;20;30"): each item's number, taken
// to the nearest whole number, kept from 2 to 78, at most 16 of them.
std::vector<int> tab_stops_of(std::string_view text);
// An empty text changes nothing; any other sets the tab stops and builds
// the ruler.
void parse_tab_text(Editor& editor, std::string_view text);
// "|" at the margin and at the line length, "T" at each tab stop.
void build_ruler(Editor& editor);

}  // namespace kelvor::editor
