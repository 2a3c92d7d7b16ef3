// Devices that a program opens by name like a file ("LPT1:", "PRN"). The
// DOS layer asks a DeviceOpener for a sink; the printer provides one.
#pragma once
#include <memory>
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

class DeviceOpener {
 public:
  virtual ~DeviceOpener() = default;
  // A sink for output to `device` ("LPT1" or "LPT2"); throws Failure(68)
  // "Device unavailable" or the device's own failure.
  virtual std::unique_ptr<ByteSink> open_output(std::string_view device) = 0;
};

}  // namespace kelvor::platform
