/*
 * Checks channel input and output by running a Dos whose drive C is a temporary host folder. Tests
 * seed files on the host side, work on them through numbered channels, close those channels and
 * then compare the exact bytes left on the host. Refused operations are run inside failure_of,
 * which turns a thrown failure into its number and gives 0 when nothing failed. The end of the
 * file swaps the disk for a capturing printer and then runs the same kind of check through a whole
 * Pc.
 */
#include "platform/file_channel.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "common/file_items.h"
#include "platform/dos.h"
#include "platform/failure.h"
#include "platform/pc.h"
#include "tests/support/failure_of.h"
#include "tests/support/files.h"
#include "tests/support/without_root.h"

namespace kelvor::platform {
namespace {

using kelvor::test::failure_of;
using kelvor::test::failure_without_root;
using kelvor::test::file_bytes;
using kelvor::test::kRootKept;
using kelvor::test::TempDir;
using kelvor::test::write_file;

namespace fs = std::filesystem;

class FileChannels : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so dir_ must stay above root_, and root_
  // above dos_, for this list to read finished values.
  FileChannels() : root_(dir_.path()), dos_(std::make_unique<Dos>(DosSettings{{{'C', root_}}})) {}
  // Dos goes first, while the folder still exists. A test may have left RO without its write bit,
  // which would keep its entries from being deleted, so the owner's rights are put back. The error
  // code form keeps the usual case, no RO folder, from throwing in a destructor.
  ~FileChannels() override {
    dos_.reset();
    std::error_code ec;
    fs::permissions(root_ / "RO", fs::perms::owner_all, fs::perm_options::add, ec);
  }
  void put(const std::string& name, const std::string& bytes) { write_file(root_ / name, bytes); }
  // Takes the host's own spelling, so a test that opens out.txt has to look for OUT.TXT here. Line
  // ends come back as the raw bytes.
  std::string host(const std::string& name) { return file_bytes(root_ / name); }
  // Every line of an input file, and the error after the last one.
  std::vector<std::string> lines_of(const std::string& name, int* error_after) {
    // Channel 9 has to be free on entry. It is closed again below, so a caller can use this in a
    // loop.
    FileChannel& in = dos_->open(9, name, FileMode::Input);
    std::vector<std::string> lines;
    while (!in.at_end()) lines.push_back(in.read_line());
    *error_after = failure_of([&] { in.read_line(); });
    dos_->close(9);
    return lines;
  }

  TempDir dir_{"kelvor-chan"};
  fs::path root_;
  std::unique_ptr<Dos> dos_;
};

TEST_F(FileChannels, LinesEndAtCrLfLfOrCrAndTheFileAtCtrlZ) {
  struct Case {
    const char* bytes;
    std::vector<std::string> lines;
  };
  // In the first case CR LF, LF alone and CR alone each end one line, giving a, b, c and d. An
  // empty file has no lines, while a lone CR LF is one empty line. In the Ctrl-Z case the z and
  // its line end are never returned.
  const Case cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},  // a last line without a line end is a line
      {"one\r\n\r\ntwo\r\n", {"one", "", "two"}},
      {"x\r\ny\x1Az\r\n", {"x", "y"}},  // Ctrl-Z ends the file
      {"\x1A", {}},
      {"", {}},
      {"\r\n", {""}},
      {"a, \"b\"\r\n", {"a, \"b\""}},
  };
  for (const Case& c : cases) {
    put("T.TXT", c.bytes);
    int error = 0;
    // The call fills error before the next check looks at it. Reading on after the last line has
    // to fail with 62, whether the file ended at its last byte or at a Ctrl-Z.
    EXPECT_EQ(lines_of("T.TXT", &error), c.lines) << c.bytes;
    EXPECT_EQ(error, 62) << c.bytes;
  }
}

