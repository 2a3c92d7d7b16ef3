/*
 * Turns a shape library into image files by drawing each shape on the PC's screen and capturing a
 * fixed rectangle back. The names are read first and decide how many shapes are translated; record
 * r of the shapes takes name r - 1 of the list. One capture array holds first the loaded block and
 * then the captured picture, so each image must be written before the next shape is loaded.
 */
#include "pictures/shapconv.h"

#include "common/directory_listing.h"
#include "common/number_form.h"
#include "platform/video/graphics_block.h"

namespace kelvor::pictures {

namespace {

constexpr platform::Point kShapeCorner{50, 50};
// Both corners belong to the rectangle: columns 50 to 129 make the 80 of kImageWidth, rows 50 to
// 109 the 60 of kImageHeight. Change them together.
constexpr platform::Point kCaptureFarCorner{129, 109};
constexpr int kImageWidth = 80;
constexpr int kImageHeight = 60;

}  // namespace

Shapconv::Shapconv(platform::Pc& pc) : pc_(pc), console_(pc) {}

void Shapconv::run_shapconv() {
  show_start_screen();
  const std::string base = ask_base_name();
  read_shape_names(base);
  console_.print_line();
  platform::FileChannel& shapes =
      pc_.dos().open(kShapeChannel, base + ".SHP", platform::FileMode::Random, kShapeRecordLength);
  const ShapeBlockSize size = shape_block_size(shapes.get_record(1));
  for (size_t r = 1; r <= names_.size(); ++r) translate_shape(static_cast<int>(r), size);
  if (names_left_out_ > 0) {
    console_.locate(23, 1);
    console_.print("Shapes left out, more than 150:" + common::print_form_int(names_left_out_));
  }
  console_.locate(24, 1);
  console_.print("Press Enter:");
  console_.input_line();
}

void Shapconv::show_start_screen() {
  // The function-key line that BASIC showed on row 25 is switched off here;
  // this screen never shows one, so there is nothing to hide.
  console_.cls();
  console_.print_line("Translation of shape (SHP) files into IMG files");
  for (int i = 0; i < 3; ++i) console_.print_line();
  common::show_directory_listing(console_, pc_.dos(), "*.SHP");
  console_.print_line();
  console_.print_line();
}

std::string Shapconv::ask_base_name() {
  console_.print("Enter file to translate to IMG:");
  const std::string answer = console_.input_line();
  // Without a full stop find gives npos, and substr then keeps the whole answer.
  return answer.substr(0, answer.find('.'));
}

void Shapconv::read_shape_names(const std::string& base) {
  platform::FileChannel& directory =
      pc_.dos().open(kNameChannel, base + ".SDR", platform::FileMode::Random, kNameRecordLength);
  // Whole records only: 40 bytes count as 2, and the last 8 are ignored.
  const int64_t count = directory.length() / kNameRecordLength;
  for (int64_t r = 1; r <= count; ++r) {
    if (names_.size() == kMostShapes) {
      // Record r itself is among those left out: of 153 records, r stops at 151 and 3 remain.
      names_left_out_ = count - r + 1;
      break;
    }
    names_.push_back(shape_name(directory.get_record(r)));
  }
}

void Shapconv::translate_shape(int record, ShapeBlockSize size) {
  load_shape_block(pc_.dos().channel(kShapeChannel).get_record(record), size, capture_);
  pc_.screen().set_mode(kScreenMode);
  console_.cls();
  // On the screen just cleared, Xor leaves the shape's own pixels. The capture that follows
  // overwrites the block in capture_.
  platform::place_block(pc_.graphics(), kShapeCorner, capture_, platform::PlaceMode::Xor);
  platform::capture_block(pc_.graphics(), kShapeCorner, kCaptureFarCorner, capture_);
  const std::string file_name = shape_file_name(names_[static_cast<size_t>(record - 1)]);
  write_image(file_name);
  // The name is printed after the capture, so its text cannot get into the picture.
  console_.locate(11, 20);
  console_.print(file_name);
}

void Shapconv::write_image(const std::string& file_name) {
  platform::FileChannel& out = pc_.dos().open(kImageChannel, file_name, platform::FileMode::Output);
  const imaging::ImageHeader header{kImageCount, kImageWidth, kImageHeight};
  imaging::write_image_file(out, header, capture_, [](int) {});
  pc_.dos().close(kImageChannel);
}

}  // namespace kelvor::pictures
