#include "platform/port_bus.h"

#include <stdexcept>
#include <string>

namespace kelvor::platform {

PortBus::Registration& PortBus::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    release();
    bus_ = other.bus_;
    first_ = other.first_;
    count_ = other.count_;
    other.bus_ = nullptr;
  }
  return *this;
}

void PortBus::Registration::release() {
  if (!bus_) return;
  for (int i = 0; i < count_; ++i) bus_->ports_.erase(static_cast<std::uint16_t>(first_ + i));
  bus_ = nullptr;
}

PortBus::Registration PortBus::claim(std::uint16_t first, int count, Reader read, Writer write) {
  if (count < 1 || first + count > 0x10000) throw std::logic_error("port range outside the bus");
  for (int i = 0; i < count; ++i) {
    if (ports_.count(static_cast<std::uint16_t>(first + i))) {
      throw std::logic_error("port " + std::to_string(first + i) + " is claimed twice");
    }
  }
  auto handlers = std::make_shared<Handlers>(Handlers{std::move(read), std::move(write)});
  for (int i = 0; i < count; ++i) ports_.emplace(static_cast<std::uint16_t>(first + i), handlers);
  return Registration(this, first, count);
}

std::uint8_t PortBus::read(std::uint16_t port) const {
  auto it = ports_.find(port);
  if (it == ports_.end() || !it->second->read) return 0xFF;
  // The handlers are held while they run: a device may give its ports up.
  std::shared_ptr<Handlers> handlers = it->second;
  return handlers->read(port);
}

void PortBus::write(std::uint16_t port, std::uint8_t value) const {
  auto it = ports_.find(port);
  if (it == ports_.end() || !it->second->write) return;
  std::shared_ptr<Handlers> handlers = it->second;
  handlers->write(port, value);
}

}  // namespace kelvor::platform
