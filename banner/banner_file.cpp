#include "banner/banner_file.h"

namespace kelvor::banner {

// Raw text, not print items: a file line is never folded, however long the
// message.
void BannerFile::write_row(std::string_view row) {
  file_.put_text(row);
  file_.put_text(" ");
  file_.end_line();
}

void BannerFile::write_end() {
  file_.put_text(" ");
  file_.end_line();
}

void BannerFile::write(const BannerRows& rows) {
  for (const std::string& row : rows) write_row(row);
  write_end();
}

}  // namespace kelvor::banner
