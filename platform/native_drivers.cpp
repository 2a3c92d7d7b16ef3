/*
 * Picks the native driver for a far call by comparing the bytes at the entry with the registered
 * signatures, then keeps that driver by segment for later calls. The bytes are compared again on
 * later calls, so a block that was overwritten loses its driver. When nothing matches, AX gets the
 * not-ready code.
 */
#include "platform/native_drivers.h"

#include <algorithm>
#include <cstring>

#include "platform/dos_registers.h"
#include "platform/machine.h"

namespace kelvor::platform {

void NativeDrivers::add(std::string signature, Factory make) {
  for (std::unique_ptr<Kind>& kind : kinds_) {
    if (kind->signature != signature) continue;
    // Drivers made by the old factory go, so the next call builds one with the new.
    std::erase_if(loaded_, [&](const Loaded& l) { return l.kind == kind.get(); });
    kind->make = std::move(make);
    return;
  }
  kinds_.push_back(std::make_unique<Kind>(Kind{std::move(signature), std::move(make)}));
}

const NativeDrivers::Kind* NativeDrivers::kind_at(FarAddress entry) const {
  const std::uint32_t at = entry.linear();
  for (const std::unique_ptr<Kind>& kind : kinds_) {
    const std::size_t size = kind->signature.size();
    // Keeps memcmp() inside the memory array.
    if (at + size > Machine::kMemorySize) continue;
    if (std::memcmp(machine_.bytes(at), kind->signature.data(), size) == 0) return kind.get();
  }
  return nullptr;
}

void NativeDrivers::far_call(FarAddress entry, DosRegisters& registers) {
  // A nonzero offset counts as no match, and so also drops the driver kept for that segment.
  const Kind* kind = entry.offset == 0 ? kind_at(entry) : nullptr;
  auto loaded = std::ranges::find(loaded_, entry.segment, &Loaded::segment);
  if (loaded != loaded_.end() && loaded->kind != kind) {
    loaded_.erase(loaded);
    loaded = loaded_.end();
  }
  if (!kind) {
    registers.ax = kNotReady;
    return;
  }
  if (loaded == loaded_.end()) {
    loaded_.push_back(Loaded{entry.segment, kind, kind->make(entry.segment)});
    loaded = std::prev(loaded_.end());
  }
  // The driver may be entered again from its own call (through an
  // interrupt), so it is held by pointer, not by the iterator.
  NativeDriver* driver = loaded->driver.get();
  driver->far_call(registers);
}

}  // namespace kelvor::platform
