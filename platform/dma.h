// The 8237 DMA controller of the PC, channels 0 to 3 (ports 00h-0Fh, page
// registers 87h, 83h, 81h, 82h), moving bytes between a device and the
// memory image. A device pulls: it asks its channel to move bytes, and the
// channel moves as many as it is programmed for, in the direction its mode
// gives. The channel tells its device when it is masked, unmasked or
// reaches its terminal count.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/port_bus.h"

namespace kelvor::platform {

class Machine;

enum class DmaEvent { Masked, Unmasked, TerminalCount };

class DmaChannel {
 public:
  // Mode register bits (port 0Bh).
  static constexpr std::uint8_t kTransferMask = 0x0C;
  static constexpr std::uint8_t kVerify = 0x00;
  static constexpr std::uint8_t kWriteToMemory = 0x04;
  static constexpr std::uint8_t kReadFromMemory = 0x08;
  static constexpr std::uint8_t kAutoInit = 0x10;
  static constexpr std::uint8_t kDecrement = 0x20;

  // Device to memory: up to `count` bytes, as far as the channel is
  // unmasked and set to write to memory (a verify transfer counts them and
  // writes nothing). Returns the bytes taken.
  std::size_t write_to_memory(const std::uint8_t* bytes, std::size_t count);
  // Memory to device: up to `count` bytes into `bytes`. Returns the bytes moved.
  std::size_t read_from_memory(std::uint8_t* bytes, std::size_t count);

  bool masked() const { return masked_; }
  std::uint8_t mode() const { return mode_; }
  std::uint16_t current_count() const { return current_count_; }
  std::uint32_t current_address() const { return static_cast<std::uint32_t>(page_) << 16 | current_address_; }

  // The device that uses the channel; an empty function detaches it.
  void set_listener(std::function<void(DmaEvent)> listener) { listener_ = std::move(listener); }

 private:
  friend class DmaController;
  enum class Direction { ToMemory, FromMemory };
  std::size_t transfer(Direction direction, const std::uint8_t* from_device, std::uint8_t* to_device,
                       std::size_t count);
  bool step();  // one byte counted; true at terminal count
  void set_masked(bool masked);
  void tell(DmaEvent event) const;

  Machine* machine_ = nullptr;
  int number_ = 0;
  std::uint16_t base_address_ = 0, current_address_ = 0;
  std::uint16_t base_count_ = 0, current_count_ = 0;
  std::uint8_t page_ = 0;
  std::uint8_t mode_ = 0;
  bool masked_ = true;
  bool* terminal_status_ = nullptr;  // the controller's status bit for this channel
  std::function<void(DmaEvent)> listener_;
};

class DmaController {
 public:
  static constexpr int kChannels = 4;
  static constexpr std::uint16_t kStatus = 0x08, kSingleMask = 0x0A, kMode = 0x0B, kClearFlipFlop = 0x0C;
  static constexpr std::uint16_t kMasterClear = 0x0D, kClearMasks = 0x0E, kAllMasks = 0x0F;
  static constexpr std::array<std::uint16_t, kChannels> kPagePorts = {0x87, 0x83, 0x81, 0x82};

  DmaController(Machine& machine, PortBus& bus);
  DmaController(const DmaController&) = delete;
  DmaController& operator=(const DmaController&) = delete;

  DmaChannel& channel(int number) { return channels_[number & 3]; }

 private:
  std::uint8_t read_port(std::uint16_t port);
  void write_port(std::uint16_t port, std::uint8_t value);
  std::uint8_t read_status();
  void write_register_byte(std::uint16_t& value, std::uint8_t byte, std::uint16_t* current);

  std::array<DmaChannel, kChannels> channels_;
  std::array<bool, kChannels> terminal_{};
  bool high_byte_ = false;  // the flip-flop: the next address or count byte is the high one
  PortBus::Registration registers_;
  std::array<PortBus::Registration, kChannels> pages_;
};

}  // namespace kelvor::platform
