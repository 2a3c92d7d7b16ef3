/*
 * Scales a picture's sides by a percentage and finds the corner that centres the result, each axis
 * by itself.
 */
#include "pictures/scaled_geometry.h"

#include "common/rounding.h"

namespace kelvor::pictures {

namespace {

// 640 and 321 give 159.5, which rounds to 160.
int centred(int screen, int copy) { return screen > copy ? common::to_int16((screen - copy) / 2.0) : 0; }

}  // namespace

Size scaled_size(Size picture, int scale) {
  return {common::to_int16(picture.width * static_cast<double>(scale) / 100),
          common::to_int16(picture.height * static_cast<double>(scale) / 100)};
}

Origin centred_origin(Size screen, Size copy) {
  return {centred(screen.width, copy.width), centred(screen.height, copy.height)};
}

}  // namespace kelvor::pictures
