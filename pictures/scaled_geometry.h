// Where FXSHOW's scaled copy of a picture stands on the screen.
#pragma once

namespace kelvor::pictures {

struct Size {
  int width = 0;
  int height = 0;
};

// The picture's size at `scale` per cent, each side taken to the nearest
// integer (a half to the even one). A side beyond 16 bits is Failure(6).
Size scaled_size(Size picture, int scale);

// The top-left corner of the copy: centred where the screen is larger,
// else at 0 (the copy is cut at the right and bottom).
struct Origin {
  int x = 0;
  int y = 0;
};
Origin centred_origin(Size screen, Size copy);

}  // namespace kelvor::pictures
