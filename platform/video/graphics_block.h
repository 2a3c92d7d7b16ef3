// Graphics blocks: a rectangle of pixels packed into 16-bit elements. Element
// 0 is the row length in bits (pixels x bits per pixel), element 1 the number
// of rows; then the rows, top first, each padded to whole bytes, the leftmost
// pixel in the most significant bits (the CGA's video-memory order). Byte k
// of the rows is the low byte of element 2 + k / 2 when k is even, its high
// byte when k is odd.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/video/graphics_screen.h"

namespace kelvor::platform {

enum class PlaceMode { Replace, Xor };

// Bits a pixel takes in a block of the mode: 1 with 2 colours, 2 with 4
// (mode 1), 4 with 16 and 8 with 256.
int block_bits_per_pixel(const VideoMode& mode);

// Elements a block of `width` x `height` pixels takes in the mode.
size_t block_elements(const VideoMode& mode, int width, int height);

// Captures the rectangle between two corners (in either order) into `out`
// from its element 0. A corner outside the screen, or a block that needs
// more elements than `out` has, is Failure(5) and changes nothing.
void capture_block(const GraphicsScreen& screen, Point a, Point b, std::span<int16_t> out);

// Puts the block that `block` holds from element 0 with its top-left pixel
// at `at`, replacing the screen's pixels or combining them by exclusive or.
// A block that does not fit on the screen there, that holds no pixel, or
// whose rows run past the end of `block`, is Failure(5) and draws nothing.
void place_block(GraphicsScreen& screen, Point at, std::span<const int16_t> block, PlaceMode mode);

}  // namespace kelvor::platform
