// ImageFile: a picture as text lines, each ending CR LF, one value a line in
// write form: the count of block integers, the width and height as entered
// (single-precision, a fraction stays), then the count integers of the
// capture array, which begin with the picture's graphics block.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/field_items.h"
#include "platform/print_model.h"

namespace kelvor::imaging {

// The capture array: one for the whole run of the program that holds it.
constexpr size_t kCaptureElements = 8143;
using CaptureArray = std::array<int16_t, kCaptureElements>;

// After each save and load the block's first 500 elements are set to 0
// (element 0, the row length, is left).
void clear_capture_array(std::span<int16_t> capture);

// The typed name with ".IMG" added when it holds no full stop.
std::string image_file_name(std::string_view typed);

// Mode 2 (640 x 200, two colours) when the picture is wider than 40 or
// higher than 30 pixels, otherwise mode 1 (320 x 200, four colours).
int image_mode(double width, double height);

// The count a save writes: 152 in mode 1 (the largest mode-1 block), in mode
// 2 one that grows with the picture and the preview's top row `y0`.
int16_t image_count(int mode, double width, double height, int y0);

struct ImageHeader {
  int16_t count = 0;
  float width = 0;
  float height = 0;
};

// The reference of the step under way, for the error report of the caller.
using StepReference = std::function<void(int)>;

// What the steps are called in the error report.
namespace image_ref {
constexpr int kCreate = 51910;
constexpr int kWriteCount = 52030;
constexpr int kWriteSize = 52040;
constexpr int kWriteElement = 52060;
constexpr int kClose = 52080;
constexpr int kReadHeader = 52270;
constexpr int kReadElement = 52290;
constexpr int kHeaderRange = 52300;
constexpr int kPlaceBlock = 52350;
}  // namespace image_ref

// Writes the header and elements 0 to count - 1 of the capture array; a
// count beyond the array is Failure(9) before anything is written.
void write_image_file(platform::PrintTarget& out, const ImageHeader& header, std::span<const int16_t> capture,
                      const StepReference& step);

// Reads the header (three items, on one line or three) and count elements
// into the capture array from element 0. Failures: 62 when the file ends
// early, 6 for a number beyond 16 bits or single precision, 9 for a count
// above the array's size or a width outside 2..80 or height outside 2..60
// (the editor's cell table), before any element is read.
ImageHeader read_image_file(common::ByteSource& in, std::span<int16_t> capture, const StepReference& step);

}  // namespace kelvor::imaging
