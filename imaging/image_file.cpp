/*
 * Names, sizes, writes and reads the editor's picture files, and clears the start of its capture
 * array. The header's count ties the two directions together: writing puts out that many elements
 * after the width and height, and reading takes that many back from element 0. Both report each
 * stage through the step callback before doing its work, so a failure is reported under the stage
 * that raised it.
 */
#include "imaging/image_file.h"

#include <algorithm>
#include <cmath>

#include "common/number_form.h"
#include "common/rounding.h"
#include "platform/failure.h"

namespace kelvor::imaging {

namespace {

using platform::ErrorNumber;
using platform::Failure;

constexpr size_t kClearedElements = 500;
constexpr int16_t kModeOneCount = 152;  // 2 + 40 x 30 x 2 bits / 16
constexpr double kMinSize = 2, kMaxWidth = 80, kMaxHeight = 60;

void write_line(platform::PrintTarget& out, const std::string& item) {
  out.put_text(item);
  out.end_line();
}

bool within(double value, double low, double high) { return value >= low && value <= high; }

}  // namespace

void clear_capture_array(std::span<int16_t> capture) {
  // The extra 1 makes up for starting at index 1: elements 1 to 500 are cleared, fewer when the
  // span is shorter.
  const size_t end = std::min(capture.size(), kClearedElements + 1);
  for (size_t i = 1; i < end; ++i) capture[i] = 0;
}

std::string image_file_name(std::string_view typed) {
  std::string name(typed);
  if (name.find('.') == std::string::npos) name += ".IMG";
  return name;
}

int image_mode(double width, double height) { return width > 40 || height > 30 ? 2 : 1; }

int16_t image_count(int mode, double width, double height, int y0) {
  if (mode == 1) return kModeOneCount;
  // With width 80, height 60 and y0 10, floor(166 / 8) is 20, times 69 is 1380, plus 4 gives 1384.
  return common::to_int16(std::floor((2 * width + 6) / 8) * (y0 + height - 1) + 4);
}

void write_image_file(platform::PrintTarget& out, const ImageHeader& header, std::span<const int16_t> capture,
                      const StepReference& step) {
  if (header.count > static_cast<int>(capture.size())) throw Failure(ErrorNumber::SubscriptOutOfRange);
  step(image_ref::kWriteCount);
  write_line(out, common::write_form_int(header.count));
  step(image_ref::kWriteSize);
  write_line(out, common::write_form_single(header.width));
  write_line(out, common::write_form_single(header.height));
  step(image_ref::kWriteElement);
  for (int i = 0; i < header.count; ++i) write_line(out, common::write_form_int(capture[static_cast<size_t>(i)]));
}

ImageHeader read_image_file(common::ByteSource& in, std::span<int16_t> capture, const StepReference& step) {
  using common::ItemKind;
  step(image_ref::kReadHeader);
  ImageHeader header;
  header.count = static_cast<int16_t>(common::read_file_item(in, ItemKind::Int16).number);
  header.width = static_cast<float>(common::read_file_item(in, ItemKind::Single).number);
  header.height = static_cast<float>(common::read_file_item(in, ItemKind::Single).number);
  // The range has a step of its own, so a bad header is told apart from one that could not be
  // read.
  step(image_ref::kHeaderRange);
  if (header.count > static_cast<int>(capture.size()) || !within(header.width, kMinSize, kMaxWidth) ||
      !within(header.height, kMinSize, kMaxHeight))
    throw Failure(ErrorNumber::SubscriptOutOfRange);
  step(image_ref::kReadElement);
  // A failure part way leaves the elements read so far in the array, over what it held before.
  for (int i = 0; i < header.count; ++i)
    capture[static_cast<size_t>(i)] = static_cast<int16_t>(common::read_file_item(in, ItemKind::Int16).number);
  return header;
}

}  // namespace kelvor::imaging