TEST_F(FileChannels, LineViewsAndLineCopiesReadTheSameUpToTheLongestLine) {
  // The channel reads 64 KiB at a time: lines and line ends that cross
  // that edge, and lines around the longest a channel takes.
  const std::size_t chunk = 64 * 1024;
  const std::size_t longest = FileChannel::kLongestLine;
  // With chunk - 3 letters, CR and LF sit at offsets 65533 and 65534 and b at 65535, so bcdef is
  // split after its first letter. With chunk - 1 letters, the CR is the last byte of one chunk and
  // its LF the first of the next, and the pair must still count as one line end.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;  // before the failure, if any
    int failure;                     // 0: the lines and then the end
  } cases[] = {
      {"line across the edge",
       std::string(chunk - 3, 'a') + "\r\nbcdef\r\n",
       {std::string(chunk - 3, 'a'), "bcdef"},
       0},
      {"CR at the edge, LF after it", std::string(chunk - 1, 'a') + "\r\nb", {std::string(chunk - 1, 'a'), "b"}, 0},
      {"Ctrl-Z after a long line",
       std::string(chunk + 5, 'a') + "\x1A"
                                     "b",
       {std::string(chunk + 5, 'a')},
       0},
      {"the longest line", std::string(longest, 'x') + "\r\ny", {std::string(longest, 'x'), "y"}, 0},
      {"the longest line ending the file", "a\n" + std::string(longest, 'x'), {"a", std::string(longest, 'x')}, 0},
      {"one byte longer", "a\r\n" + std::string(longest + 1, 'x') + "\r\n", {"a"}, 5},
  };
  for (const Case& c : cases) {
    put("L.TXT", c.bytes);
    // Both ways of reading have to give the same lines and the same failure for the same bytes.
    for (bool views : {false, true}) {
      FileChannel& in = dos_->open(9, "L.TXT", FileMode::Input);
      std::vector<std::string> lines;
      // The lines are collected outside the lambda, so those read before a failure survive it. In
      // the last case that leaves just "a" next to failure 5. next_line reports the end by
      // returning false, while read_line needs at_end asked first.
      const int failure = failure_of([&] {
        std::string_view view;
        while (views ? in.next_line(view) : !in.at_end()) lines.push_back(views ? std::string(view) : in.read_line());
      });
      EXPECT_EQ(lines, c.lines) << c.name << (views ? " (views)" : "");
      EXPECT_EQ(failure, c.failure) << c.name << (views ? " (views)" : "");
      dos_->close(9);
    }
  }
}

TEST_F(FileChannels, ByteReadsStopAtTheEnd) {
  // The literal is split because d is a hex digit and would otherwise be taken into the \x1A
  // escape.
  put("B.DAT",
      "ab\r\nc\x1A"
      "d");
  FileChannel& in = dos_->open(1, "B.DAT", FileMode::Input);
  EXPECT_EQ(in.read_bytes(3), "ab\r");
  // peek leaves the byte in place, so the get after it returns the same LF. Byte reads do not fold
  // CR LF into one line end.
  EXPECT_EQ(in.peek(), '\n');
  EXPECT_EQ(in.get(), '\n');
  EXPECT_EQ(in.get(), 'c');
  EXPECT_EQ(in.get(), -1);  // at the Ctrl-Z
  // get reports the end as -1, but read_bytes fails when it cannot deliver what was asked for.
  EXPECT_EQ(failure_of([&] { in.read_bytes(1); }), 62);
  // The length counts the Ctrl-Z and the d behind it: 4 + 1 + 1 + 1 = 7, although reading stops
  // after 5.
  EXPECT_EQ(in.length(), 7);
}

