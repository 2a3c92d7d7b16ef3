/*
 * Looks up the text for an error number in a table built on the first call, with one fixed text
 * for numbers the table lacks.
 */
#include "platform/failure.h"

#include <map>

namespace kelvor::platform {

std::string Failure::standard_message(int number) {
  using E = ErrorNumber;
  static const std::map<E, const char*> messages = {
      {E::IllegalFunctionCall, "Illegal function call"},
      {E::Overflow, "Overflow"},
      {E::OutOfMemory, "Out of memory"},
      {E::SubscriptOutOfRange, "Subscript out of range"},
      {E::DivisionByZero, "Division by zero"},
      {E::TypeMismatch, "Type mismatch"},
      {E::OutOfStringSpace, "Out of string space"},
      {E::DeviceTimeout, "Device timeout"},
      {E::DeviceFault, "Device fault"},
      {E::OutOfPaper, "Out of paper"},
      {E::BadFileNameOrNumber, "Bad file name or number"},
      {E::FileNotFound, "File not found"},
      {E::BadFileMode, "Bad file mode"},
      {E::FileAlreadyOpen, "File already open"},
      {E::DeviceIoError, "Device I/O error"},
      {E::FileAlreadyExists, "File already exists"},
      {E::DiskFull, "Disk full"},
      {E::InputPastEnd, "Input past end of file"},
      {E::BadFileName, "Bad file name"},
      {E::TooManyFiles, "Too many files"},
      {E::DeviceUnavailable, "Device unavailable"},
      {E::PermissionDenied, "Permission denied"},
      {E::DiskNotReady, "Disk not ready"},
      {E::DiskMediaError, "Disk-media error"},
      {E::PathFileAccessError, "Path/File access error"},
      {E::PathNotFound, "Path not found"},
  };
  // Any int may be cast, because the enum has int as its fixed underlying type; a number without
  // an enumerator simply finds no entry. So 53 gives "File not found", while 50 has an enumerator
  // but no entry and gets the text below.
  auto it = messages.find(static_cast<E>(number));
  return it == messages.end() ? "Unprintable error" : it->second;
}

}  // namespace kelvor::platform
