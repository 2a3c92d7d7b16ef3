// Keys as the PC gave them: one character, or code 0 and the BIOS scan code.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvor::platform {

struct Key {
  uint8_t ch = 0;    // the character; 0 for an extended key
  uint8_t scan = 0;  // the BIOS scan code
  bool extended() const { return ch == 0; }
  uint16_t word() const { return static_cast<uint16_t>(ch | (scan << 8)); }
  static Key from_word(uint16_t w) { return Key{static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>(w >> 8)}; }
  static Key character(uint8_t c);  // with the scan code of the key that types it
  static Key extended_key(uint8_t scan) { return Key{0, scan}; }
  bool operator==(const Key&) const = default;
};

// The control characters that keys type.
namespace control {
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kTab = 9;
constexpr uint8_t kCarriageReturn = 13;  // Enter
constexpr uint8_t kEsc = 27;
constexpr uint8_t kFirstPrintable = 32;  // the codes below it are control characters
}  // namespace control

namespace scan {
constexpr uint8_t kF1 = 0x3B;       // F1..F10: 3Bh..44h
constexpr uint8_t kShiftF1 = 0x54;  // 54h..5Dh
constexpr uint8_t kCtrlF1 = 0x5E;   // 5Eh..67h
constexpr uint8_t kAltF1 = 0x68;    // 68h..71h
constexpr uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kRight = 0x4D;
constexpr uint8_t kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kIns = 0x52, kDel = 0x53;
constexpr uint8_t kCtrlLeft = 0x73, kCtrlRight = 0x74, kCtrlEnd = 0x75, kCtrlPgDn = 0x76;
constexpr uint8_t kCtrlHome = 0x77, kCtrlPgUp = 0x84;
constexpr uint8_t kShiftTab = 0x0F;
constexpr uint8_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C;
constexpr uint8_t kNul = 0x03;   // Ctrl+@ (Ctrl+2), which types code 0
constexpr uint8_t kAlt1 = 0x78;  // Alt+1..Alt+9: 78h..80h
constexpr uint8_t kAlt0 = 0x81, kAltMinus = 0x82, kAltEquals = 0x83;
}  // namespace scan

// Function key n (1-10), plain or with a modifier.
Key function_key(int n);
Key shift_function_key(int n);
Key ctrl_function_key(int n);
Key alt_function_key(int n);

// Alt with a letter, digit or punctuation key ("a", "1", "-", "[", ...):
// nullopt when the PC had no Alt code for it.
std::optional<Key> alt_key(char c);
// Ctrl with a letter: codes 1-26.
std::optional<Key> ctrl_key(char letter);

constexpr Key kEnterKey{control::kCarriageReturn, scan::kEnter};
constexpr Key kEscKey{control::kEsc, scan::kEsc};
constexpr Key kBackspaceKey{control::kBackspace, scan::kBackspace};
constexpr Key kTabKey{control::kTab, scan::kTab};

}  // namespace kelvor::platform