TEST_F(FileChannels, ItemsAreReadAcrossLines) {
  put("S.INI", "C:\\ZOL\\, 65\r\n   1,2\r\n\"a, b\"\r\nlast");
  FileChannel& in = dos_->open(1, "S.INI", FileMode::Input);
  EXPECT_EQ(common::read_item(in, common::ItemKind::Text).text, "C:\\ZOL\\");
  // The blank before 65 is skipped and the line end after it is used up. That is why the read_line
  // below starts on the second line and not on an empty rest of the first. read_line itself keeps
  // leading blanks.
  EXPECT_EQ(common::read_item(in, common::ItemKind::Int16).number, 65);
  EXPECT_EQ(in.read_line(), "   1,2");
  // Quotes protect the comma and are not part of the item. The next item, last, is ended by the
  // end of the file alone.
  EXPECT_EQ(common::read_item(in, common::ItemKind::Text).text, "a, b");
  EXPECT_EQ(common::read_item(in, common::ItemKind::Text).text, "last");
  EXPECT_EQ(failure_of([&] { common::read_item(in, common::ItemKind::Int16); }), 62);
}

TEST_F(FileChannels, OutputLinesEndInCrLfAndUsePrintZones) {
  FileChannel& out = dos_->open(1, "out.txt", FileMode::Output);
  out.print_item("A");
  // Zones are 14 columns wide: A and 13 blanks put B in column 15. Two zone steps after B skip one
  // whole zone, so C lands in column 43 after 27 blanks.
  out.next_zone();
  out.print_item("B");
  out.next_zone();
  out.next_zone();
  out.print_item("C");
  out.end_line();
  // Columns count from 1, so moving to column 5 writes four blanks.
  out.move_to_column(5);
  out.print_line("D");
  // Lines in a file are as long as written: no wrap at 80.
  out.print_item(std::string(70, 'x'));
  out.print_item(std::string(70, 'y'));
  out.end_line();
  out.print_item(std::string(200, 'z'));
  // 200 + 60 = 260 is more than 255, so the whole item moves to the next line instead of being
  // split.
  out.print_item(std::string(60, 'w'));  // past 255: the fit rule begins a new line
  out.end_line();
  EXPECT_EQ(out.width(), 255);
  dos_->close(1);
  EXPECT_EQ(host("OUT.TXT"), "A" + std::string(13, ' ') + "B" + std::string(27, ' ') + "C\r\n" + "    D\r\n" +
                                 std::string(70, 'x') + std::string(70, 'y') + "\r\n" + std::string(200, 'z') + "\r\n" +
                                 std::string(60, 'w') + "\r\n");
}

TEST_F(FileChannels, AppendCreatesOrGoesOnAfterTheLastByte) {
  dos_->open(1, "NEW.ZOL", FileMode::Append).print_line(".cls");
  dos_->close(1);
  EXPECT_EQ(host("NEW.ZOL"), ".cls\r\n");

  put("OLD.ZOL", "x\r\n@STOP ");
  // The old file does not end in a line end, so the new text continues its last line and gives
  // "@STOP .cls".
  dos_->open(1, "OLD.ZOL", FileMode::Append).print_line(".cls");
  dos_->close(1);
  EXPECT_EQ(host("OLD.ZOL"), "x\r\n@STOP .cls\r\n");

  // Output mode drops the old contents, and put_text adds no line end of its own.
  dos_->open(1, "OLD.ZOL", FileMode::Output).put_text("new");
  dos_->close(1);
  EXPECT_EQ(host("OLD.ZOL"), "new");
}

