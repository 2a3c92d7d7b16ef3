// A shape library as another drawing program keeps it: NAME.SDR holds one
// 16-byte record of name text a shape, NAME.SHP one 577-byte record of block
// header bytes and packed pixel rows a shape, in the same order.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kelvor::pictures {

constexpr int kNameRecordLength = 16;
constexpr int kShapeRecordLength = 577;
constexpr size_t kShapeWords = 280;  // the record's packed rows, from byte 4
constexpr size_t kMostShapes = 150;

// The shape's name of exactly 8 characters: trailing blanks dropped, blanks
// inside to "_", NUL bytes to blanks, then padded or cut.
std::string shape_name(std::string_view name_record);

// The ImageFile a shape is written to: its name without trailing blanks and ".IMG".
std::string shape_file_name(std::string_view shape_name);

// The block size every shape takes, read from the first shape record:
// byte 2 the row length in bits, byte 1 the rows.
struct ShapeBlockSize {
  int16_t row_bits = 0;
  int16_t rows = 0;
};
ShapeBlockSize shape_block_size(std::string_view first_record);

// Makes `capture` the shape's graphics block: the size in elements 0 and 1,
// the record's 280 words in elements 2 to 281; the rest stays as it was.
void load_shape_block(std::string_view shape_record, ShapeBlockSize size, std::span<int16_t> capture);

}  // namespace kelvor::pictures
