#include "common/directory_listing.h"

#include "common/number_form.h"
#include "platform/failure.h"

namespace kelvor::common {

namespace {
constexpr int kCellWidth = 18;

std::string padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}
}  // namespace

std::string listing_cell(const platform::DirEntry& entry) {
  std::string base = entry.base.empty() ? entry.name : entry.base;  // "." and ".."
  std::string extension = entry.extension.empty() ? "" : "." + entry.extension;
  return padded(base, 8) + padded(extension, 4) + (entry.directory ? "<DIR> " : "      ");
}

void show_directory_listing(Console& console, platform::Dos& dos, std::string_view file_pattern, ListingEnd end) {
  platform::DirListing listing = dos.search(file_pattern);
  if (listing.entries.empty()) throw platform::Failure(platform::ErrorNumber::FileNotFound);
  console.print_line(listing.current_folder);
  for (const auto& entry : listing.entries) {
    console.print(listing_cell(entry));
    // The row is ended as soon as no further cell fits on it.
    if (console.screen().col() + kCellWidth - 1 > console.screen().cols()) console.print_line();
  }
  if (end == ListingEnd::Always || console.screen().col() > 1) console.print_line();
  console.print_line(print_form_int(static_cast<int64_t>(listing.free_bytes)) + "Bytes free");
}

}  // namespace kelvor::common