TEST_F(FileChannels, ChannelNumbersAndModes) {
  put("IN.TXT", "line\r\n");
  FileChannel& in = dos_->open(1, "IN.TXT", FileMode::Input);
  FileChannel& out = dos_->open(2, "OUT.TXT", FileMode::Output);
  FileChannel& rec = dos_->open(3, "REC.DAT", FileMode::Random);
  // The cases run in order on the three channels opened above. Channel 4 is tried again and again,
  // so an open that fails must leave its number free. Numbers run from 1 to 255, which makes 0 and
  // 256 fail with 52, the same number an unopened channel gives.
  const std::pair<std::function<void()>, int> cases[] = {
      {[&] { dos_->open(1, "OTHER.TXT", FileMode::Output); }, 55},
      {[&] { dos_->open(4, "OUT.TXT", FileMode::Input); }, 55},  // open for writing elsewhere
      {[&] { dos_->open(4, "IN.TXT", FileMode::Output); }, 55},  // open for reading elsewhere
      {[&] { dos_->open(4, "MISSING.TXT", FileMode::Input); }, 53},
      {[&] { dos_->open(4, "NOPATH\\X.TXT", FileMode::Output); }, 76},
      {[&] { dos_->open(4, "", FileMode::Input); }, 64},
      {[&] { dos_->open(4, "SUB\\", FileMode::Output); }, 64},
      {[&] { dos_->open(0, "X", FileMode::Output); }, 52},
      {[&] { dos_->open(256, "X", FileMode::Output); }, 52},
      {[&] { dos_->open(4, "X", FileMode::Random, 0); }, 59},
      {[&] { dos_->channel(7); }, 52},
      {[&] { dos_->channel(-1); }, 52},
      {[&] { in.put_text("x"); }, 54},
      {[&] { in.end_line(); }, 54},
      {[&] { in.get_record(1); }, 54},
      {[&] { out.read_line(); }, 54},
      {[&] { out.at_end(); }, 54},
      {[&] { common::read_item(out, common::ItemKind::Text); }, 54},
      {[&] { rec.print_line("x"); }, 54},
      {[&] { rec.peek(); }, 54},
      {[&] { dos_->kill("IN.TXT"); }, 55},
      {[&] { dos_->rename("OUT.TXT", "OUT2.TXT"); }, 55},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(failure_of(cases[i].first), cases[i].second) << "case " << i;
  }
  // Two readers of one file are fine.
  EXPECT_EQ(dos_->open(4, "in.txt", FileMode::Input).read_line(), "line");
  EXPECT_EQ(&dos_->channel(2), &out);
  // Channels 1 to 4 are in use by now, the last one from the second reader just above, so 5 is the
  // lowest free number. Once 2 is closed, 2 is the answer again.
  EXPECT_EQ(dos_->free_channel(), 5);
  dos_->close(2);
  dos_->close(2);  // closing a closed channel is no error
  EXPECT_FALSE(dos_->is_open(2));
  EXPECT_EQ(dos_->free_channel(), 2);
  EXPECT_EQ(failure_of([&] { dos_->channel(2); }), 52);
}

TEST_F(FileChannels, FreeChannelRunsOut) {
  put("A", "");
  // One file can fill all the channels because any number of readers may share it.
  for (int n = 1; n <= 255; ++n) dos_->open(n, "A", FileMode::Input);
  EXPECT_EQ(failure_of([&] { dos_->free_channel(); }), 67);
  dos_->close_all();
  EXPECT_EQ(dos_->free_channel(), 1);
}

TEST_F(FileChannels, KillRenameAndExists) {
  put("a.txt", "a");
  put("B.TXT", "b");
  fs::create_directory(root_ / "SUB");
  // Names are matched without regard to case: the host file is a.txt.
  EXPECT_TRUE(dos_->exists("A.TXT"));
  EXPECT_FALSE(dos_->exists("SUB"));
  // A malformed name or an unknown drive answers false here and does not fail, so callers can ask
  // about any text.
  EXPECT_FALSE(dos_->exists("BAD+NAME"));
  EXPECT_FALSE(dos_->exists("Q:X"));
  EXPECT_EQ(failure_of([&] { dos_->rename("A.TXT", "b.txt"); }), 58);
  EXPECT_EQ(failure_of([&] { dos_->rename("A.TXT", "a.TXT"); }), 58);  // itself
  EXPECT_EQ(failure_of([&] { dos_->rename("GONE.TXT", "C.TXT"); }), 53);
  EXPECT_EQ(failure_of([&] { dos_->rename("A.TXT", "NOPATH\\C.TXT"); }), 76);
  // A rename can move a file into another folder. The new name is stored in upper case, so the
  // host has C.BAK.
  dos_->rename("A.TXT", "SUB\\c.bak");
  EXPECT_EQ(host("SUB/C.BAK"), "a");
  EXPECT_FALSE(dos_->exists("A.TXT"));
  EXPECT_EQ(failure_of([&] { dos_->kill("A.TXT"); }), 53);
  // A pattern is refused as a name and deletes nothing, so B.TXT is still there to be removed by
  // its own name below.
  EXPECT_EQ(failure_of([&] { dos_->kill("*.TXT"); }), 64);
  EXPECT_EQ(failure_of([&] { dos_->kill("SUB"); }), 75);
  dos_->kill("b.txt");
  EXPECT_FALSE(fs::exists(root_ / "B.TXT"));
  EXPECT_EQ(failure_of([&] { dos_->open(1, "SUB", FileMode::Input); }), 75);
}

