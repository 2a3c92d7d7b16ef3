// Every wait, pause, tone length and tick goes through one clock: real time in
// use, virtual time in tests and scripted runs (a six-second pause costs nothing).
#pragma once
#include <cstdint>
#include <functional>
#include <map>

namespace kelvor::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t now_us() const = 0;  // microseconds since the machine started
  virtual void sleep_us(int64_t us) = 0;
  // Time the machine's own work takes (a port access, a pass of a delay
  // loop): the virtual clock moves on; the real clock counts it in its time
  // without sleeping, since the work itself took real time already.
  virtual void spend_us(int64_t us) = 0;
  virtual bool is_virtual() const = 0;
  // Microseconds since midnight at the machine's start (the timer tick's origin).
  virtual int64_t start_of_day_us() const = 0;

  // Called after every step of the clock (a sleep, time spent), where the
  // machine delivers what came due meanwhile. Returns an id for removal.
  int on_step(std::function<void()> listener);
  void remove_step_listener(int id) { listeners_.erase(id); }

 protected:
  void stepped();

 private:
  std::map<int, std::function<void()>> listeners_;
  int next_listener_ = 0;
};

class RealClock final : public Clock {
 public:
  RealClock();
  int64_t now_us() const override;
  void sleep_us(int64_t us) override;
  void spend_us(int64_t us) override;
  bool is_virtual() const override { return false; }
  int64_t start_of_day_us() const override { return start_of_day_us_; }

 private:
  int64_t origin_us_;
  int64_t start_of_day_us_;
  int64_t spent_us_ = 0;
};

class VirtualClock final : public Clock {
 public:
  int64_t now_us() const override { return now_; }
  void sleep_us(int64_t us) override { advance(us); }
  void spend_us(int64_t us) override { advance(us); }
  void advance(int64_t us) {
    if (us > 0) now_ += us;
    stepped();
  }
  bool is_virtual() const override { return true; }
  int64_t start_of_day_us() const override { return 0; }

 private:
  int64_t now_ = 0;
};

// Timer ticks (about 18.2065 a second) for an elapsed time.
constexpr int64_t ticks_for_us(int64_t us) { return us * 1193182 / (65536LL * 1000000LL); }
// Microseconds that a number of ticks lasts.
constexpr int64_t us_for_ticks(double ticks) { return static_cast<int64_t>(ticks * 65536.0 * 1000000.0 / 1193182.0); }

}  // namespace kelvor::platform
