/*
 * Plays whole setup dialogues from scripted keys and checks the screens and the bytes of the
 * settings file, KELVOR2.INI for the product setup and CREATE.INI for the CREATE setup. The first
 * is reached through the "/S" tail or menu choice 2, the second through menu choice 3. Keys must
 * follow the dialogue step by step: when they run out early the run ends with status 3, and a
 * refused answer needs another after it. Failure tests expect the error report and, where a file
 * was there before, its old bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <utility>

#include "tests/desk/desk_run.h"
#include "tests/support/files.h"

namespace kelvor::test {
namespace {

// The product setup's questions answered with their defaults (drive,
// its confirmation, line length, tab stops, the two colour grids) and the
// Enter that saves.
const std::string kDefaultSetup = answers({"", "Y", "", "", "", "1", "2", ""});

// Product setup through "/S": the answers in order, then the saving Enter.
struct ProductCase {
  // Becomes part of the folder name and, through the name generator below, of the test name, so it
  // must be unique and made of letters, digits and underscores.
  const char* name;
  std::string keys;
  const char* file;
};

void PrintTo(const ProductCase& c, std::ostream* os) { *os << c.name; }

class ProductSetup : public ::testing::TestWithParam<ProductCase> {};

TEST_P(ProductSetup, WritesKelvor2IniByteForByte) {
  ScratchDir dir(std::string("setup-") + GetParam().name);
  auto run = run_zoldesk(dir.settings(), GetParam().keys, "/S");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(file_bytes(dir.path() / "KELVOR2.INI"), GetParam().file);
  // With "/S" the setup clears the screen and ends.
  EXPECT_EQ(run.screen_row(1), std::string(80, ' '));
}

// In "variants", n turns down the stops 1;2 and the next answer replaces them, its quotes left out
// of the file. 0 draws the colour grid, 50 picks 8 on 6, 51 lies past the last entry and is asked
// again, and 21 gives 15 , 1. In "colon" the tab text x goes to the file as typed.
INSTANTIATE_TEST_SUITE_P(Answers, ProductSetup,
                         ::testing::Values(ProductCase{"defaults", kDefaultSetup,
                                                       "C:\r\n 79 \r\n5;10;20;30;40;50\r\n 7 , 0 \r\n 0 , 7 \r\n"},
                                           // a lower-case letter gets its colon; "yes" is no Y and starts again;
                                           // AB becomes AB: and is too long; 20 and 80 are asked again.
                                           ProductCase{"variants",
                                                       answers({"AB", "a", "yes", "d:", "y", "20", "80", "40", "1;2",
                                                                "n", "\"9;12\"", "", "0", "50", "51", "21", ""}),
                                                       "D:\r\n 40 \r\n9;12\r\n 8 , 6 \r\n 15 , 1 \r\n"},
                                           ProductCase{"colon", answers({":", "Y", "0", "1,2", "x", "", "1", "1", ""}),
                                                       ":\r\n 79 \r\nx\r\n 7 , 0 \r\n 7 , 0 \r\n"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ProductSetupScreens, TabStopsShownAreThoseInsideTheLineLength) {
  ScratchDir dir("setup-tabs");
  // With a line length of 40 the default stops 40 and 50 drop out of the display: a stop has to
  // lie below the length, not on it.
  auto run = run_zoldesk(dir.settings(), answers({"", "Y", "40", "", "", "1", "2", ""}), "/S");
  EXPECT_TRUE(screen_shows(run, "Tabs stops are set at\n 5  10  20  30\nIs that correct (y/N) :\n"));
  EXPECT_TRUE(screen_shows(run, "column numbers separated by semicolons . The default is"));
  // The whole text still goes to the file.
  EXPECT_NE(file_bytes(dir.path() / "KELVOR2.INI").find("5;10;20;30;40;50\r\n"), std::string::npos);
}

TEST(ProductSetupScreens, MoreThanTenTabStopsShowTheFirstTen) {
  ScratchDir dir("setup-eleven");
  // Eleven stops, 2 to 12: the display ends at 11, the tenth, while the file gets all of them.
  auto run = run_zoldesk(dir.settings(), answers({"", "Y", "", "2;3;4;5;6;7;8;9;10;11;12", "", "1", "2", ""}), "/S");
  EXPECT_TRUE(screen_shows(run, "Tabs stops are set at\n 2  3  4  5  6  7  8  9  10  11\nIs that correct (y/N) :"));
  EXPECT_NE(file_bytes(dir.path() / "KELVOR2.INI").find("\r\n2;3;4;5;6;7;8;9;10;11;12\r\n"), std::string::npos);
}

TEST(ProductSetupScreens, ColourGridStaysWhileBothQuestionsAreAsked) {
  ScratchDir dir("setup-grid");
  auto run = run_zoldesk(dir.settings(), answers({"", "Y", "", "", "", "0", "1", "2", ""}), "/S");
  // The last dump shows the end of the run; the one before it is the last wait for a key, the
  // saving Enter, with the grid and both answers still up.
  auto rows = run.rows(static_cast<int>(run.dumps().size()) - 2);
  EXPECT_EQ(rows[0].substr(0, 54), "Select the color choice for colors in EDITOR program: ");
  EXPECT_EQ(rows[2].substr(0, 14), "Color choices ");
  EXPECT_EQ(rows[4].substr(0, 9), "Color  1 ");
  EXPECT_EQ(rows[4].substr(14, 9), "Color  2 ");
  EXPECT_EQ(rows[13].substr(59, 10), "Color  50 ");
  EXPECT_EQ(rows[15].substr(0, 42), "Choose the color combination for TEXT :? 1");
  EXPECT_EQ(rows[17].substr(0, 50), "Choose the color combination for HIGHLIGHTING :? 2");
}

TEST(ProductSetupScreens, AColourNumberAskedAgainShowsOnlyTheNewAnswer) {
  ScratchDir dir("setup-again");
  auto run = run_zoldesk(dir.settings(),
                         "{Enter}Y{Enter}{Enter}{Enter}{Enter}70{Enter}3{Enter}512{Enter}2{Enter}{Enter}", "/S");
  auto rows = run.rows(static_cast<int>(run.dumps().size()) - 2);
  // 70 and 512 lie outside the 50 entries and are asked again on the same row. All 80 columns are
  // compared, so a digit left over from either would fail.
  EXPECT_EQ(rows[15], "Choose the color combination for TEXT :? 3" + std::string(38, ' '));
  EXPECT_EQ(rows[17], "Choose the color combination for HIGHLIGHTING :? 2" + std::string(30, ' '));
  EXPECT_NE(file_bytes(dir.path() / "KELVOR2.INI").find("\r\n 1 , 0 \r\n 0 , 7 \r\n"), std::string::npos);
}

TEST(ProductSetupScreens, AfterASetupTheProgramRestartsIntoTheMenu) {
  ScratchDir dir("setup-restart");
  // 2.5 rounds to the even 2, the product setup. Without "/S" the restart comes back to the menu,
  // so one more answer, 6, is needed to end the run.
  auto run = run_zoldesk(dir.settings(), answers({"2.5"}) + kDefaultSetup + answers({"6"}));
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run, "SAVING KELVOR SETUP INFORMATION... Press Enter:"));
  // The menu came back before 6 ended the run.
  EXPECT_NE(run.rows(static_cast<int>(run.dumps().size()) - 2)[21].find("CHOOSE :6"), std::string::npos);
}

TEST(ProductSetupFailures, FileThatCannotBeCreatedGoesToTheErrorReport) {
  ScratchDir dir("setup-fail");
  std::filesystem::create_directory(dir.path() / "KELVOR2.INI");
  auto run = run_zoldesk(dir.settings(), kDefaultSetup, "/S");
  EXPECT_EQ(run.status, 3);  // waits at the report, then restarts into the setup
  EXPECT_TRUE(screen_shows(run, "Press Enter:\n\nError: 75   REFERENCE: 433\n Press Enter:\n"));
}

TEST(ProductSetupFailures, FullDiskKeepsTheEarlierFile) {
  ScratchDir dir("setup-full");
  { std::ofstream(dir.path() / "KELVOR2.INI", std::ios::binary) << "old\r\n"; }
  auto run = run_headless(dir.settings(), kDefaultSetup, "/S", [](platform::Pc& pc, const std::string& t) {
    // The default text starts with "C:" and its line end, four bytes, so room for six runs out
    // within the second line. The failure thus comes from a write, hence reference 434 and not the
    // 433 of a failed creation.
    pc.dos().inject_write_fault(6, ENOSPC);
    desk::ZolDesk desk(pc, t);
    desk.utilities_main();
  });
  EXPECT_TRUE(screen_shows(run, "Error: 61   REFERENCE: 434\n Press Enter:")) << run.dumps().back();
  EXPECT_EQ(file_bytes(dir.path() / "KELVOR2.INI"), "old\r\n");
}

TEST(CreateSetup, WritesTwoLinesWhenTheKeysAreNotSetUp) {
  ScratchDir dir("create-two");
  // Only the d of "d:" is kept, its case unchanged. x and its Enter are no answer to the Y/N
  // question, which takes N as a single key without Enter.
  auto run = run_zoldesk(dir.settings(), answers({"3", "d:", "0", "2", "", "x"}) + "N" + answers({"6"}));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(file_bytes(dir.path() / "CREATE.INI"), "d\r\n 0 , 7 \r\n");
  EXPECT_TRUE(screen_shows(run, "Saving CREATE setup information... Press Enter:"));
}

TEST(CreateSetup, WritesTheEightKeyTextsBetweenQuotes) {
  ScratchDir dir("create-ten");
  auto run = run_zoldesk(dir.settings(), answers({"3", "", "50", ""}) + "y" +
                                             answers({"one", "a,b", "", "say \"hi\"", "5", "6", "7", "8", "6"}));
  EXPECT_EQ(run.status, 0);
  // Quotes inside a text are neither doubled nor escaped, and the comma in a,b does not split it.
  EXPECT_EQ(file_bytes(dir.path() / "CREATE.INI"),
            "C\r\n 8 , 6 \r\n\"one\"\r\n\"a,b\"\r\n\"\"\r\n\"say \"hi\"\"\r\n\"5\"\r\n\"6\"\r\n\"7\"\r\n\"8\"\r\n");
  EXPECT_TRUE(screen_shows(run, "\n 1 )one"));
}

TEST(CreateSetup, BlankFirstIsTheDiskCharacter) {
  ScratchDir dir("create-blank");
  auto run = run_zoldesk(dir.settings(), answers({"3", " x", "1", ""}) + "n" + answers({"6"}));
  EXPECT_EQ(file_bytes(dir.path() / "CREATE.INI"), " \r\n 7 , 0 \r\n");
}

// CREATE.INI that cannot be created or written: the report with the step's
// reference, the restart into the menu, and the earlier file untouched.
struct CreateFailure {
  const char* name;
  std::string keys;
  int64_t disk_bytes;  // room left on the disk; -1: no fault
  const char* report;
};

void PrintTo(const CreateFailure& c, std::ostream* os) { *os << c.name; }

class CreateSetupFailures : public ::testing::TestWithParam<CreateFailure> {};

TEST_P(CreateSetupFailures, GoToTheErrorReportAndKeepTheEarlierFile) {
  const CreateFailure& c = GetParam();
  ScratchDir dir(std::string("create-fail-") + c.name);
  // Without a write fault the failure comes from a folder in the file's place; with one, an
  // earlier file is laid down to show that it survives.
  if (c.disk_bytes < 0) {
    std::filesystem::create_directory(dir.path() / "CREATE.INI");
  } else {
    std::ofstream(dir.path() / "CREATE.INI", std::ios::binary) << "old\r\n";
  }
  auto run = run_headless(dir.settings(), c.keys, "", [&](platform::Pc& pc, const std::string& t) {
    if (c.disk_bytes >= 0) pc.dos().inject_write_fault(c.disk_bytes, ENOSPC);
    desk::ZolDesk desk(pc, t);
    desk.utilities_main();
  });
  // An Enter at the report restarts into the menu, where the last 6 ends the run normally.
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run, c.report)) << run.dumps().back();
  if (c.disk_bytes >= 0) {
    EXPECT_EQ(file_bytes(dir.path() / "CREATE.INI"), "old\r\n");
  }
}

// The limits follow from the bytes written: C with its line end takes 3 and " 0 , 7 " with its own
// takes 9. Room for 4 fails within these two lines, before the Y/N question, so those keys hold no
// y or n. Room for 14 lets the 12 bytes through and stops inside the first key text, though the
// report comes only after all eight are typed.
INSTANTIATE_TEST_SUITE_P(Steps, CreateSetupFailures,
                         ::testing::Values(CreateFailure{"create", answers({"3", "", "2", "", "", "6"}), -1,
                                                         "Press Enter:\n\nError: 75   REFERENCE: 761\n Press Enter:"},
                                           CreateFailure{"first_lines", answers({"3", "", "2", "", "", "6"}), 4,
                                                         "Press Enter:\n\nError: 61   REFERENCE: 770\n Press Enter:"},
                                           // Two lines go through; the disk fills with the key texts.
                                           CreateFailure{"key_texts",
                                                         answers({"3", "", "2", ""}) + "y" +
                                                             answers({"1", "2", "3", "4", "5", "6", "7", "8", "", "6"}),
                                                         14, " 8 )8\n\nError: 61   REFERENCE: 850\n Press Enter:"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A headless display that runs an action the first time the screen shows a
// text while the program waits for a key.
class ActingDisplay final : public platform::Display {
 public:
  ActingDisplay(std::unique_ptr<platform::HeadlessDisplay> inner, std::string text, std::function<void()> action)
      : inner_(std::move(inner)), text_(std::move(text)), action_(std::move(action)) {}
  void present(const platform::TextView& view) override { inner_->present(view); }
  void pump_keys(const std::function<bool(platform::Key)>& deliver, bool block) override {
    inner_->pump_keys(deliver, block);
  }
  void on_wait_for_key(const platform::TextView& view) override {
    // Has to come first: it adds the dump of this wait, which the next line searches.
    inner_->on_wait_for_key(view);
    // The exchange empties action_ before the call, so the action runs at most once even if the
    // text stays on the screen over further waits.
    if (action_ && inner_->kept_dumps().back().find(text_) != std::string::npos) std::exchange(action_, nullptr)();
  }
  void on_end(const platform::TextView& view) override { inner_->on_end(view); }
  const platform::HeadlessDisplay& inner() const { return *inner_; }

 private:
  std::unique_ptr<platform::HeadlessDisplay> inner_;
  std::string text_;
  std::function<void()> action_;
};

TEST(CreateSetupFailures, AFileThatCannotTakeItsPlaceAfterNoIsReportedAtTheClose) {
  ScratchDir dir("create-close");
  // Does not own the display, which is handed over on return from the factory; it is read only
  // while pc is alive.
  const ActingDisplay* display = nullptr;
  platform::Pc pc(std::make_unique<platform::VirtualClock>(), dir.settings(), [&](platform::Clock& clock) {
    auto inner = std::make_unique<platform::HeadlessDisplay>(
        static_cast<platform::VirtualClock&>(clock),
        platform::parse_key_script("3{Enter}{Enter}2{Enter}{Enter}n{Enter}6{Enter}"), "");
    // While the question waits, a folder takes the name the new file is to have.
    auto acting = std::make_unique<ActingDisplay>(
        std::move(inner), "(Y/N) ?", [&] { std::filesystem::create_directory(dir.path() / "CREATE.INI"); });
    display = acting.get();
    return acting;
  });
  const int status = platform::run_program(pc, "", [](platform::Pc& p, const std::string& t) {
    desk::ZolDesk desk(p, t);
    desk.utilities_main();
  });
  EXPECT_EQ(status, 0);
  const auto& dumps = display->inner().kept_dumps();
  // Both texts must stand in one dump, the error after the NO. Reference 820, not the 761 of a
  // failed creation, shows that creating the file went through and the failure came only at the
  // close, as the folder appeared during the question.
  EXPECT_TRUE(std::any_of(dumps.begin(), dumps.end(), [](const std::string& dump) {
    const size_t no = dump.find("(Y/N) ?NO");
    return no != std::string::npos && dump.find("Error: 75   REFERENCE: 820", no) != std::string::npos;
  }));
}

}  // namespace
}  // namespace kelvor::test
