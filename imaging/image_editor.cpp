// The editor's start prompt, size prompts, editing screen, cursor and key
// loop, and the save and load of ImageFiles from it. Every failure that no
// step here takes goes to the desk's error report, named by the reference of
// the step under way.
#include "imaging/image_editor.h"

#include <optional>
#include <string>

#include "common/directory_listing.h"
#include "common/file_items.h"
#include "common/rounding.h"
#include "common/text_case.h"
#include "desk_api/tool_host.h"
#include "imaging/editor_geometry.h"
#include "platform/failure.h"
#include "platform/file_channel.h"
#include "platform/keys.h"
#include "platform/video/graphics_block.h"
#include "platform/video/turtle.h"

namespace kelvor::imaging {

namespace {

using platform::Key;

constexpr int kChannel = 4;
constexpr int kPromptRow = 24;
// One column short of the 40 that mode 1 has, so blanking the row does not reach its last column.
// The key line is exactly this long.
constexpr int kPromptWidth = 39;
constexpr int kTextMode = 0;
constexpr const char* kWarning = "mfo1a16";
constexpr const char* kFilePattern = "*.IMG";
constexpr const char* kKeyLine = "F1/2-Col (D)ir (G)et (S)ave (N)ew (E)nd";
constexpr const char* kJustAMoment = "Just a moment...";
constexpr int kCursorColour = 3, kTickColour = 1, kOutlineColour = 1, kLegendBorder = 3;

namespace ref {
constexpr int kStart = 50000;
constexpr int kStartPrompt = 50100;
constexpr int kSizes = 50190;
constexpr int kKeyLoop = 50290;
constexpr int kPaint = 50760;
constexpr int kGrid = 50830;
constexpr int kDrawCursor = 50940;
constexpr int kEraseCursor = 51030;
constexpr int kDirectory = 51160;
constexpr int kFrame = 51230;
constexpr int kRedraw = 51470;
constexpr int kEndQuestion = 51630;
constexpr int kNewQuestion = 51740;
constexpr int kSaveName = 51830;
constexpr int kCapture = 51880;
constexpr int kLoadListing = 52200;
constexpr int kLoadName = 52230;
constexpr int kLoadOpen = 52250;
constexpr int kLoadClose = 52320;
constexpr int kLoadCells = 52400;
constexpr int kKeyLine = 52530;
}  // namespace ref

int nearest(double value) { return static_cast<int>(common::round_half_even(value)); }

// What a digit key paints: its value; every other character paints 0.
int key_colour(uint8_t ch) { return ch >= '0' && ch <= '9' ? ch - '0' : 0; }

}  // namespace

// One visit to the editor. The cells, the capture array and the colours live in the ImageEditor
// and outlast the visit; mode, size, cursor and geometry belong to the Session and start afresh.
// Control is a small state machine: each step returns the next one, until Menu ends the visit.
class ImageEditor::Session {
 public:
  // Each reference is taken from the one before it, so console_, pc_ and screen_ must stay
  // declared in this order.
  Session(ImageEditor& state, desk_api::ToolHost& desk)
      : state_(state), desk_(desk), console_(desk.console()), pc_(console_.pc()), screen_(pc_.graphics()) {}

  void run() {
    desk_.set_reference(ref::kStart);
    mode_ = 1;
    // Channel 4 serves both saving and loading, so it is closed before the visit starts.
    pc_.dos().close(kChannel);
    Next next = Next::StartPrompt;
    while (next != Next::Menu) next = step(next);
  }

 private:
  // BeginEditing writes the key line and puts the cursor in the top left cell; KeyLoop goes on
  // with the cursor where it was.
  enum class Next { StartPrompt, Sizes, BeginEditing, KeyLoop, Menu };

  Next step(Next next) {
    switch (next) {
      case Next::StartPrompt: return ask_new_old_end();
      case Next::Sizes: return ask_image_size();
      case Next::BeginEditing: return begin_image_editing();
      case Next::KeyLoop: return image_edit_loop();
      case Next::Menu: break;
    }
    return Next::Menu;
  }

  // ---- Start prompt and sizes ----

  Next ask_new_old_end() {
    desk_.set_reference(ref::kStartPrompt);
    // The mode is that of the last picture in this visit, or 1 at the start, since an empty file
    // name in the load step leads back here.
    console_.screen().set_mode(mode_);
    console_.locate(15, 1);
    console_.print("Specify (N)ew image, (O)ld or (E)nd:");
    for (;;) {
      // The whole line must be the one letter, in either case. Another answer is read again
      // without repeating the question.
      const std::string answer = common::upper(console_.input_line());
      if (answer == "O") return list_and_load();
      if (answer == "E") {
        pc_.dos().close(kChannel);
        console_.screen().set_mode(kTextMode);
        return Next::Menu;
      }
      if (answer == "N") return Next::Sizes;
    }
  }

