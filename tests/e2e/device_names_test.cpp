// Device names typed where a program asks for a file name: each program
// meets the console, the null device, the printer or a serial port that is
// not there, never a host file of that name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "banner/bannerx.h"
#include "encoder/encoded_file.h"
#include "tests/authoring/wizard_run.h"
#include "tests/grading/scorer_run.h"
#include "tests/support/answers.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"

namespace kelvor::test {
namespace {

namespace fs = std::filesystem;

enum class Program { Bannerx, ManualPrinter, Encoder, Wizard, Scorer };

struct DeviceCase {
  const char* name;
  Program program;
  std::string keys;
  std::string shown;    // a run of screen rows that some screen shows
  std::string printed;  // what the printer received
};

void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

HeadlessRun run_program(Program program, const platform::Settings& settings, const std::string& keys) {
  switch (program) {
    case Program::Bannerx:
      return run_headless(settings, keys, "",
                          [](platform::Pc& pc, const std::string&) { banner::Bannerx(pc).run_banner(); });
    case Program::ManualPrinter: return run_zoldesk(settings, keys, "/DOC");
    case Program::Encoder: return run_zoldesk(settings, keys);
    case Program::Wizard: return run_create(settings, keys);
    case Program::Scorer: return run_scorer(settings, keys);
  }
  return {};
}

class DeviceNames : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceNames, OpenTheDeviceInEveryProgram) {
  const DeviceCase& c = GetParam();
  ScratchDir dir(std::string("devices-") + c.name);
  write_file(dir.path() / "ORDER", "ORDER FORM\r\n");
  write_file(dir.path() / "ZOLDOC.ENC",
             encoder::encode_text("manual line\r\nsecond\r\n", encoder::derive_password_key("m")));
  write_file(dir.path() / "SRC.TXT", "plain text\r\n");
  std::size_t files_before = std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator());
  auto run = run_program(c.program, dir.settings(), c.keys);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run, c.shown)) << joined_screen(run);
  EXPECT_EQ(file_bytes(dir.path() / platform::PrinterSettings::kDefaultSpool), c.printed);
  // No host file was made for the device (the spool aside).
  std::size_t files_after = std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator());
  EXPECT_EQ(files_after - (c.printed.empty() ? 0 : 1), files_before);
}

// The banner of "I" written to a file named `name`.
std::string bannerx_file(const std::string& name) { return answers({"F", name, "I", "E"}); }

// Its rows as a file or the printer gets them.
std::string banner_of_i() {
  const std::string bar = " \xB2\xB2\xB2    \r\n", stem = "  \xB2     \r\n";
  return bar + stem + stem + stem + stem + stem + bar + " \r\n";
}

// The manual printer stopped by Esc after the first line of the manual, so
// that the screen stays as it was.
std::string doc_to(const std::string& destination) { return destination + "{Enter}x{Esc}"; }

INSTANTIATE_TEST_SUITE_P(
    Table, DeviceNames,
    ::testing::Values(
        // BANNERX's file: the banner's file rows on the screen, nowhere, on the printer, or refused.
        DeviceCase{"bannerx_con", Program::Bannerx, bannerx_file("con"),
                   " \xE2\x96\x93\xE2\x96\x93\xE2\x96\x93\n \xE2\x96\x93\xE2\x96\x93\xE2\x96\x93\n", ""},
        DeviceCase{"bannerx_nul", Program::Bannerx, bannerx_file("nul.ban"), "Enter option E\n", ""},
        DeviceCase{"bannerx_prn", Program::Bannerx, bannerx_file("Prn:"), "Enter option E\n", banner_of_i()},
        DeviceCase{"bannerx_aux", Program::Bannerx, answers({"F", "AUX", "E"}), "Error in file specification\n", ""},
        // The manual printer's destination.
        DeviceCase{"doc_con", Program::ManualPrinter, doc_to("CON"), "ORDER FORM\n", ""},
        DeviceCase{"doc_nul", Program::ManualPrinter, doc_to("nul:"), "Print Terminated", ""},
        DeviceCase{"doc_lpt3", Program::ManualPrinter, doc_to("LPT3"), "Print Terminated",
                   "\r\nORDER FORM\r\n\fmanual line\r\n"},
        DeviceCase{"doc_com1", Program::ManualPrinter, answers({"COM1:", ""}),
                   "File named ORDER or ZOLDOC.ENC not found or PRINT ERROR. Press Enter:", ""},
        // The encoder's names: lines typed at the keyboard encoded, a file encoded onto the screen.
        DeviceCase{"encoder_con_in", Program::Encoder,
                   answers({"4", "e", "pw", "con", "nul"}) + "typed line{Enter}\x1A{Enter}" + answers({"s", "6"}),
                   "Enter name of file to put encoded text:? nul\nWorking...\ntyped line\n^Z\n", ""},
        DeviceCase{"encoder_con_out", Program::Encoder,
                   answers({"4", "e", "pw", "src.txt", "C:CON.ENC"}) + answers({"s", "6"}),
                   "Enter name of file to put encoded text:? C:CON.ENC\n\xE2\x96\xA0\xE2\x99\x82      , 1901\n", ""},
        // The wizard's script name: NUL exists (it reads as an empty file) and takes what is added.
        DeviceCase{"wizard_nul", Program::Wizard,
                   "1{Enter}nul{Enter}a"
                   "tmore{Esc}eq{Enter}",
                   "The program nul.zol already exists.\n", ""},
        // SCORER's grade file.
        DeviceCase{"scorer_nul", Program::Scorer, "Gnul{Enter}SS{Enter}E", "Too few grades to calculate statistics.\n",
                   ""},
        DeviceCase{"scorer_com2", Program::Scorer, "GCOM2{Enter}E", "ERROR *** GRADE FILE NAMED COM2 NOT FOUND.\n",
                   ""}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace kelvor::test
