// The 50 colour pairs the setups offer, by number.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/text_screen.h"

namespace kelvor::desk {

struct ColourPair {
  int16_t foreground = platform::colour::kWhite;
  int16_t background = platform::colour::kBlack;
  bool operator==(const ColourPair&) const = default;
};

class ColourTable {
 public:
  static constexpr int kEntries = 50;

  ColourTable();  // filled as at the program's start
  // Entry n, 1 to 50.
  ColourPair entry(int n) const { return entries_.at(static_cast<size_t>(n - 1)); }

 private:
  std::array<ColourPair, kEntries> entries_{};
};

}  // namespace kelvor::desk
