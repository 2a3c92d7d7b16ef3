/*
 * Orders events by due time and id, with a second map from id to due time so that cancel can find
 * them.
 */
#include "platform/event_queue.h"

namespace kelvor::platform {

EventQueue::Id EventQueue::schedule(std::int64_t due_us, std::function<void()> action) {
  Id id = next_++;
  events_.emplace(std::make_pair(due_us, id), std::move(action));
  due_of_.emplace(id, due_us);
  return id;
}

void EventQueue::cancel(Id id) {
  auto it = due_of_.find(id);
  if (it == due_of_.end()) return;
  events_.erase({it->second, id});
  due_of_.erase(it);
}

void EventQueue::run_due(std::int64_t now_us) {
  while (has_due(now_us)) {
    auto first = events_.begin();
    // Taken out before it runs, so the action may change the queue.
    std::function<void()> action = std::move(first->second);
    due_of_.erase(first->first.second);
    events_.erase(first);
    action();
  }
}

void DeviceTimer::start(std::int64_t due_us, std::function<void()> action) {
  cancel();
  id_ = queue_.schedule(due_us, [this, action = std::move(action)] {
    // Cleared first, so the action may start this timer again.
    id_ = 0;
    action();
  });
}

void DeviceTimer::cancel() {
  if (id_ != 0) queue_.cancel(id_);
  id_ = 0;
}

}  // namespace kelvor::platform
