// SHAPCONV: turns each shape of a shape library (NAME.SDR and NAME.SHP) into
// an ImageFile of 80 x 60 pixels in the two-colour 640 x 200 mode, named
// after the shape.
#pragma once
#include <string>
#include <vector>

#include "common/console.h"
#include "imaging/image_file.h"
#include "pictures/shape_library.h"
#include "platform/pc.h"

namespace kelvor::pictures {

class Shapconv {
 public:
  static constexpr int kShapeChannel = 1;
  static constexpr int kNameChannel = 2;
  static constexpr int kImageChannel = 4;
  static constexpr int kScreenMode = 2;
  static constexpr int kImageCount = 1404;  // what the image editor writes for 80 x 60 in mode 2

  explicit Shapconv(platform::Pc& pc);

  // The listing, the question, every shape, "Press Enter:"; then it returns.
  void run_shapconv();

 private:
  void show_start_screen();
  // The base name of the typed answer: the text before its first full stop.
  std::string ask_base_name();
  void read_shape_names(const std::string& base);
  void translate_shape(int record, ShapeBlockSize size);
  void write_image(const std::string& file_name);

  platform::Pc& pc_;
  common::Console console_;
  std::vector<std::string> names_;
  int64_t names_left_out_ = 0;
  imaging::CaptureArray capture_{};
};

}  // namespace kelvor::pictures
