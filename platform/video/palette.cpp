#include "platform/video/palette.h"

#include <algorithm>

namespace kelvor::platform {

namespace {

using Dac = std::array<std::array<uint8_t, 3>, Palette::kDacEntries>;

// The CGA's 16 colours in 6-bit DAC steps: 2Ah for a colour, 15h more when
// bright (the intensity bit), and brown, whose green the CGA monitor halved.
constexpr uint8_t kCga[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

// Attribute registers a mode set loads, by BIOS mode.
// 200-line 16-colour modes (0Dh, 0Eh): colours 8-15 set the intensity bit,
// which the 200-line DAC below reads as the CGA's bright bit.
constexpr uint8_t kRegisters200[16] = {0, 1, 2, 3, 4, 5, 6, 7, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
// 350- and 480-line 16-colour modes (10h, 12h) and the text screen: the EGA
// colour numbers of the 16 PC colours, brown (6) being 14h.
constexpr uint8_t kRegistersEga[16] = {0, 1, 2, 3, 4, 5, 0x14, 7, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
// 640 x 200 two colours (06h): lit is bright white.
constexpr uint8_t kRegisters06[16] = {0, 0x17};
// 640 x 350 monochrome (0Fh): 1 normal video, 2 and 3 intensified.
constexpr uint8_t kRegisters0F[16] = {0, 0x08, 0x18, 0x18};
// 640 x 480 two colours (11h): lit is white.
constexpr uint8_t kRegisters11[16] = {0, 0x3F};
// Mode 1's colours 1-3 in palette 0 (green, red, brown); palette 1 adds 1.
constexpr uint8_t kCgaPalette0[3] = {2, 4, 6};
constexpr uint8_t kIntensity = 0x10;

// The DAC a VGA loads for 200-line modes: bits 0-2 the colour and bit 4 the
// intensity, as a CGA monitor reads them.
Dac dac_200_lines() {
  Dac d{};
  for (int i = 0; i < 64; ++i) {
    const uint8_t* c = kCga[(i & 7) | ((i & kIntensity) ? 8 : 0)];
    d[i] = {c[0], c[1], c[2]};
  }
  return d;
}

// The DAC for 350- and 480-line modes: the EGA's 64 colours, bits 5-0 being
// secondary red, green, blue (1/3) and primary red, green, blue (2/3).
Dac dac_ega() {
  Dac d{};
  for (int i = 0; i < 64; ++i) {
    auto level = [i](int primary, int secondary) {
      return static_cast<uint8_t>(((i & primary) ? 42 : 0) + ((i & secondary) ? 21 : 0));
    };
    d[i] = {level(4, 32), level(2, 16), level(1, 8)};
  }
  return d;
}

// The DAC for the monochrome mode: bit 3 video, bit 4 intensity.
Dac dac_mono() {
  Dac d{};
  for (int i = 0; i < 64; ++i) {
    uint8_t v = (i & 0x10) ? 63 : (i & 0x08) ? 42 : 0;
    d[i] = {v, v, v};
  }
  return d;
}

// One ring of 24 hues from blue through magenta, red, yellow and green back
// to blue, every channel between `low` and 63 (or the group's top) in the
// steps given.
void add_hue_ring(Dac& d, int& at, uint8_t low, const uint8_t (&steps)[3], uint8_t high) {
  // Each sixth of the ring raises or lowers one channel through the steps.
  const uint8_t up[5] = {low, steps[0], steps[1], steps[2], high};
  struct Leg {
    int channel;
    bool rising;
  };
  constexpr Leg kLegs[6] = {{0, true}, {2, false}, {1, true}, {0, false}, {2, true}, {1, false}};
  std::array<uint8_t, 3> c = {low, low, high};  // blue
  for (const Leg& leg : kLegs) {
    for (int s = 0; s < 4; ++s) {
      d[at++] = c;
      c[leg.channel] = leg.rising ? up[s + 1] : up[3 - s];
    }
  }
}

// The DAC of the 256-colour mode as the VGA BIOS loads it: the 16 CGA
// colours, 16 greys, then three groups of bright, dim and dark hue rings,
// each of full, half and little saturation, and 8 blacks.
Dac dac_vga_256() {
  Dac d{};
  for (int i = 0; i < 16; ++i) d[i] = {kCga[i][0], kCga[i][1], kCga[i][2]};
  constexpr uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) d[16 + i] = {kGreys[i], kGreys[i], kGreys[i]};
  struct Ring {
    uint8_t low;
    uint8_t steps[3];
    uint8_t high;
  };
  constexpr Ring kRings[9] = {
      {0, {16, 31, 47}, 63}, {31, {39, 47, 55}, 63}, {45, {49, 54, 58}, 63},
      {0, {7, 14, 21}, 28},  {14, {17, 21, 24}, 28}, {20, {22, 24, 26}, 28},
      {0, {4, 8, 12}, 16},   {8, {10, 12, 14}, 16},  {11, {12, 13, 15}, 16},
  };
  int at = 32;
  for (const Ring& r : kRings) add_hue_ring(d, at, r.low, r.steps, r.high);
  return d;  // 248-255 stay black
}

uint8_t eight_bits(uint8_t six) { return static_cast<uint8_t>((six << 2) | (six >> 4)); }

}  // namespace

Rgb pc_colour(int colour) {
  const uint8_t* c = kCga[colour & 15];
  return {eight_bits(c[0]), eight_bits(c[1]), eight_bits(c[2])};
}

Palette::Palette() { reset(video_mode(0, false)); }

void Palette::reset(const VideoMode& mode) {
  direct_ = false;
  const uint8_t* registers = kRegistersEga;
  switch (mode.bios_mode) {
    case 0x04:
      registers = kRegisters200;  // replaced by the colour select below
      dac_ = dac_200_lines();
      break;
    case 0x06:
      registers = kRegisters06;
      dac_ = dac_200_lines();
      break;
    case 0x0D:
    case 0x0E:
      registers = kRegisters200;
      dac_ = dac_200_lines();
      break;
    case 0x0F:
      registers = kRegisters0F;
      dac_ = dac_mono();
      break;
    case 0x11:
      registers = kRegisters11;
      dac_ = dac_ega();
      break;
    case 0x13:
      direct_ = true;
      dac_ = dac_vga_256();
      break;
    default:  // the text screen, 10h, 12h and the modes of other cards
      if (mode.colours == 256) {
        direct_ = true;
        dac_ = dac_vga_256();
        break;
      }
      if (mode.colours == 2) registers = kRegisters11;
      dac_ = dac_ega();
      break;
  }
  std::copy(registers, registers + kRegisters, registers_.begin());
  if (mode.bios_mode == 0x04) set_colour_select(kDefaultColourSelect);
}

Rgb Palette::rgb(int colour) const {
  const int entry = direct_ ? (colour & 0xFF) : registers_[colour & 15];
  const auto& c = dac_[entry];
  return {eight_bits(c[0]), eight_bits(c[1]), eight_bits(c[2])};
}

void Palette::set_register(int index, int value) { registers_[index & 15] = static_cast<uint8_t>(value & 63); }

void Palette::set_dac(int index, int r, int g, int b) {
  dac_[index & 0xFF] = {static_cast<uint8_t>(r & 63), static_cast<uint8_t>(g & 63), static_cast<uint8_t>(b & 63)};
}

void Palette::set_colour_select(uint8_t value) {
  colour_select_ = value & 0x3F;
  const int background = value & 15;
  // The background is a full 16-colour choice: its bit 3 is the DAC's
  // intensity bit.
  registers_[0] = static_cast<uint8_t>((background & 7) | ((background & 8) ? kIntensity : 0));
  const uint8_t bright = (value & 0x10) ? kIntensity : 0;
  const uint8_t odd = (value & 0x20) ? 1 : 0;
  for (int i = 0; i < 3; ++i) registers_[1 + i] = static_cast<uint8_t>(kCgaPalette0[i] + odd + bright);
}

Palette::State Palette::state() const { return State{registers_, dac_, colour_select_}; }

void Palette::restore(const State& state) {
  for (int i = 0; i < kRegisters; ++i) set_register(i, state.registers[i]);
  for (int i = 0; i < kDacEntries; ++i) set_dac(i, state.dac[i][0], state.dac[i][1], state.dac[i][2]);
  colour_select_ = state.colour_select & 0x3F;
}

}  // namespace kelvor::platform