  double ask_size(const char* question, double highest) {
    for (;;) {
      console_.print_line();
      console_.print_line();
      console_.print(question);
      const common::ItemKind kinds[] = {common::ItemKind::Single};
      const double value = console_.input_items(kinds)[0].number;
      // A value outside the range, or one that is no number, asks the question again.
      if (value >= 2 && value <= highest) return value;
    }
  }

  Next ask_image_size() {
    desk_.set_reference(ref::kSizes);
    width_ = ask_size("Specify width of image (2 to 80) ", 80);
    height_ = ask_size("Specify height of image (2 to 60) ", 60);
    // The mode depends on both sizes, and the geometry on the mode and both sizes. The frame is
    // drawn from the geometry, so these steps must keep their order.
    mode_ = image_mode(width_, height_);
    clear_cell_table();
    geometry_.emplace(mode_, width_, height_);
    draw_image_frame();
    return Next::BeginEditing;
  }

  // ---- The editing screen ----

  void draw_image_frame() {
    desk_.set_reference(ref::kFrame);
    console_.screen().set_mode(mode_);
    draw_grid_outline();
    const int tc = geometry_->table().legend_column, hf = geometry_->table().horizontal_factor;
    for (int colour = 0; colour < 4; ++colour) {
      // The labels stand on text rows 11, 13, 15 and 17. A text row is 8 pixels high, so row 11
      // covers pixel rows 80 to 87, beside the first legend box.
      console_.locate(11 + 2 * colour, tc);
      console_.print(std::string(1, static_cast<char>('0' + colour)));
    }
    // Each colour's box beside its label, filled with it (0 stays empty).
    struct Rows {
      int top, bottom;
    };
    constexpr Rows kLegendBoxes[] = {{79, 87}, {95, 104}, {111, 119}, {127, 135}};
    for (int colour = 0; colour < 4; ++colour) {
      const Rows rows = kLegendBoxes[colour];
      // The border must be complete before the fill, which spreads from just inside the corner
      // until it meets the border colour. In mode 2 the x values double, so the box runs from 514
      // to 558.
      screen_.box({257 * hf, rows.top}, {279 * hf, rows.bottom}, kLegendBorder, false);
      if (colour > 0) screen_.flood_fill({258 * hf, rows.top + 1}, colour, kLegendBorder);
    }
    const char arrows[][6] = {"U", "\x18", "L\x1B \x1AR", "\x19", "D"};
    for (int i = 0; i < 5; ++i) {
      // The middle row holds five characters and starts two columns further left, which puts its
      // centre in the same column as the single characters above and below.
      console_.locate(19 + i, tc - (i == 2 ? 5 : 3));
      console_.print(arrows[i]);
    }
  }

  void draw_grid_outline() {
    desk_.set_reference(ref::kGrid);
    const Box box = geometry_->outline();
    screen_.box(box.a, box.b, kOutlineColour, false);
  }

  void clear_prompt_row() {
    // The cursor goes back to column 1 after blanking, so the next text starts there.
    console_.locate(kPromptRow, 1);
    console_.print(std::string(kPromptWidth, ' '));
    console_.locate(kPromptRow, 1);
  }

  void show_image_key_line() {
    desk_.set_reference(ref::kKeyLine);
    clear_prompt_row();
    console_.print(kKeyLine);
    console_.locate(kPromptRow, 1);
  }

  void write_at_prompt_row(const char* text) {
    // Nothing is blanked here: a shorter text leaves the end of a longer one standing, so callers
    // that need a clean row call clear_prompt_row first.
    console_.locate(kPromptRow, 1);
    console_.print(text);
  }

  void fill(const Box& box, int colour) { screen_.box(box.a, box.b, colour, true); }

  void redraw_cells() {
    // Rebuilds the whole picture, grid and preview, from the cell table. The frame comes first
    // because it sets the screen mode; it also sets references of its own, so the one for this
    // step follows it.
    draw_image_frame();
    desk_.set_reference(ref::kRedraw);
    write_at_prompt_row(kJustAMoment);
    // Cells are numbered from 0: a height of 10 gives rows 0 to 9.
    for (int row = 0; row <= nearest(height_ - 1); ++row) {
      for (int col = 0; col <= nearest(width_ - 1); ++col) {
        const int colour = state_.cell(col, row);
        fill(geometry_->redraw_box(col, row), colour);
        const Point p = geometry_->preview_pixel(col, row);
        screen_.pset(p.x, p.y, colour);
      }
    }
  }

