// The host running out of memory never reaches the user as a crash: the
// program's own handler reports error 7 "Out of memory", and where a
// program has none the standard message ends it. Memory runs out here by
// a limit on single allocations, which this test file sets for the whole
// test program (none unless a test asks for one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "grading/scorer.h"
#include "tests/desk/desk_run.h"
#include "tests/support/answers.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"

namespace {
thread_local std::size_t g_largest_allocation = static_cast<std::size_t>(-1);
}  // namespace

// The replacement pair: what this new takes from malloc, this delete gives
// back to free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (size > g_largest_allocation) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace kelvor::test {
namespace {

// While it lives, no single allocation of more than `bytes` succeeds.
class AllocationLimit {
 public:
  explicit AllocationLimit(std::size_t bytes) { g_largest_allocation = bytes; }
  ~AllocationLimit() { g_largest_allocation = static_cast<std::size_t>(-1); }
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;
};

constexpr std::size_t kLimit = 256 * 1024;
const std::string kLongLine(512 * 1024, 'x');

TEST(OutOfMemory, TheDesksErrorReportShowsErrorSeven) {
  ScratchDir dir("oom-desk");
  write_file(dir.path() / "SRC.TXT", kLongLine + "\r\n");
  HeadlessRun run;
  {
    AllocationLimit limit(kLimit);
    run = run_zoldesk(dir.settings(), answers({"4", "e", "pw", "src.txt", "out.enc", ""}) + answers({"6"}));
  }
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run, "Error: 7   REFERENCE:")) << joined_screen(run);
}

TEST(OutOfMemory, WithoutAHandlerTheStandardMessageEndsTheProgram) {
  ScratchDir dir("oom-scorer");
  write_file(dir.path() / "BIG.OUT", "@@@@@@@\r\nTest:LESSON.ZOL  Dt: 01-15-92 IDs:     1 Qst:       0\r\n" +
                                         kLongLine + "\r\nRight answers: 0\r\n");
  HeadlessRun run;
  {
    AllocationLimit limit(kLimit);
    run = run_headless(dir.settings(), "GBIG.OUT{Enter}SS", "",
                       [](platform::Pc& pc, const std::string&) { grading::Scorer(pc).run_scorer(); });
  }
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(screen_shows(run, "\nOut of memory\n")) << joined_screen(run);
}

}  // namespace
}  // namespace kelvor::test
