// A failing step throws a Failure carrying the system's error number; the
// program's armed handler decides what follows.
#pragma once
#include <stdexcept>
#include <string>

namespace kelvor::platform {

class Failure : public std::runtime_error {
 public:
  explicit Failure(int number) : std::runtime_error(standard_message(number)), number_(number) {}
  int number() const { return number_; }

  // The standard message of an error number; "Unprintable error" for a
  // number that has none.
  static std::string standard_message(int number);

 private:
  int number_;
};

}  // namespace kelvor::platform
