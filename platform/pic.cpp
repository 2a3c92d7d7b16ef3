#include "platform/pic.h"

namespace kelvor::platform {

namespace {
// What the BIOS leaves unmasked: the timer, the keyboard and the cascade on
// the first chip; the clock and line 9 (the old line 2) on the second.
constexpr std::uint8_t kBiosPrimaryMask = 0xF8;
constexpr std::uint8_t kBiosSecondaryMask = 0xFC;

constexpr std::uint8_t bit(int line) { return static_cast<std::uint8_t>(1u << (line & 7)); }
}  // namespace

int InterruptControllers::Chip::next_line(std::uint8_t cascade) const {
  std::uint8_t waiting = static_cast<std::uint8_t>((irr | cascade) & ~imr);
  for (int line = 0; line < 8; ++line) {
    if (isr & bit(line)) return -1;
    if (waiting & bit(line)) return line;
  }
  return -1;
}

void InterruptControllers::Chip::end_highest() {
  for (int line = 0; line < 8; ++line) {
    if (isr & bit(line)) {
      isr = static_cast<std::uint8_t>(isr & ~bit(line));
      return;
    }
  }
}

// Operation command words: 20h ends the highest line in service, 60h + n
// line n; 0Ah and 0Bh choose whether the command port reads the requests
// or the lines in service. Initialisation words are the BIOS's and rotation
// is not used on the PC: both are ignored.
void InterruptControllers::Chip::command(std::uint8_t value) {
  if (value & 0x10) return;
  if (value & 0x08) {
    if ((value & 0x02) != 0) read_isr = (value & 0x01) != 0;
    return;
  }
  switch (value & 0xE0) {
    case 0x20: end_highest(); break;
    case 0x60: isr = static_cast<std::uint8_t>(isr & ~bit(value & 7)); break;
    default: break;
  }
}

InterruptControllers::InterruptControllers(PortBus& bus) {
  chips_[0].vector_base = 0x08;
  chips_[0].imr = kBiosPrimaryMask;
  chips_[1].vector_base = 0x70;
  chips_[1].imr = kBiosSecondaryMask;
  for (int c = 0; c < 2; ++c) {
    Chip& chip = chips_[c];
    std::uint16_t base = c == 0 ? kPrimaryCommand : kSecondaryCommand;
    ports_[c] = bus.claim(
        base, 2,
        [&chip, base](std::uint16_t port) -> std::uint8_t {
          if (port == base + 1) return chip.imr;
          return chip.read_isr ? chip.isr : chip.irr;
        },
        [&chip, base](std::uint16_t port, std::uint8_t value) {
          if (port == base + 1) {
            chip.imr = value;
          } else {
            chip.command(value);
          }
        });
  }
}

void InterruptControllers::raise(int line) {
  Chip& chip = chips_[line >> 3 & 1];
  std::uint8_t b = bit(line);
  if (chip.level & b) return;
  chip.level |= b;
  chip.irr |= b;
}

void InterruptControllers::lower(int line) {
  Chip& chip = chips_[line >> 3 & 1];
  std::uint8_t b = bit(line);
  chip.level = static_cast<std::uint8_t>(chip.level & ~b);
  chip.irr = static_cast<std::uint8_t>(chip.irr & ~b);
}

std::uint8_t InterruptControllers::cascaded() const { return chips_[1].next_line(0) >= 0 ? bit(kCascadeLine) : 0; }

bool InterruptControllers::has_request() const { return chips_[0].next_line(cascaded()) >= 0; }

std::optional<std::uint8_t> InterruptControllers::acknowledge() {
  Chip& first = chips_[0];
  int line = first.next_line(cascaded());
  if (line < 0) return std::nullopt;
  first.isr |= bit(line);
  if (line == kCascadeLine && !(first.irr & bit(line))) {
    Chip& second = chips_[1];
    int inner = second.next_line(0);
    second.isr |= bit(inner);
    second.irr = static_cast<std::uint8_t>(second.irr & ~bit(inner));
    return static_cast<std::uint8_t>(second.vector_base + inner);
  }
  first.irr = static_cast<std::uint8_t>(first.irr & ~bit(line));
  return static_cast<std::uint8_t>(first.vector_base + line);
}

}  // namespace kelvor::platform
