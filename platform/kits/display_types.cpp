/*
 * Builds the display type tables of both kits and answers questions about them: which type has a
 * number, whether an adapter can show it, and which type suits a picture. Both tables start from
 * the same shared entries and add their own, and each is built once, on first use. Entries point
 * at mode records, and the functions hand out pointers, references and spans into the tables,
 * which hold for the program's run because neither table changes once built.
 */
#include "platform/kits/display_types.h"

#include <algorithm>
#include <vector>

namespace kelvor::platform {

namespace {

// Passes the reference on without a copy, because the tables keep its address: the mode must live
// as long as they do.
const VideoMode& suite_mode(int number) { return video_mode(number, false); }

// Modes the suite's own screens do not number (-1), by the BIOS mode
// number their card's BIOS takes for them; Hercules graphics has none.
constexpr VideoMode other_card_mode(int bios_mode, int width, int height, int colours, int text_cols, int text_rows,
                                    int glyph_height, bool on_vga, bool on_mono) {
  // The empty braces give any member not set below its default or zero, so no field is left
  // indeterminate.
  VideoMode m{};
  m.number = -1;
  m.bios_mode = bios_mode;
  m.width = width;
  m.height = height;
  m.colours = colours;
  m.text_cols = text_cols;
  m.text_rows = text_rows;
  m.glyph_height = glyph_height;
  m.on_vga = on_vga;
  m.on_mono = on_mono;
  return m;
}
// BIOS mode, width, height, colours, text columns and rows, glyph height, VGA, mono
constexpr VideoMode kHercules = other_card_mode(-1, 720, 348, 2, 90, 24, 14, false, true);
// Columns are the width over 8, rows the height over the glyph height, both rounded down: 800 / 8
// = 100, and 600 / 16 = 37 with 8 pixel lines left over.
constexpr VideoMode kTseng800x600x16 = other_card_mode(0x29, 800, 600, 16, 100, 37, 16, false, false);
constexpr VideoMode kTseng640x350x256 = other_card_mode(0x2D, 640, 350, 256, 80, 25, 14, false, false);
constexpr VideoMode kTseng640x480x256 = other_card_mode(0x2E, 640, 480, 256, 80, 30, 16, false, false);
constexpr VideoMode kTseng800x600x256 = other_card_mode(0x30, 800, 600, 256, 100, 37, 16, false, false);
constexpr VideoMode kParadise800x600x16 = other_card_mode(0x58, 800, 600, 16, 100, 37, 16, false, false);
constexpr VideoMode kParadise800x600x2 = other_card_mode(0x59, 800, 600, 2, 100, 37, 16, false, false);
constexpr VideoMode kParadise640x400x256 = other_card_mode(0x5E, 640, 400, 256, 80, 25, 16, false, false);
constexpr VideoMode kParadise640x480x256 = other_card_mode(0x5F, 640, 480, 256, 80, 30, 16, false, false);
constexpr VideoMode kVideo7800x600x16 = other_card_mode(0x62, 800, 600, 16, 100, 37, 16, false, false);
constexpr VideoMode kVideo7640x400x256 = other_card_mode(0x66, 640, 400, 256, 80, 25, 16, false, false);
constexpr VideoMode kVideo7640x480x256 = other_card_mode(0x67, 640, 480, 256, 80, 30, 16, false, false);
constexpr VideoMode kVideo7800x600x256 = other_card_mode(0x69, 800, 600, 256, 100, 37, 16, false, false);
constexpr VideoMode kVesa640x400x256 = other_card_mode(0x100, 640, 400, 256, 80, 25, 16, true, false);
constexpr VideoMode kVesa640x480x256 = other_card_mode(0x101, 640, 480, 256, 80, 30, 16, true, false);
constexpr VideoMode kVesa800x600x16 = other_card_mode(0x102, 800, 600, 16, 100, 37, 16, true, false);
constexpr VideoMode kVesa800x600x256 = other_card_mode(0x103, 800, 600, 256, 100, 37, 16, true, false);
constexpr VideoMode kVesa1024x768x256 = other_card_mode(0x105, 1024, 768, 256, 128, 48, 16, true, false);

// The types both kits have under the same numbers.
std::vector<DisplayType> common_types() {
  // Returned by value, so each table extends a vector of its own; the mode pointers in both still
  // lead to the same records.
  return {
      {0, "CGA 320x200x4", 320, 200, 4, Adapter::Cga, &suite_mode(1)},
      {1, "CGA 640x200x2", 640, 200, 2, Adapter::Cga, &suite_mode(2)},
      {2, "EGA 320x200x16", 320, 200, 16, Adapter::Ega, &suite_mode(7)},
      {3, "EGA 640x200x16", 640, 200, 16, Adapter::Ega, &suite_mode(8)},
      // BIOS mode 0Fh, whose four colours are black, video, blinking and
      // intense: a two-colour picture uses the first two.
      {4, "EGA 640x350x2", 640, 350, 2, Adapter::Ega, &suite_mode(10)},
      {5, "EGA 640x350x16", 640, 350, 16, Adapter::Ega, &suite_mode(9)},
      {6, "VGA 640x480x2", 640, 480, 2, Adapter::Vga, &suite_mode(11)},
      {7, "VGA 640x480x16", 640, 480, 16, Adapter::Vga, &suite_mode(12)},
      {8, "VGA 320x200x256", 320, 200, 256, Adapter::Vga, &suite_mode(13)},
      {9, "Hercules 720x348x2", 720, 348, 2, Adapter::Hercules, &kHercules},
  };
}

const std::vector<DisplayType>& gx_table() {
  // A local static runs this lambda on the first call only, and later calls return the same
  // vector. Nothing may add to it afterwards, since growth would move the entries callers point
  // to.
  static const std::vector<DisplayType> table = [] {
    std::vector<DisplayType> t = common_types();
    // A number must be unique within its table, as a lookup stops at the first match. It may be in
    // one table alone: 12 is found in the PCX table but gives nullptr here.
    t.insert(t.end(), {
                          {11, "Tseng 640x350x256", 640, 350, 256, Adapter::Tseng, &kTseng640x350x256},
                          {15, "Paradise 800x600x2", 800, 600, 2, Adapter::Paradise, &kParadise800x600x2},
                          {36, "VESA 640x400x256", 640, 400, 256, Adapter::Vesa, &kVesa640x400x256},
                          {37, "VESA 640x480x256", 640, 480, 256, Adapter::Vesa, &kVesa640x480x256},
                          {38, "VESA 800x600x16", 800, 600, 16, Adapter::Vesa, &kVesa800x600x16},
                          {39, "VESA 800x600x256", 800, 600, 256, Adapter::Vesa, &kVesa800x600x256},
                          {40, "VESA 1024x768x256", 1024, 768, 256, Adapter::Vesa, &kVesa1024x768x256},
                      });
    return t;
  }();
  return table;
}

const std::vector<DisplayType>& pcx_table() {
  static const std::vector<DisplayType> table = [] {
    std::vector<DisplayType> t = common_types();
    // Numbers 11 and 15 are in the GX table too, with the same modes; a type changed here must be
    // changed there to keep them alike.
    t.insert(t.end(), {
                          {10, "Tseng 800x600x16", 800, 600, 16, Adapter::Tseng, &kTseng800x600x16},
                          {11, "Tseng 640x350x256", 640, 350, 256, Adapter::Tseng, &kTseng640x350x256},
                          {12, "Tseng 640x480x256", 640, 480, 256, Adapter::Tseng, &kTseng640x480x256},
                          {13, "Tseng 800x600x256", 800, 600, 256, Adapter::Tseng, &kTseng800x600x256},
                          {14, "Paradise 800x600x16", 800, 600, 16, Adapter::Paradise, &kParadise800x600x16},
                          {15, "Paradise 800x600x2", 800, 600, 2, Adapter::Paradise, &kParadise800x600x2},
                          {16, "Paradise 640x400x256", 640, 400, 256, Adapter::Paradise, &kParadise640x400x256},
                          {17, "Paradise 640x480x256", 640, 480, 256, Adapter::Paradise, &kParadise640x480x256},
                          {18, "Video7 800x600x16", 800, 600, 16, Adapter::Video7, &kVideo7800x600x16},
                          {19, "Video7 640x400x256", 640, 400, 256, Adapter::Video7, &kVideo7640x400x256},
                          {20, "Video7 640x480x256", 640, 480, 256, Adapter::Video7, &kVideo7640x480x256},
                          {21, "Video7 800x600x256", 800, 600, 256, Adapter::Video7, &kVideo7800x600x256},
                      });
    return t;
  }();
  return table;
}

// The result points into the table passed in, so that must be a lasting one, not a temporary.
// Numbers are compared as int, so 65536 matches nothing instead of wrapping round to 0.
const DisplayType* find(const std::vector<DisplayType>& table, int number) {
  auto it = std::ranges::find(table, number, &DisplayType::number);
  return it == table.end() ? nullptr : &*it;
}

int area(const DisplayType& t) { return t.width * t.height; }

}  // namespace

// Rounds up to the next depth a pixel can have: 2 colours take 1 bit, 4 take 2, 16 take 4, and
// anything above 16 takes 8.
int DisplayType::bits_per_pixel() const { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }

std::span<const DisplayType> gx_display_types() { return gx_table(); }
std::span<const DisplayType> pcx_display_types() { return pcx_table(); }
const DisplayType* gx_display_type(int number) { return find(gx_table(), number); }
const DisplayType* pcx_display_type(int number) { return find(pcx_table(), number); }

bool adapter_has(const AdapterSettings& adapter, const DisplayType& type) {
  // Monochrome is tested first and overrides the VESA setting, leaving type 9 as the one type such
  // a PC can show.
  if (adapter.monochrome) return type.adapter == Adapter::Hercules;
  switch (type.adapter) {
    case Adapter::Cga:
    case Adapter::Ega:
    case Adapter::Vga: return true;
    case Adapter::Vesa: return adapter.vesa;
    // Hercules on a colour PC ends here, as do Tseng, Paradise and Video7, which stay in the
    // tables but are not offered under any settings.
    default: return false;
  }
}

// Compares the modes themselves, not their addresses.
bool screen_in_mode(const GraphicsScreen& screen, const DisplayType& type) { return screen.mode() == *type.mode; }

const DisplayType& choose_display_type(int width, int height, int colours, const AdapterSettings& adapter) {
  std::vector<const DisplayType*> offered;
  int most_colours = 0;
  for (const DisplayType& t : gx_table())
    if (adapter_has(adapter, t)) {
      offered.push_back(&t);
      most_colours = std::max(most_colours, t.colours);
    }
  // Capping at what the adapter has keeps the filter below from emptying the list: a 256-colour
  // picture on a monochrome PC asks for 2 colours, and type 9 remains.
  const int wanted = std::min(colours, most_colours);
  // Colours are settled before size. Without VESA, a 640x480 picture in 256 colours leaves only
  // type 8, so it gets 320x200 although a 640x480 screen with 16 colours exists.
  std::erase_if(offered, [wanted](const DisplayType* t) { return t->colours < wanted; });
  auto holds = [&](const DisplayType* t) { return t->width >= width && t->height >= height; };
  // A strict order, since numbers are unique. For 640x480 in 16 colours with VESA, types 7 and 37
  // have equal areas, and 7 wins with fewer colours.
  auto smaller = [](const DisplayType* a, const DisplayType* b) {
    if (area(*a) != area(*b)) return area(*a) < area(*b);
    if (a->colours != b->colours) return a->colours < b->colours;
    return a->number < b->number;
  };
  const DisplayType* best = nullptr;
  for (const DisplayType* t : offered)
    if (holds(t) && (!best || smaller(t, best))) best = t;
  if (best) return *best;
  // Nothing holds it: the largest screen, fewer colours first on a tie.
  for (const DisplayType* t : offered)
    if (!best || area(*t) > area(*best) || (area(*t) == area(*best) && smaller(t, best))) best = t;
  // Never null here: every setting offers at least one type, and one with the most colours always
  // passes the filter.
  return *best;
}

}  // namespace kelvor::platform
