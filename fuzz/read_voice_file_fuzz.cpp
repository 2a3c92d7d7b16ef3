// libFuzzer target: any bytes as a voice file, read in pieces of a size
// the first byte picks. Every piece is whole frames within the buffer,
// nothing is read past the file, and the reading ends: a loop is broken
// after a while, as a player's break key would.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "voice/voice_file.h"

using namespace kelvor::voice;

namespace {

struct BoundedSource final : VoiceSource {
  VoiceBytes bytes;
  std::size_t size, at = 0;
  explicit BoundedSource(std::span<const std::uint8_t> b) : bytes(b), size(b.size()) {}
  std::size_t read(std::uint8_t* out, std::size_t n) override {
    std::size_t got = bytes.read(out, n);
    at += got;
    if (at > size) std::abort();
    return got;
  }
  bool seek(std::uint64_t offset) override {
    if (!bytes.seek(offset)) return false;
    at = static_cast<std::size_t>(offset);
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::size_t capacity = 4 + data[0] % 64;
  BoundedSource source(std::span(data + 1, size - 1));
  VoiceReader reader(source);
  std::vector<std::uint8_t> buffer(capacity);
  for (int piece = 0;; ++piece) {
    if (piece % 64 == 63) reader.break_loop();
    if (piece > 1000000) std::abort();  // a loop that no break ends
    VoicePiece p = reader.next(buffer.data(), buffer.size());
    if (p.kind == VoicePiece::Kind::End) break;
    if (p.kind != VoicePiece::Kind::Sound) continue;
    if (p.bytes == 0 || p.bytes > capacity || p.bytes % static_cast<std::size_t>(p.format.frame_bytes()) != 0)
      std::abort();
    if (p.format.rate_hz < VoiceReader::kMinRateHz || p.format.rate_hz > VoiceReader::kMaxRateHz) std::abort();
  }
  return 0;
}
