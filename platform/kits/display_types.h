// The display types of the two picture kits: the GX kernel's table (numbers
// 0 to 40, with gaps) and the PCX toolkit's (0 to 21). A type names a screen
// size and colour count on one kind of adapter, and the screen mode that
// shows it. The virtual PC's colour adapter is a VGA, which also has the
// CGA's and the EGA's modes and, unless the settings say otherwise, the
// VESA modes; a monochrome PC has a Hercules card.
#pragma once
#include <cstdint>
#include <span>

#include "platform/video/graphics_screen.h"
#include "platform/video/video_modes.h"

namespace kelvor::platform {

enum class Adapter { Cga, Ega, Vga, Hercules, Tseng, Paradise, Video7, Vesa };

struct DisplayType {
  std::int16_t number;
  const char* name;  // "VGA 640x480x16"
  int width;
  int height;
  int colours;  // 2, 4, 16 or 256
  Adapter adapter;
  const VideoMode* mode;  // the screen mode that shows it

  int bits_per_pixel() const;  // 1, 2, 4 or 8
};

// What the virtual PC's adapter offers.
struct AdapterSettings {
  bool monochrome = false;  // a Hercules card instead of the VGA
  bool vesa = true;         // the VGA has the VESA modes
};

std::span<const DisplayType> gx_display_types();
std::span<const DisplayType> pcx_display_types();
// The type of that number, or nullptr when the table has none.
const DisplayType* gx_display_type(int number);
const DisplayType* pcx_display_type(int number);

// Whether the adapter can show the type.
bool adapter_has(const AdapterSettings& adapter, const DisplayType& type);

// Whether the screen already shows the type's mode (so setting it again
// would only wipe what it shows).
bool screen_in_mode(const GraphicsScreen& screen, const DisplayType& type);

// The GX type a picture of that size and colour count is loaded for when
// the caller leaves the choice to the kit: of the adapter's types with at
// least the picture's colours, the smallest screen that holds the whole
// picture (fewer colours, then the lower number, on a tie); when none holds
// it, the largest of them (the picture is cut at the right and bottom);
// when no type has that many colours, the types with the most colours the
// adapter has, chosen the same way.
const DisplayType& choose_display_type(int width, int height, int colours, const AdapterSettings& adapter);

}  // namespace kelvor::platform
