// The directory listing that ZOLDESK's tools and SCORER show for a file
// pattern: the current folder, 18-column cells, then "Bytes free".
#pragma once
#include <string>
#include <string_view>

#include "common/console.h"
#include "platform/dos.h"

namespace kelvor::common {

// One entry as its 18-column cell.
std::string listing_cell(const platform::DirEntry& entry);

// How the row of the last cells is ended.
enum class ListingEnd {
  WhenOpen,  // only when cells stand on it
  Always,    // once more, so that a full row is followed by an empty one
};

// Writes the listing at the cursor. Throws Failure(53) when nothing matches
// (after writing nothing), and the search's own failures (64, 71, 76).
void show_directory_listing(Console& console, platform::Dos& dos, std::string_view file_pattern,
                            ListingEnd end = ListingEnd::WhenOpen);

}  // namespace kelvor::common
