#include "editor/layout.h"

#include <string>

#include "common/number_read.h"
#include "common/rounding.h"
#include "editor/drawing.h"
#include "editor/editor.h"

namespace kelvor::editor {

namespace {
constexpr int kFirstStop = 2;
constexpr int kLastStop = 78;

// An item's number as VAL reads it: blanks anywhere in it are skipped.
double item_value(std::string_view item) {
  std::string packed;
  for (char c : item)
    if (c != ' ' && c != '\t' && c != '\n') packed += c;
  return common::round_half_even(common::read_number(packed));
}
}  // namespace

void fill_paragraph(Editor&) {}

Outcome fill_key(Editor& editor) {
  fill_paragraph(editor);
  redraw_screen(editor);
  return std::nullopt;
}

Outcome centre_line(Editor&) { return std::nullopt; }

Outcome justify_right(Editor&) { return std::nullopt; }

Outcome set_line_length(Editor&) { return std::nullopt; }

Outcome set_tab_stops(Editor&) { return std::nullopt; }

std::vector<int> tab_stops_of(std::string_view text) {
  std::vector<int> stops;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    const double value = item_value(text.substr(start, end - start));
    if (value >= kFirstStop && value <= kLastStop && stops.size() < static_cast<std::size_t>(Editor::kMaxTabStops))
      stops.push_back(static_cast<int>(value));
    start = end + 1;
  }
  return stops;
}

void parse_tab_text(Editor& editor, std::string_view text) {
  if (text.empty()) return;
  editor.tab_stops = tab_stops_of(text);
  build_ruler(editor);
}

void build_ruler(Editor& editor) {
  std::string ruler = std::string(editor.margin - 1, ' ') + "|" +
                      std::string(std::max(editor.line_length - editor.margin - 1, 0), ' ') + "|" +
                      std::string(70, ' ');
  ruler.resize(Editor::kRowWidth);
  for (int stop : editor.tab_stops) ruler[stop - 1] = 'T';
  editor.ruler = ruler;
}

}  // namespace kelvor::editor
