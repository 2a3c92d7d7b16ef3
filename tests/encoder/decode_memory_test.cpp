// Hostile encoded files through the real program: a line of run markers
// expands 74 times, and the decoder must not hold it whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "encoder/encoded_file.h"
#include "platform/file_channel.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"
#include "tests/support/measured_child.h"

namespace kelvor::test {
namespace {

const std::string kZoldesk = std::string(KELVOR_BINARY_DIR) + "/zoldesk";

// IN.ENC: the header for "pw", then `runs` runs of 223 of one character on
// one line. Written a piece at a time: the child starts as a copy of this
// process, and whatever this process holds then counts in the child's peak.
void write_line_of_runs(const TempDir& dir, std::size_t runs) {
  const int16_t key = encoder::derive_password_key("pw");
  std::ofstream out(dir.path() / "IN.ENC", std::ios::binary);
  out << encoder::header_line(key) << "\r\n";
  const std::string run = "\xFB\xFF" + encoder::shift_line("k", key);
  std::string piece;
  for (int i = 0; i < 4096; ++i) piece += run;
  for (std::size_t done = 0; done < runs; done += 4096)
    out.write(piece.data(), static_cast<std::streamsize>(std::min<std::size_t>(4096, runs - done) * run.size()));
  out << "\r\n";
}

// Decodes IN.ENC into OUT.TXT; the script's end ends the program.
MeasuredChild decode_in_child(const TempDir& dir, std::size_t runs) {
  write_line_of_runs(dir, runs);
  write_file(dir.path() / "KEYS.TXT", "4{Enter}d{Enter}in.enc{Enter}out.txt{Enter}pw{Enter}");
  return run_measured(kZoldesk, dir.path(), {{"KELVOR_DISPLAY", "headless"}, {"KELVOR_KEYS", "KEYS.TXT"}});
}

TEST(DecodeMemory, ALineOfRunMarkersNeverGrowsWholeInMemory) {
  TempDir dir("kelvor-decode-memory");
  const MeasuredChild small = decode_in_child(dir, 1);
  ASSERT_EQ(small.status, 3);  // keys exhausted at " Press Enter:"
  ASSERT_EQ(file_bytes(dir.path() / "OUT.TXT"), std::string(223, 'k') + "\r\n");

  // The longest line a channel takes: 78 MB once expanded, written in parts.
  const std::size_t most_runs = platform::FileChannel::kLongestLine / 3;
  const MeasuredChild longest = decode_in_child(dir, most_runs);
  EXPECT_EQ(longest.status, 3);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "OUT.TXT"), most_runs * 223 + 2);

  // Forty megabytes on one line: refused once the line passes the longest
  // (error 5 at the report), before it is expanded at all.
  const MeasuredChild forty = decode_in_child(dir, 40 * 1024 * 1024 / 3);
  EXPECT_EQ(forty.status, 3);  // keys exhausted at the error report
  EXPECT_EQ(file_bytes(dir.path() / "OUT.TXT"), "");

  // A few buffers of a megabyte more than the smallest file takes (which
  // counts this process too, as the child's start); the longest line alone
  // would take 78 MB whole.
  const long bound_kib = small.peak_resident_kib + 16 * 1024;
  EXPECT_LT(longest.peak_resident_kib, bound_kib) << "small file: " << small.peak_resident_kib << " KiB";
  EXPECT_LT(forty.peak_resident_kib, bound_kib) << "small file: " << small.peak_resident_kib << " KiB";
}

}  // namespace
}  // namespace kelvor::test
