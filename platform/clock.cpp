/*
 * Measures real time from the clock's construction, adds time spent without sleeping, and calls
 * the step listeners after each sleep or spend, even one of zero.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace kelvor::platform {

namespace {
int64_t steady_us() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

RealClock::RealClock() : origin_us_(steady_us()) {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  start_of_day_us_ = (local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec) * 1000000LL;
}

int Clock::on_step(std::function<void()> listener) {
  listeners_.emplace(next_listener_, std::move(listener));
  return next_listener_++;
}

void Clock::stepped() {
  // A listener may add or remove listeners while it runs.
  for (auto it = listeners_.begin(); it != listeners_.end();) {
    int id = it->first;
    it->second();
    // Searched by the saved id, because the listener may have removed its own entry. One added
    // meanwhile has a higher id and is called in this same step.
    it = listeners_.upper_bound(id);
  }
}

int64_t RealClock::now_us() const { return steady_us() - origin_us_ + spent_us_; }

void RealClock::sleep_us(int64_t us) {
  if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
  stepped();
}

void RealClock::spend_us(int64_t us) {
  if (us > 0) spent_us_ += us;
  stepped();
}

}  // namespace kelvor::platform
