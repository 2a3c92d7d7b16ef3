// Build step: writes the voice driver's file, whose signature the machine
// knows the driver by.
//
//   make_voice_driver TARGET
#include <fstream>
#include <iostream>
#include <string>

#include "voice/voice_driver.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_voice_driver TARGET\n";
    return 2;
  }
  const std::string bytes = kelvor::voice::voice_driver_file();
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "make_voice_driver: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