  void clear_cell_table() { state_.cells_ = {}; }

  // ---- The cursor ----

  void draw_plus(Point centre, int colour) {
    // From the centre the turtle goes one up, two down, one up, one right and two left. That
    // colours the centre and its four neighbours, and leaves the diagonal pixels untouched.
    platform::draw_turtle(screen_, "C" + std::to_string(colour) + "U1D2U1R1L2", centre);
  }

  void draw_image_cursor() {
    desk_.set_reference(ref::kDrawCursor);
    const Point c = geometry_->cell_centre(x_, y_);
    // The centre pixel is read before drawing. On a cell of colour 3 the plus would not show, so
    // it is drawn in 0 there.
    draw_plus(c, screen_.point(c.x, c.y) == kCursorColour ? 0 : kCursorColour);
    draw_ticks(c, kTickColour);
  }

  void erase_image_cursor() {
    desk_.set_reference(ref::kEraseCursor);
    const Point c = geometry_->cell_centre(x_, y_);
    // The pixel diagonally below the centre belongs to the cell's fill but not to the plus, so it
    // still has the cell's colour. Drawing the plus in that colour removes it without looking in
    // the cell table, and a second erase changes nothing.
    draw_plus(c, screen_.point(c.x + 1, c.y + 1));
    draw_ticks(c, 0);
  }

  void draw_ticks(Point centre, int colour) {
    // Two single pixels outside the outline, one above the grid in the cursor's column and one to
    // its right in the cursor's row.
    screen_.pset(centre.x, geometry_->y1() - 4, colour);
    screen_.pset(geometry_->x2() + 3, centre.y, colour);
  }

  // ---- The key loop ----

  Next begin_image_editing() {
    // New, loaded and relisted pictures all pass through here.
    show_image_key_line();
    x_ = 0;
    y_ = 0;
    return image_edit_loop();
  }

  Key poll_key() {
    // Asks again and again until a key is there, so the caller always gets one.
    for (;;)
      if (const std::optional<Key> key = console_.inkey()) return *key;
  }

  Next image_edit_loop() {
    for (;;) {
      desk_.set_reference(ref::kKeyLoop);
      // Reached on entry and after a save, when the cursor has been erased and must come back at
      // the same cell.
      draw_image_cursor();
      if (const std::optional<Next> next = handle_keys()) return *next;
    }
  }

  // Handles keys until one leaves the loop, or needs the cursor drawn again
  // (nullopt). Extended keys and painting draw the cursor themselves.
  std::optional<Next> handle_keys() {
    for (;;) {
      desk_.set_reference(ref::kKeyLoop);
      const Key key = poll_key();
      if (key.extended()) {
        extended_key(key.scan);
        continue;
      }
      // Commands ask questions or rebuild the screen, so the cursor goes first. Extended keys skip
      // this, because move_to erases for itself.
      erase_image_cursor();
      switch (common::upper(static_cast<char>(key.ch))) {
        case 'N': return confirm_replace_image();
        case 'E':
        case platform::control::kEsc: return confirm_end_image();
        case 'D': return list_image_directory();
        case 'S':
          // After a save the picture is still on the screen and the loop just draws the cursor
          // again. An empty name has redrawn the screen, so editing begins again from the top left
          // cell.
          if (save_image()) return std::nullopt;
          return Next::BeginEditing;
        case 'G': return list_and_load();
        // A plain key that is no command paints: a digit its value, a space or another character
        // 0.
        default: paint_cell(key_colour(key.ch)); break;
      }
    }
  }

  void move_to(int x, int y) {
    // The erase works from x_ and y_, so it must come before they change; otherwise the old cursor
    // would stay on the screen.
    erase_image_cursor();
    x_ = x;
    y_ = y;
    draw_image_cursor();
  }

  void extended_key(uint8_t scan) {
    namespace s = platform::scan;
    // The arrows stop at the edges and do not wrap. Home changes both coordinates, End the column
    // alone, PgUp and PgDn the row alone.
    switch (scan) {
      case s::kUp:
        if (y_ > 0) move_to(x_, y_ - 1);
        break;
      case s::kDown:
        if (y_ < height_ - 1) move_to(x_, y_ + 1);
        break;
      case s::kLeft:
        if (x_ > 0) move_to(x_ - 1, y_);
        break;
      case s::kRight:
        if (x_ < width_ - 1) move_to(x_ + 1, y_);
        break;
      case s::kHome: move_to(0, 0); break;
      case s::kEnd: move_to(nearest(width_ - 1), y_); break;
      case s::kPgUp: move_to(x_, 0); break;
      case s::kPgDn: move_to(x_, nearest(height_ - 1)); break;
      case s::kF1: next_background_colour(); break;
      // F2 has the scan code just after F1.
      case s::kF1 + 1: next_palette(); break;
      default: break;
    }
  }

