// The I/O port bus. Devices claim port ranges through registrations that
// they own; a read that no device answers gives FFh (a floating bus), a
// write that none takes is dropped.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace kelvor::platform {

class PortBus {
 public:
  using Reader = std::function<std::uint8_t(std::uint16_t port)>;
  using Writer = std::function<void(std::uint16_t port, std::uint8_t value)>;

  // A device's hold on its ports: they are free again when it is destroyed.
  class Registration {
   public:
    Registration() = default;
    Registration(Registration&& other) noexcept { *this = std::move(other); }
    Registration& operator=(Registration&& other) noexcept;
    ~Registration() { release(); }
    void release();

   private:
    friend class PortBus;
    Registration(PortBus* bus, std::uint16_t first, int count) : bus_(bus), first_(first), count_(count) {}
    PortBus* bus_ = nullptr;
    std::uint16_t first_ = 0;
    int count_ = 0;
  };

  // Ports first to first + count - 1, each read through `read` and written
  // through `write` (either may be empty: a port only read, or only
  // written). Throws std::logic_error when one of them is already claimed.
  [[nodiscard]] Registration claim(std::uint16_t first, int count, Reader read, Writer write);

  std::uint8_t read(std::uint16_t port) const;
  void write(std::uint16_t port, std::uint8_t value) const;

 private:
  struct Handlers {
    Reader read;
    Writer write;
  };
  std::unordered_map<std::uint16_t, std::shared_ptr<Handlers>> ports_;
};

}  // namespace kelvor::platform
