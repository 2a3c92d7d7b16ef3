// libFuzzer target: any bytes as an encoded file, decoded as the decoder
// does it: read through a file channel, the header's key, then every line
// expanded into a small batch that is written away whenever it fills. Run
// it with a memory cap (-rss_limit_mb, -malloc_limit_mb): whatever a line's
// runs claim, the batch never holds more than its limit and one run. What
// is written away must be the line decoded whole, the channel's lines must
// be those of the in-memory splitter, and a line that fails must fail the
// same way both ways and leave the batch as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "encoder/encoded_file.h"
#include "platform/dos.h"
#include "platform/failure.h"
#include "platform/file_channel.h"

using namespace kelvor;

namespace {

constexpr std::size_t kBatchLimit = 4096;

// One drive for the whole run, in a folder of its own.
struct Drive {
  std::filesystem::path folder;
  platform::Dos dos;

  static std::filesystem::path make_folder() {
    const auto path = std::filesystem::temp_directory_path() / ("kelvor-decode-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }
  Drive() : folder(make_folder()), dos(platform::DosSettings{{{'C', folder}}}) {}
  ~Drive() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

Drive& drive() {
  static Drive d;
  return d;
}

// The line decoded whole, or the site where it fails.
struct Whole {
  std::string text;
  std::optional<encoder::LineFailure::Site> failure;
};

Whole decode_whole(std::string_view packed, int16_t key) {
  Whole whole;
  try {
    whole.text = encoder::text_unpack(packed, key);
  } catch (const encoder::LineFailure& failure) {
    whole.failure = failure.site();
  }
  return whole;
}

// Decodes one line into the batch as the decoder does, checking it against
// the line decoded whole. False once the line fails.
bool decode_line(std::string& batch, std::string_view packed, int16_t key) {
  const Whole whole = decode_whole(packed, key);
  const std::string before = batch;
  std::size_t compared = 0;         // of the line, against what was written away
  std::size_t kept = batch.size();  // bytes of earlier lines at the batch's start
  try {
    encoder::append_decoded_line(batch, packed, key, batch.size() + kBatchLimit, [&] {
      if (batch.size() >= 2 * kBatchLimit + encoder::kLongestRun) std::abort();
      const std::string_view part = std::string_view(batch).substr(kept);
      if (whole.text.compare(compared, part.size(), part) != 0) std::abort();
      compared += part.size();
      kept = 0;
      batch.clear();
    });
  } catch (const encoder::LineFailure& failure) {
    if (whole.failure != failure.site() || batch != before) std::abort();
    return false;
  }
  if (whole.failure || whole.text.compare(compared, std::string::npos, std::string_view(batch).substr(kept)) != 0)
    std::abort();
  batch += "\r\n";
  if (batch.size() >= kBatchLimit) batch.clear();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  Drive& d = drive();
  // A new file each time: a file cut short and written again is put on
  // the disk at once by some file systems, which would make each run wait.
  std::filesystem::remove(d.folder / "IN.ENC");
  std::ofstream(d.folder / "IN.ENC", std::ios::binary).write(file.data(), static_cast<std::streamsize>(size));
  const std::vector<std::string_view> expected = encoder::text_lines(file);

  platform::FileChannel& in = d.dos.open(1, "IN.ENC", platform::FileMode::Input);
  std::vector<std::string> lines;
  try {
    std::string_view line;
    std::optional<int16_t> key;
    std::string batch;
    bool decoding = false;
    while (in.next_line(line)) {
      lines.emplace_back(line);
      if (lines.size() == 1) {
        key = encoder::read_header(line);  // 6 for a key past 16 bits: the decoder's error report
        decoding = key.has_value();
      } else if (decoding) {
        decoding = decode_line(batch, line, *key);
      }
    }
  } catch (const platform::Failure& failure) {
    // Only a line longer than a channel takes, or a header key past 16 bits.
    if (failure.number() != 5 && failure.number() != 6) std::abort();
    d.dos.close(1);
    return 0;
  }
  d.dos.close(1);
  if (lines.size() != expected.size()) std::abort();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] != expected[i]) std::abort();
  return 0;
}
