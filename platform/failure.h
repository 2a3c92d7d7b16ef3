// A failing step throws a Failure carrying the system's error number; the
// program's armed handler decides what follows.
#pragma once
#include <stdexcept>
#include <string>

namespace kelvor::platform {

// The system's error numbers, the same in every program. The last four have
// no standard message of their own and show "Unprintable error".
enum class ErrorNumber : int {
  IllegalFunctionCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  DivisionByZero = 11,
  TypeMismatch = 13,
  OutOfStringSpace = 14,
  DeviceTimeout = 24,
  DeviceFault = 25,
  OutOfPaper = 27,
  BadFileNameOrNumber = 52,
  FileNotFound = 53,
  BadFileMode = 54,
  FileAlreadyOpen = 55,
  DeviceIoError = 57,
  FileAlreadyExists = 58,
  DiskFull = 61,
  InputPastEnd = 62,
  BadFileName = 64,
  TooManyFiles = 67,
  DeviceUnavailable = 68,
  PermissionDenied = 70,
  DiskNotReady = 71,
  DiskMediaError = 72,
  PathFileAccessError = 75,
  PathNotFound = 76,

  FieldOverflow = 50,
  BadRecordLength = 59,
  BadRecordNumber = 63,
  RenameAcrossDisks = 74,
};

class Failure : public std::runtime_error {
 public:
  explicit Failure(ErrorNumber error) : std::runtime_error(standard_message(static_cast<int>(error))), error_(error) {}
  ErrorNumber error() const { return error_; }
  // The number as the reports show it.
  int number() const { return static_cast<int>(error_); }

  // The standard message of an error number; "Unprintable error" for a
  // number that has none.
  static std::string standard_message(int number);

 private:
  ErrorNumber error_;
};

}  // namespace kelvor::platform
