/*
 * Decodes the fixed records of a shape library into names, a block size and graphics words; bytes
 * missing from a short shape record read as 0.
 */
#include "pictures/shape_library.h"

#include <algorithm>

namespace kelvor::pictures {

namespace {

uint8_t byte_at(std::string_view record, size_t i) { return i < record.size() ? static_cast<uint8_t>(record[i]) : 0; }

}  // namespace

std::string shape_name(std::string_view name_record) {
  std::string name(name_record);
  name.erase(name.find_last_not_of(' ') + 1);
  // Blanks must go before the NULs: the other way round, blanks made from NULs would become
  // underscores too.
  std::ranges::replace(name, ' ', '_');
  std::ranges::replace(name, '\0', ' ');
  name.resize(8, ' ');
  return name;
}

std::string shape_file_name(std::string_view shape_name) {
  std::string name(shape_name);
  name.erase(name.find_last_not_of(' ') + 1);
  return name + ".IMG";
}

ShapeBlockSize shape_block_size(std::string_view first_record) {
  return {static_cast<int16_t>(byte_at(first_record, 2)), static_cast<int16_t>(byte_at(first_record, 1))};
}

void load_shape_block(std::string_view shape_record, ShapeBlockSize size, std::span<int16_t> capture) {
  capture[0] = size.row_bits;
  capture[1] = size.rows;
  for (size_t w = 0; w < kShapeWords; ++w) {
    // Low byte first: 0x34 then 0x12 gives 0x1234. The last word takes bytes 562 and 563.
    const unsigned word = byte_at(shape_record, 4 + 2 * w) | byte_at(shape_record, 5 + 2 * w) << 8;
    capture[2 + w] = static_cast<int16_t>(static_cast<uint16_t>(word));
  }
}

}  // namespace kelvor::pictures