TEST_F(FileChannels, SpecialHostFilesAreNoFiles) {
  ASSERT_EQ(::mkfifo((root_ / "PIPE").c_str(), 0666), 0);
  EXPECT_EQ(failure_of([&] { dos_->open(1, "PIPE", FileMode::Input); }), 53);  // and does not wait for a writer
  EXPECT_EQ(failure_of([&] { dos_->open(1, "pipe", FileMode::Output); }), 70);
  // The pipe is the only entry in the folder, so an empty listing shows that it was left out.
  EXPECT_TRUE(dos_->search("*.*").entries.empty());
}

TEST_F(FileChannels, RecordsByNumber) {
  FileChannel& rec = dos_->open(1, "R.DAT", FileMode::Random, 16);
  EXPECT_EQ(rec.record_length(), 16);
  // Record 2 covers bytes 17 to 32 of the file, which makes the length 32. The five letters are
  // filled up with blanks to 16, while record 1, never written, reads as zero bytes.
  rec.put_record(2, "hello");
  EXPECT_EQ(rec.length(), 32);
  EXPECT_EQ(rec.get_record(1), std::string(16, '\0'));
  EXPECT_EQ(rec.get_record(2), "hello" + std::string(11, ' '));
  // Reading past the end gives zero bytes and does not lengthen the file: the host copy below
  // still has 32 bytes.
  EXPECT_EQ(rec.get_record(5), std::string(16, '\0'));
  rec.put_record(1, std::string(16, 'a'));
  // Data longer than the record is refused whole, and record 1 keeps its sixteen letters.
  EXPECT_EQ(failure_of([&] { rec.put_record(1, std::string(17, 'a')); }), 50);
  EXPECT_EQ(failure_of([&] { rec.get_record(0); }), 63);
  dos_->close(1);
  EXPECT_EQ(host("R.DAT"), std::string(16, 'a') + "hello" + std::string(11, ' '));
  // Without a length given, records are 128 bytes.
  EXPECT_EQ(dos_->open(1, "R.DAT", FileMode::Random).record_length(), 128);
}

TEST_F(FileChannels, FailedWriteKeepsWhatCameBefore) {
  const std::pair<int, int> faults[] = {{ENOSPC, 61}, {EIO, 57}};
  for (auto [host_errno, number] : faults) {
    FileChannel& out = dos_->open(1, "FULL.TXT", FileMode::Output);
    // Ten bytes are let through before the fault. "first" with its line end takes 7, so 3 bytes of
    // "second" still fit and "sec" is what reaches the file.
    dos_->inject_write_fault(10, host_errno);
    out.print_line("first");  // 7 bytes
    EXPECT_EQ(failure_of([&] { out.print_line("second"); }), number);
    // A later write fails with the same number, and none of its text shows up in the file.
    EXPECT_EQ(failure_of([&] { out.print_line("third"); }), number);
    // The fault is lifted before closing, yet the close must not add the rest of the failed lines.
    // Output mode starts the file afresh for the next fault.
    dos_->inject_write_fault(-1, 0);
    dos_->close_all();
    EXPECT_EQ(host("FULL.TXT"), "first\r\nsec");  // the disk took what it had room for
  }
}

