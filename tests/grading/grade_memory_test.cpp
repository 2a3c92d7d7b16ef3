// Hostile grade files through the real SCORER: memory stays bounded by what
// the reader needs, whatever the file claims or holds on one line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/files.h"
#include "tests/support/measured_child.h"

namespace kelvor::test {
namespace {

const std::string kScorer = std::string(KELVOR_BINARY_DIR) + "/scorer";
constexpr off_t kHuge = 48 << 20;

// A header line with the counts as text in their columns (36-40, 47-53).
std::string header(const std::string& identifications, const std::string& questions) {
  std::string h = "Test:LESSON.ZOL  Dt: 01-15-92 IDs: ";
  h += std::string(5 - identifications.size(), ' ') + identifications + " Qst: ";
  return h + std::string(7 - questions.size(), ' ') + questions + "\r\n";
}

// BIG.OUT: `start`, then the file grown to `size` with NUL bytes (sparse,
// so that neither the disk nor this process holds them).
void write_sparse(const TempDir& dir, const std::string& start, off_t size) {
  write_file(dir.path() / "BIG.OUT", start);
  ASSERT_EQ(::truncate((dir.path() / "BIG.OUT").c_str(), size), 0);
}

// BIG.OUT: `start`, then `lines` empty lines, written a piece at a time: the
// child starts as a copy of this process.
void write_many_lines(const TempDir& dir, const std::string& start, std::size_t lines) {
  std::ofstream out(dir.path() / "BIG.OUT", std::ios::binary);
  out << start;
  const std::string piece(1 << 16, '\n');
  for (std::size_t done = 0; done < lines; done += piece.size()) out << piece;
}

MeasuredChild score_in_child(const TempDir& dir) {
  write_file(dir.path() / "KEYS.TXT", "GBIG.OUT{Enter}SS");
  return run_measured(kScorer, dir.path(), {{"KELVOR_DISPLAY", "headless"}, {"KELVOR_KEYS", "KEYS.TXT"}});
}

TEST(GradeMemory, HostileFilesCostNoMoreThanTheReaderKeeps) {
  TempDir dir("kelvor-grade-memory");
  write_file(dir.path() / "BIG.OUT", "@@@@@@@\r\n" + header("1", "0") + "PUPIL\r\nRight answers: 0\r\n");
  const MeasuredChild small = score_in_child(dir);
  ASSERT_EQ(small.status, 3);  // keys exhausted at "Press ENTER"
  const long bound_kib = small.peak_resident_kib + 24 * 1024;

  // One line of 48 MiB with no marker: passed over in the search for one.
  write_sparse(dir, "", kHuge);
  const MeasuredChild one_line = score_in_child(dir);
  EXPECT_EQ(one_line.status, 3);
  EXPECT_LT(one_line.peak_resident_kib, bound_kib) << "one line";

  // A header that claims a billion identification lines, and eight million
  // empty ones: refused once the record holds 8 MiB.
  write_many_lines(dir, "@@@@@@@\r\n" + header("1E9", "0"), 8 << 20);
  const MeasuredChild lines = score_in_child(dir);
  EXPECT_EQ(lines.status, 1);
  EXPECT_LT(lines.peak_resident_kib, bound_kib) << "identification lines";

  // A question item of 48 MiB: refused past the longest line.
  write_sparse(dir, "@@@@@@@\r\n" + header("0", "1"), kHuge);
  const MeasuredChild item = score_in_child(dir);
  EXPECT_EQ(item.status, 1);
  EXPECT_LT(item.peak_resident_kib, bound_kib) << "question item";
}

}  // namespace
}  // namespace kelvor::test