  void next_background_colour() {
    // Background 15 is followed by 0; the palette below switches between 0 and 1 in the same way.
    state_.background_ = (state_.background_ + 1) % 16;
    apply_colours();
  }

  void next_palette() {
    state_.palette_ = (state_.palette_ + 1) % 2;
    apply_colours();
  }

  void apply_colours() {
    // In mode 2 the two numbers still advance and are kept, but the screen does not change.
    if (mode_ != 1) return;
    screen_.set_background(state_.background_);
    screen_.set_cga_palette(state_.palette_);
  }

  void paint_cell(int colour) {
    desk_.set_reference(ref::kPaint);
    // The table is indexed by column first, then row. The value is stored here as well as drawn,
    // because redraw_cells works from the table alone.
    state_.cells_[static_cast<size_t>(x_)][static_cast<size_t>(y_)] = static_cast<int16_t>(colour);
    erase_image_cursor();
    fill(geometry_->paint_box(x_, y_), colour);
    const Point p = geometry_->preview_pixel(x_, y_);
    screen_.pset(p.x, p.y, colour);
    // The cursor is drawn after the fill, since it picks its colour from the centre pixel and the
    // fill would cover it.
    draw_image_cursor();
  }

  // ---- Questions and the listing ----

  // The warning, the question on the prompt row and its answer: true only
  // for exactly "Y" or "y".
  bool confirmed(const char* question) {
    // The row is blanked before the question is written, as the key line is longer. Enter alone
    // counts as no.
    clear_prompt_row();
    pc_.speaker().play(kWarning);
    write_at_prompt_row(question);
    const std::string answer = console_.input_line();
    return answer == "Y" || answer == "y";
  }

  void redraw_with_key_line() {
    // The answer was typed on the editing screen, so all of it is rebuilt from the cell table. The
    // callers go on to KeyLoop, which keeps the cursor's place.
    console_.cls();
    redraw_cells();
    show_image_key_line();
  }

  Next confirm_end_image() {
    desk_.set_reference(ref::kEndQuestion);
    if (!confirmed("End Image (y/N)")) {
      redraw_with_key_line();
      return Next::KeyLoop;
    }
    console_.screen().set_mode(kTextMode);
    pc_.dos().close(kChannel);
    return Next::Menu;
  }

  Next confirm_replace_image() {
    desk_.set_reference(ref::kNewQuestion);
    if (!confirmed("Replace current IMAGE (y/N)")) {
      redraw_with_key_line();
      return Next::KeyLoop;
    }
    // The old picture is gone from here on; the next step asks for a new size and may change the
    // mode.
    clear_cell_table();
    console_.cls();
    return Next::Sizes;
  }

  // The listing of "*.IMG"; when it fails, an empty line and `no_files`.
  bool show_listing(const char* no_files) {
    console_.cls();
    // A failed listing ends here with the caller's text and does not reach the desk's error
    // report.
    try {
      common::show_directory_listing(console_, pc_.dos(), kFilePattern);
      return true;
    } catch (const platform::Failure&) {
      console_.print_line();
      console_.print(no_files);
      return false;
    }
  }

  Next list_image_directory() {
    desk_.set_reference(ref::kDirectory);
    show_listing("NO IMAGE FILES ");
    write_at_prompt_row("PRESS ENTER");
    console_.input_line();
    // The listing wiped the editing screen. The picture is rebuilt here, while the key line and
    // the cursor come back in BeginEditing.
    redraw_cells();
    return Next::BeginEditing;
  }

  // ---- Save and load ----

  std::string ask_file_name() {
    clear_prompt_row();
    console_.print("NAME OF IMAGE");
    return console_.input_text();
  }

  StepReference step_reference() {
    // Lets the reading and writing functions name their own steps without knowing the desk. The
    // function holds this Session, so it must not outlive it.
    return [this](int reference) { desk_.set_reference(reference); };
  }