TEST_F(FileChannels, ReadOnlyFolderRefusesWrites) {
  fs::create_directory(root_ / "RO");
  put("RO/OLD.TXT", "kept\r\n");
  // Root ignores permission bits, so the refusals have to be provoked without root rights, and the
  // folder must then be reachable for whoever the test runs as.
  fs::permissions(root_, fs::perms::all);  // reachable for everyone
  fs::permissions(root_ / "RO", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(root_ / "RO" / "OLD.TXT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  int create = failure_without_root([&] { dos_->open(1, "RO\\NEW.TXT", FileMode::Output); });
  if (create == kRootKept) GTEST_SKIP() << "cannot drop root rights here";
  EXPECT_EQ(create, 70);
  EXPECT_EQ(failure_without_root([&] { dos_->open(1, "RO\\OLD.TXT", FileMode::Append); }), 70);
  // On the host, deleting is a right on the folder and not on the file, and RO has no write bit.
  EXPECT_EQ(failure_without_root([&] { dos_->kill("RO\\OLD.TXT"); }), 70);
  // 0 means no failure: reading needs no write right.
  EXPECT_EQ(failure_without_root([&] { dos_->open(1, "RO\\OLD.TXT", FileMode::Input); }), 0);
  EXPECT_FALSE(fs::exists(root_ / "RO" / "NEW.TXT"));
  EXPECT_EQ(host("RO/OLD.TXT"), "kept\r\n");
}

// Settings files are replaced only when the new version is whole.
TEST_F(FileChannels, ReplacingOutputTakesTheOldFilesPlaceOnlyWhenComplete) {
  put("setup.ini", "old\r\n");
  FileChannel& out = dos_->open_replacing(1, "SETUP.INI");
  out.print_line("new");
  // The target counts as open from the start, whatever case its name is typed in.
  EXPECT_EQ(failure_of([&] { dos_->open_replacing(2, "setup.ini"); }), 55);
  EXPECT_EQ(host("setup.ini"), "old\r\n");               // nothing changes before the close
  EXPECT_TRUE(dos_->search("*.*").entries.size() == 1);  // the new version is not listed
  dos_->close(1);
  EXPECT_EQ(host("setup.ini"), "new\r\n");  // under its host name
  EXPECT_FALSE(fs::exists(root_ / "SETUP.INI"));

  // A write that fails leaves the earlier file and no trace of the new one.
  FileChannel& full = dos_->open_replacing(1, "SETUP.INI");
  // Only two bytes of "longer" get through before the disk counts as full.
  dos_->inject_write_fault(2, ENOSPC);
  EXPECT_EQ(failure_of([&] { full.print_line("longer"); }), 61);
  dos_->inject_write_fault(-1, 0);
  dos_->close_all();
  EXPECT_EQ(host("setup.ini"), "new\r\n");
  // A single entry in the folder means that the half-written version was removed too.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);

  // Two channels writing one new file.
  dos_->open_replacing(1, "FRESH.INI");
  EXPECT_EQ(failure_of([&] { dos_->open_replacing(2, "fresh.ini"); }), 55);
  dos_->close_all();
  EXPECT_EQ(host("FRESH.INI"), "");
}

TEST_F(FileChannels, ReplacingOutputRefusesAFileThatMayNotBeWritten) {
  put("RO.INI", "kept\r\n");
  // The folder is writable for everyone, so the missing write bit of the file itself has to cause
  // the refusal. The host alone would allow a new file to be put in its place.
  fs::permissions(root_, fs::perms::all);
  fs::permissions(root_ / "RO.INI", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  int replace = failure_without_root([&] { dos_->open_replacing(1, "RO.INI"); });
  if (replace == kRootKept) GTEST_SKIP() << "cannot drop root rights here";
  EXPECT_EQ(replace, 70);
  EXPECT_EQ(host("RO.INI"), "kept\r\n");
}

TEST(FileChannelErrno, HostFailuresMapToDosNumbers) {
  const std::pair<int, int> cases[] = {
      {ENOENT, 53}, {ENOTDIR, 76}, {EACCES, 70}, {EPERM, 70},  {EROFS, 70}, {EISDIR, 75},
      {ENOSPC, 61}, {EDQUOT, 61},  {EMFILE, 67}, {ENFILE, 67}, {EIO, 57},   {ENAMETOOLONG, 64},
  };
  for (auto [err, number] : cases) EXPECT_EQ(static_cast<int>(failure_for_errno(err)), number) << err;
}

// A printer stand-in that keeps what it is sent.
struct Capture {
  std::string bytes;
  int opens = 0, closes = 0;
};

// Hands out sinks that all write into one Capture, so the output of several devices ends up in one
// string in the order it was sent. The Capture is held by reference and must outlive the opener
// and its sinks.
class CaptureOpener : public DeviceOpener {
 public:
  explicit CaptureOpener(Capture& c) : c_(c) {}
  std::unique_ptr<ByteSink> open_output(std::string_view device) override {
    struct Sink : ByteSink {
      explicit Sink(Capture& into) : c(into) {}
      void write(std::string_view b) override { c.bytes += b; }
      void close() override { ++c.closes; }
      Capture& c;
    };
    ++c_.opens;
    // The name in brackets marks where an opening falls in the stream and shows the form in which
    // the device name arrives: LPT1 for "lpt1:".
    c_.bytes += "[" + std::string(device) + "]";
    return std::make_unique<Sink>(c_);
  }

 private:
  Capture& c_;
};

TEST_F(FileChannels, PrinterNamesOpenTheDevice) {
  // Without an opener there is no printer to reach, so the open fails with 68.
  EXPECT_EQ(failure_of([&] { dos_->open(1, "LPT1:", FileMode::Output); }), 68);
  Capture capture;
  dos_->set_device_opener(std::make_shared<CaptureOpener>(capture));
  EXPECT_EQ(failure_of([&] { dos_->open(1, "prn", FileMode::Input); }), 54);
  FileChannel& lpt = dos_->open(1, "lpt1:", FileMode::Output);
  EXPECT_TRUE(lpt.is_device());
  EXPECT_EQ(lpt.width(), 80);
  lpt.print_line("hi");
  // The printer is 80 columns wide, so a line end is put in after 80 letters and two are left for
  // the next line. The form feed then passes through unchanged.
  lpt.put_text(std::string(82, 'x'));
  lpt.put_text("\f");
  dos_->open(2, "LPT2", FileMode::Append).print_line("two");
  dos_->close(1);
  EXPECT_EQ(capture.closes, 1);
  // capture is destroyed before the fixture's dos_, so the remaining channel is closed while its
  // target still exists.
  dos_->close_all();
  EXPECT_EQ(capture.closes, 2);
  EXPECT_EQ(capture.bytes, "[LPT1]hi\r\n" + std::string(80, 'x') + "\r\nxx\f[LPT2]two\r\n");
  EXPECT_FALSE(fs::exists(root_ / "LPT1"));
}

TEST_F(FileChannels, EndingTheProgramClosesItsFiles) {
  Settings settings;
  settings.display.headless = true;
  // The Pc gets its own Dos on the same folder, which lets host see what it wrote.
  settings.dos.drives['C'] = root_;
  auto pc = Pc::create(settings);
  pc->dos().open(1, "LOG.TXT", FileMode::Append).print_line("kept");
  pc->close_all();
  EXPECT_FALSE(pc->dos().is_open(1));
  EXPECT_EQ(host("LOG.TXT"), "kept\r\n");
}

}  // namespace
}  // namespace kelvor::platform
