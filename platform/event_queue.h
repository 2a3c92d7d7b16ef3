// Work that devices want done at a moment of machine time (a DSP answering
// its reset, the next sample of a transfer). Events run in order of their
// due time and, for equal times, of their scheduling, so runs repeat exactly.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace kelvor::platform {

class EventQueue {
 public:
  using Id = std::uint64_t;

  Id schedule(std::int64_t due_us, std::function<void()> action);
  void cancel(Id id);  // an event that ran or was cancelled is no error
  // Runs every event due by `now_us`; one that an event schedules for a time
  // already passed runs in the same call.
  void run_due(std::int64_t now_us);
  bool has_due(std::int64_t now_us) const { return !events_.empty() && events_.begin()->first.first <= now_us; }

 private:
  std::map<std::pair<std::int64_t, Id>, std::function<void()>> events_;
  std::map<Id, std::int64_t> due_of_;
  Id next_ = 1;
};

// A device's one pending event: starting it again replaces the earlier one,
// and the device's destruction cancels it.
class DeviceTimer {
 public:
  explicit DeviceTimer(EventQueue& queue) : queue_(queue) {}
  ~DeviceTimer() { cancel(); }
  DeviceTimer(const DeviceTimer&) = delete;
  DeviceTimer& operator=(const DeviceTimer&) = delete;

  void start(std::int64_t due_us, std::function<void()> action);
  void cancel();
  bool pending() const { return id_ != 0; }

 private:
  EventQueue& queue_;
  EventQueue::Id id_ = 0;
};

}  // namespace kelvor::platform