  // False for an empty name, after which editing begins again.
  bool save_image() {
    desk_.set_reference(ref::kSaveName);
    const std::string typed = ask_file_name();
    if (typed.empty()) {
      // The prompt has covered the key line, so the screen is rebuilt before editing begins again.
      redraw_cells();
      return false;
    }
    const Point corner = geometry_->preview_corner();
    const ImageHeader header{image_count(mode_, width_, height_, corner.y), width_, height_};
    desk_.set_reference(ref::kCapture);
    // What is saved is the preview on the screen, not the cell table, so the two must agree. Both
    // corners belong to the block, hence the - 1: a width of 20 from x 271 ends at 290.
    platform::capture_block(screen_, corner, {nearest(corner.x + width_ - 1), nearest(corner.y + height_ - 1)},
                            *state_.capture_);
    desk_.set_reference(image_ref::kCreate);
    // The file is opened after the capture, so a failure while capturing leaves no new file
    // behind.
    platform::FileChannel& out = pc_.dos().open(kChannel, image_file_name(typed), platform::FileMode::Output);
    write_image_file(out, header, *state_.capture_, step_reference());
    desk_.set_reference(image_ref::kClose);
    pc_.dos().close(kChannel);
    show_image_key_line();
    // The array is shared with loading, so it is emptied once the file is written.
    clear_capture_array(*state_.capture_);
    return true;
  }

  Next list_and_load() {
    for (;;) {
      desk_.set_reference(ref::kLoadListing);
      if (show_listing("NO IMAGE FILES FOUND")) {
        console_.print_line();
        console_.print_line();
        console_.print_line();
      }
      desk_.set_reference(ref::kLoadName);
      const std::string typed = ask_file_name();
      // An empty name leads to the start prompt, also when G was pressed while editing.
      if (typed.empty()) return Next::StartPrompt;
      desk_.set_reference(ref::kLoadOpen);
      try {
        // Only a failure to open is taken here: it beeps and shows the listing again. A failure
        // while reading the file comes later, in load_image, and goes to the desk.
        pc_.dos().open(kChannel, image_file_name(typed), platform::FileMode::Input);
      } catch (const platform::Failure&) {
        pc_.speaker().beep();
        continue;
      }
      load_image();
      return Next::BeginEditing;
    }
  }

  void load_image() {
    common::ChannelByteSource in(pc_.dos().channel(kChannel));
    const ImageHeader header = read_image_file(in, *state_.capture_, step_reference());
    // The sizes come from the file's header, and the mode and the geometry follow from them, as
    // for a new picture.
    width_ = header.width;
    height_ = header.height;
    mode_ = image_mode(width_, height_);
    desk_.set_reference(ref::kLoadClose);
    pc_.dos().close(kChannel);
    geometry_.emplace(mode_, width_, height_);
    // The frame sets the screen mode, so it must be drawn before the block is placed.
    draw_image_frame();
    desk_.set_reference(image_ref::kPlaceBlock);
    platform::place_block(screen_, geometry_->preview_corner(), *state_.capture_, platform::PlaceMode::Replace);
    clear_capture_array(*state_.capture_);
    clear_cell_table();
    desk_.set_reference(ref::kLoadCells);
    write_at_prompt_row(kJustAMoment);
    for (int row = 0; row <= nearest(height_ - 1); ++row) {
      for (int col = 0; col <= nearest(width_ - 1); ++col) {
        const Point p = geometry_->preview_pixel(col, row);
        // The cells are read back from the preview pixels just placed: each pixel is one cell, and
        // its colour goes into the table and into the enlarged grid. The block must therefore be
        // on the screen before this loop.
        const int colour = screen_.point(p.x, p.y);
        state_.cells_[static_cast<size_t>(col)][static_cast<size_t>(row)] = static_cast<int16_t>(colour);
        fill(geometry_->redraw_box(col, row), colour);
      }
    }
  }

  ImageEditor& state_;
  desk_api::ToolHost& desk_;
  common::Console& console_;
  platform::Pc& pc_;
  platform::GraphicsScreen& screen_;
  int mode_ = 1;
  float width_ = 0, height_ = 0;
  // The cursor's cell, counted from 0 at the top left.
  int x_ = 0, y_ = 0;
  // Empty until a size is known. Drawing uses it unchecked, so both the size prompts and the load
  // fill it before they draw the frame.
  std::optional<EditorGeometry> geometry_;
};

ImageEditor::ImageEditor() : capture_(std::make_unique<CaptureArray>()) {}
ImageEditor::~ImageEditor() = default;

void ImageEditor::run(desk_api::ToolHost& desk) { Session(*this, desk).run(); }

void image_editor(desk_api::ToolHost& desk) {
  std::shared_ptr<ImageEditor>& editor = desk.image_editor_globals();
  // Made on the first call and kept by the desk, so a later call finds the same cells and colours.
  // The local name is a reference, so the assignment fills the desk's own pointer.
  if (!editor) editor = std::make_shared<ImageEditor>();
  editor->run(desk);
}

}  // namespace kelvor::imaging
