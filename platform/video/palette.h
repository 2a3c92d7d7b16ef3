// What colour each colour number shows: the VGA's two stages, 16 attribute
// registers that pick an entry of the 256-entry colour table (the DAC, 6 bits
// a channel), loaded with the BIOS defaults of each mode. In the 256-colour
// mode colour numbers pick DAC entries themselves.
#pragma once
#include <array>
#include <cstdint>

#include "platform/video/video_modes.h"

namespace kelvor::platform {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The 16 colours of the text screen's attributes, as the CGA showed them.
Rgb pc_colour(int colour);

class Palette {
 public:
  static constexpr int kRegisters = 16;
  static constexpr int kDacEntries = 256;
  // The colour-select value a mode set leaves in mode 1: palette 1, bright.
  static constexpr uint8_t kDefaultColourSelect = 0x30;

  // Everything the palette holds beyond what its mode decides: attribute
  // registers, DAC entries (6 bits a channel) and the colour select.
  struct State {
    std::array<uint8_t, kRegisters> registers{};
    std::array<std::array<uint8_t, 3>, kDacEntries> dac{};
    uint8_t colour_select = kDefaultColourSelect;
    bool operator==(const State&) const = default;
  };

  Palette();

  // The BIOS defaults of `mode`: its attribute registers and DAC, and in
  // mode 1 background 0 with the colour-select value 30h.
  void reset(const VideoMode& mode);

  // The colour that colour number `colour` shows (8 bits a channel).
  Rgb rgb(int colour) const;

  // Attribute register `index` (0-15) set to a 6-bit DAC entry number.
  void set_register(int index, int value);
  int register_value(int index) const { return registers_[index & 15]; }
  // DAC entry `index` (0-255) set to 6-bit red, green and blue.
  void set_dac(int index, int r, int g, int b);

  // Mode 1's colour-select register: bits 0-3 the background colour (0-15),
  // bit 4 bright colours 1-3, bit 5 palette 1 (cyan, magenta, white)
  // instead of palette 0 (green, red, brown).
  void set_colour_select(uint8_t value);
  uint8_t colour_select() const { return colour_select_; }

  State state() const;
  // Puts back a state that state() gave (values cut to their bits), for the
  // mode the palette was last reset for.
  void restore(const State& state);

 private:
  bool direct_ = false;  // the 256-colour mode: no attribute stage
  std::array<uint8_t, kRegisters> registers_{};
  std::array<std::array<uint8_t, 3>, kDacEntries> dac_{};
  uint8_t colour_select_ = kDefaultColourSelect;
};

}  // namespace kelvor::platform
