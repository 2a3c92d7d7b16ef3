// Voice files built byte by byte for the driver's tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "voice/voice_file.h"

namespace kelvor::test {

struct VocBytes {
  std::string bytes;
  explicit VocBytes(std::uint16_t version = voice::kVoiceVersion) {
    for (std::uint8_t b : voice::voice_header(version)) bytes += static_cast<char>(b);
  }
  VocBytes& block(std::uint8_t type, const std::string& payload) {
    bytes += static_cast<char>(type);
    for (int i = 0; i < 3; ++i) bytes += static_cast<char>(payload.size() >> (8 * i));
    bytes += payload;
    return *this;
  }
  // Type 1: time constant, pack 0 (8-bit unsigned), the samples.
  VocBytes& sound8(std::uint8_t time_constant, const std::string& samples) {
    return block(1, std::string{static_cast<char>(time_constant), 0} + samples);
  }
  // Type 9: rate, bits, channels, codec, four reserved bytes, the data.
  VocBytes& new_format(std::uint32_t rate, int bits, int channels, int codec, const std::string& data) {
    std::string fields;
    for (int i = 0; i < 4; ++i) fields += static_cast<char>(rate >> (8 * i));
    fields += static_cast<char>(bits);
    fields += static_cast<char>(channels);
    fields += static_cast<char>(codec);
    fields += static_cast<char>(codec >> 8);
    fields += std::string(4, '\0');
    return block(9, fields + data);
  }
  VocBytes& silence(std::uint32_t frames, std::uint8_t time_constant) {  // 1 to 65,536
    std::uint16_t n = static_cast<std::uint16_t>(frames - 1);
    return block(3, std::string{static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(time_constant)});
  }
  VocBytes& repeat(std::uint16_t count) {
    return block(6, std::string{static_cast<char>(count), static_cast<char>(count >> 8)});
  }
  VocBytes& end_repeat() { return block(7, ""); }
  std::string end() { return bytes + '\0'; }
};

// n samples of 8-bit unsigned sound rising by one from `first`.
inline std::string ramp8(std::size_t n, int first = 0) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>((first + i) & 0xFF);
  return s;
}

}  // namespace kelvor::test
