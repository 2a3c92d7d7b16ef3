#include "platform/failure.h"

#include <map>

namespace kelvor::platform {

std::string Failure::standard_message(int number) {
  static const std::map<int, const char*> messages = {
      {5, "Illegal function call"},  {6, "Overflow"},
      {7, "Out of memory"},          {9, "Subscript out of range"},
      {11, "Division by zero"},      {13, "Type mismatch"},
      {14, "Out of string space"},   {24, "Device timeout"},
      {25, "Device fault"},          {27, "Out of paper"},
      {52, "Bad file name or number"}, {53, "File not found"},
      {54, "Bad file mode"},         {55, "File already open"},
      {57, "Device I/O error"},      {58, "File already exists"},
      {61, "Disk full"},             {62, "Input past end of file"},
      {64, "Bad file name"},         {67, "Too many files"},
      {68, "Device unavailable"},    {70, "Permission denied"},
      {71, "Disk not ready"},        {72, "Disk-media error"},
      {75, "Path/File access error"}, {76, "Path not found"},
  };
  auto it = messages.find(number);
  return it == messages.end() ? "Unprintable error" : it->second;
}

}  // namespace kelvor::platform
