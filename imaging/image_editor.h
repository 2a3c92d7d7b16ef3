// IMAGE, ZOLDESK's picture editor: a picture of 2 to 80 by 2 to 60 pixels
// drawn cell by cell on an enlarged grid in a CGA graphics mode, with the
// picture in actual size beside it, saved to and loaded from ImageFiles.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "imaging/image_file.h"

namespace kelvor::desk_api {
class ToolHost;
}

namespace kelvor::imaging {

class ImageEditor;

// Menu choice 1. The editor's state is kept by the desk for the whole run,
// made at the first call; failures go to the desk's error report.
void image_editor(desk_api::ToolHost& desk);

// What the editor keeps from one call to the next: the cell table, the
// background and palette numbers and the capture array.
class ImageEditor {
 public:
  static constexpr int kCells = 81;  // columns and rows 0 to 80

  ImageEditor();
  ~ImageEditor();
  ImageEditor(const ImageEditor&) = delete;
  ImageEditor& operator=(const ImageEditor&) = delete;

  // Runs the editor from its start prompt until it returns to the menu.
  void run(desk_api::ToolHost& desk);

  int16_t cell(int x, int y) const { return cells_[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
  int background() const { return background_; }
  int palette() const { return palette_; }
  const CaptureArray& capture() const { return *capture_; }

 private:
  class Session;
  friend class Session;

  std::array<std::array<int16_t, kCells>, kCells> cells_{};
  int background_ = 0;
  int palette_ = 0;
  std::unique_ptr<CaptureArray> capture_;
};

}  // namespace kelvor::imaging
