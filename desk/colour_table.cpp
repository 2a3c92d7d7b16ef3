/*
 * Holds the colour pairs and draws them as a numbered grid from which a setup takes one by number.
 * The constructor joins two parallel lists by index. The grid prints each cell in its own pair,
 * and the chooser repeats its question until the number names an entry, then leaves that pair in
 * highlight_pair_ for the caller to save.
 */
#include "desk/colour_table.h"

#include "common/number_form.h"
#include "desk/zoldesk.h"

namespace kelvor::desk {

namespace colour = platform::colour;

namespace {
// The start-up fills the 50 foregrounds first, then the 50 backgrounds.
constexpr int16_t kForegrounds[ColourTable::kEntries] = {7, 0,  1, 2,  3,  4,  5,  6,  8,  9, 10, 11, 12, 13, 14, 15, 1,
                                                         9, 12, 4, 15, 11, 12, 13, 14, 15, 0, 11, 1,  14, 15, 0,  1,  4,
                                                         8, 15, 0, 11, 13, 14, 15, 0,  11, 1, 14, 15, 0,  1,  4,  8};
constexpr int16_t kBackgrounds[ColourTable::kEntries] = {0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7,
                                                         7, 7, 7, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3,
                                                         3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6};

// Columns of the five cells of a grid row.
constexpr int kCellColumns[5] = {1, 15, 30, 45, 60};
}  // namespace

ColourTable::ColourTable() {
  for (int i = 0; i < kEntries; ++i) entries_[i] = ColourPair{kForegrounds[i], kBackgrounds[i]};
}

void ZolDesk::show_colour_table() {
  console_.print_line();
  console_.print_line("Color choices ");
  console_.print_line();
  for (int row = 1; row <= 10; ++row) {
    for (int column = 1; column <= 5; ++column) {
      // Numbers run along the rows: row 3, column 2 is (3 - 1) * 5 + 2 = 12.
      int n = (row - 1) * 5 + column;
      ColourPair pair = colours_.entry(n);
      console_.colour(pair.foreground, pair.background);
      if (column > 1) console_.move_to_column(kCellColumns[column - 1]);
      console_.print("Color " + common::print_form_int(n));
    }
    console_.print_line();
  }
}

void ZolDesk::choose_colour_number() {
  set_reference(780);
  show_colour_table();
  for (;;) {
    set_reference(800);
    console_.print_line();
    // The grid ends with the colours of entry 50, 8 on 6, still set, so the question sets its own.
    console_.colour(colour::kWhite, colour::kBlack);
    console_.print("Choose by number :");
    chosen_number_ = console_.input_int16();
    // 0 asks again; so does a number outside the table.
    if (chosen_number_ >= 1 && chosen_number_ <= ColourTable::kEntries) break;
  }
  pick_colour_pair();
}

// Needs chosen_number_ in 1 to 50, as the loop above ensures; entry throws std::out_of_range for
// other numbers.
void ZolDesk::pick_colour_pair() { highlight_pair_ = colours_.entry(chosen_number_); }

}  // namespace kelvor::desk
