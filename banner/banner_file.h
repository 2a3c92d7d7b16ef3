// The banner output file: per banner seven row lines, each a row of the
// banner, one blank and CR LF, then a line of one blank. Banners follow one
// another in the same file.
#pragma once
#include <string_view>

#include "banner/composition.h"
#include "platform/print_model.h"

namespace kelvor::banner {

class BannerFile {
 public:
  explicit BannerFile(platform::PrintTarget& file) : file_(file) {}

  void write_row(std::string_view row);
  void write_end();
  void write(const BannerRows& rows);

 private:
  platform::PrintTarget& file_;
};

}  // namespace kelvor::banner
