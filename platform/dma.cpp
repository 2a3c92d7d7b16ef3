#include "platform/dma.h"

#include "platform/machine.h"

namespace kelvor::platform {

std::size_t DmaChannel::write_to_memory(const std::uint8_t* bytes, std::size_t count) {
  return transfer(Direction::ToMemory, bytes, nullptr, count);
}

std::size_t DmaChannel::read_from_memory(std::uint8_t* bytes, std::size_t count) {
  return transfer(Direction::FromMemory, nullptr, bytes, count);
}

// A channel whose transfer type disagrees with the device (reading memory
// for a device that gives bytes) does not answer it.
std::size_t DmaChannel::transfer(Direction direction, const std::uint8_t* from_device, std::uint8_t* to_device,
                                 std::size_t count) {
  std::uint8_t type = mode_ & kTransferMask;
  bool fits = type == kVerify || (direction == Direction::ToMemory ? type == kWriteToMemory : type == kReadFromMemory);
  std::size_t moved = 0;
  while (moved < count && !masked_ && fits) {
    std::uint8_t* memory = machine_->bytes(current_address());
    if (type == kWriteToMemory) *memory = from_device[moved];
    if (type == kReadFromMemory) to_device[moved] = *memory;
    ++moved;
    if (step()) {
      tell(DmaEvent::TerminalCount);
      if (!(mode_ & kAutoInit)) set_masked(true);
    }
  }
  return moved;
}

bool DmaChannel::step() {
  // The address wraps inside its 64 KiB page: the page register is not carried into.
  current_address_ = static_cast<std::uint16_t>(current_address_ + ((mode_ & kDecrement) ? -1 : 1));
  std::uint16_t count = current_count_;
  current_count_ = static_cast<std::uint16_t>(count - 1);  // 0 runs out to FFFFh
  if (count != 0) return false;
  *terminal_status_ = true;
  if (mode_ & kAutoInit) {
    current_address_ = base_address_;
    current_count_ = base_count_;
  }
  return true;
}

void DmaChannel::set_masked(bool masked) {
  if (masked == masked_) return;
  masked_ = masked;
  tell(masked ? DmaEvent::Masked : DmaEvent::Unmasked);
}

void DmaChannel::tell(DmaEvent event) const {
  if (!listener_) return;
  std::function<void(DmaEvent)> listener = listener_;
  listener(event);
}

DmaController::DmaController(Machine& machine, PortBus& bus) {
  for (int n = 0; n < kChannels; ++n) {
    channels_[n].machine_ = &machine;
    channels_[n].number_ = n;
    channels_[n].terminal_status_ = &terminal_[n];
    std::uint8_t& page = channels_[n].page_;
    pages_[n] = bus.claim(
        kPagePorts[n], 1, [&page](std::uint16_t) { return page; },
        [&page](std::uint16_t, std::uint8_t value) { page = value; });
  }
  registers_ = bus.claim(
      0x00, 0x10, [this](std::uint16_t port) { return read_port(port); },
      [this](std::uint16_t port, std::uint8_t value) { write_port(port, value); });
}

// Address and count registers take and give their two bytes low first, as
// the one flip-flop of the controller says; reads move it on as writes do.
std::uint8_t DmaController::read_port(std::uint16_t port) {
  if (port >= kStatus) return port == kStatus ? read_status() : 0xFF;
  const DmaChannel& ch = channels_[port >> 1];
  std::uint16_t value = (port & 1) ? ch.current_count_ : ch.current_address_;
  std::uint8_t byte = static_cast<std::uint8_t>(high_byte_ ? value >> 8 : value);
  high_byte_ = !high_byte_;
  return byte;
}

std::uint8_t DmaController::read_status() {
  std::uint8_t status = 0;
  for (int n = 0; n < kChannels; ++n) {
    if (terminal_[n]) status |= static_cast<std::uint8_t>(1u << n);
    terminal_[n] = false;  // reading the status clears the terminal-count bits
  }
  return status;
}

void DmaController::write_register_byte(std::uint16_t& value, std::uint8_t byte, std::uint16_t* current) {
  value = high_byte_ ? static_cast<std::uint16_t>((value & 0x00FF) | byte << 8)
                     : static_cast<std::uint16_t>((value & 0xFF00) | byte);
  *current = value;
  high_byte_ = !high_byte_;
}

void DmaController::write_port(std::uint16_t port, std::uint8_t value) {
  if (port < kStatus) {
    DmaChannel& ch = channels_[port >> 1];
    if (port & 1) {
      write_register_byte(ch.base_count_, value, &ch.current_count_);
    } else {
      write_register_byte(ch.base_address_, value, &ch.current_address_);
    }
    return;
  }
  switch (port) {
    case kSingleMask: channels_[value & 3].set_masked((value & 0x04) != 0); break;
    case kMode: channels_[value & 3].mode_ = value; break;
    case kClearFlipFlop: high_byte_ = false; break;
    case kMasterClear:
      high_byte_ = false;
      terminal_.fill(false);
      for (DmaChannel& ch : channels_) ch.set_masked(true);
      break;
    case kClearMasks:
      for (DmaChannel& ch : channels_) ch.set_masked(false);
      break;
    case kAllMasks:
      for (int n = 0; n < kChannels; ++n) channels_[n].set_masked((value >> n & 1) != 0);
      break;
    default: break;  // the command and request registers: the PC leaves them as the BIOS set them
  }
}

}  // namespace kelvor::platform
