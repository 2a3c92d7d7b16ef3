// Devices that a program opens by name like a file ("CON", "LPT1:", "PRN").
// The DOS layer asks a DeviceOpener for a sink or a supply; the PC's
// console and printer provide them.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace kelvor::platform {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Bytes as they stand; a device fault throws its Failure (24, 25, 27 ...).
  virtual void write(std::string_view bytes) = 0;
  // The channel is closed (the end of a print job).
  virtual void close() {}
};

// A device read like a file: its bytes come a piece at a time.
class ByteSupply {
 public:
  virtual ~ByteSupply() = default;
  // The next bytes; empty once the device has no more.
  virtual std::string read() = 0;
};

class DeviceOpener {
 public:
  virtual ~DeviceOpener() = default;
  // A sink for output to `device` ("CON", "LPT1", "LPT2" or "LPT3"); throws
  // Failure(68) "Device unavailable" or the device's own failure.
  virtual std::unique_ptr<ByteSink> open_output(std::string_view device) = 0;
  // A supply for input from `device` ("CON"); nullptr when it has none.
  virtual std::unique_ptr<ByteSupply> open_input(std::string_view) { return nullptr; }
};

}  // namespace kelvor::platform
