// "/DOC": prints ORDER and the encoded manual ZOLDOC.ENC, decoded with the
// key of its own header, with a progress track and Esc between lines. It has
// its own handler: whatever fails, one message, a wait and the end.
#include "encoder/manual_printer.h"

#include <optional>
#include <string>

#include "common/picture_form.h"
#include "common/rounding.h"
#include "desk_api/tool_host.h"
#include "encoder/encoded_file.h"
#include "platform/failure.h"
#include "platform/file_channel.h"

namespace kelvor::encoder {

namespace colour = platform::colour;

namespace {

using platform::FileChannel;
using platform::FileMode;

constexpr int kManualChannel = 1;
constexpr int kDestinationChannel = 2;
constexpr int kOrderChannel = 3;
constexpr const char* kManualFile = "ZOLDOC.ENC";
constexpr const char* kOrderFile = "ORDER";
constexpr const char* kDefaultDestination = "LPT1:";
constexpr char kFormFeed = 12;

constexpr int kTrackRow = 10;
constexpr int kTrackColumn = 10;  // the track fills 10..59, its colon stands in 60
constexpr int kTrackLength = 50;
constexpr int kPercentColumn = 65;
constexpr int kPromptRow = 25;

// Serves one run. Only a print that reaches the end of the manual returns to the caller; the
// failure and Esc paths both finish in end_program.
class ManualPrinter {
 public:
  explicit ManualPrinter(desk_api::ToolHost& desk)
      : desk_(desk), console_(desk.console()), pc_(console_.pc()), dos_(pc_.dos()) {}

  void print_documentation() {
    // Channels 1 to 3 are opened by fixed number below, so whatever still holds them has to be
    // closed first.
    dos_.close_all();
    try {
      print_all();
    } catch (const platform::Failure&) {
      print_doc_failed();
    }
  }

 private:
  void print_all() {
    console_.print("PRINT DOCUMENTATION TO: [LPT1:]:");
    std::string destination = console_.input_line();
    if (destination.empty()) destination = kDefaultDestination;
    // The destination is opened before the two input files, so it is already open when one of
    // those turns out to be missing.
    FileChannel& out = dos_.open(kDestinationChannel, destination, FileMode::Output);
    FileChannel& manual = dos_.open(kManualChannel, kManualFile, FileMode::Input);
    FileChannel& order = dos_.open(kOrderChannel, kOrderFile, FileMode::Input);

    out.end_line();
    while (!order.at_end()) {
      out.put_text(order.read_line());
      out.end_line();
    }
    // Ends the page after ORDER, so the manual starts on a fresh one.
    out.put_text(std::string(1, kFormFeed));

    // This takes the header line off the manual, so the loop below sees only encoded text and the
    // header is never printed.
    std::optional<int16_t> key = read_header(manual.read_line());
    if (!key) throw platform::Failure(platform::ErrorNumber::FileNotFound);  // not an encoded manual: the same message

    console_.locate(kPromptRow, 1);
    console_.print("PRESS ESC TO STOP PRINT");
    const double total = static_cast<double>(manual.length());
    double done = 0;
    console_.locate(kTrackRow, 1);
    console_.print_line("PRINTING:" + std::string(kTrackLength, '\xB0') + ":");

    while (!manual.at_end()) {
      if (auto k = console_.inkey(); k && k->ch == platform::control::kEsc) print_doc_cancelled();
      std::string line = manual.read_line();
      // Counts the encoded line, not the decoded one, because the total is the encoded file's
      // length. The 2 stands for the line end that read_line leaves out.
      done += static_cast<double>(line.size()) + 2;
      std::string plain = text_unpack(line, *key);
      show_progress(done, total);
      out.put_text(plain);
      out.end_line();
    }
    // The end of the print job: a print command that failed says so only now.
    dos_.close(kDestinationChannel);
  }

  // Paints a single cell per call; the bar is what earlier calls have left on the screen.
  void show_progress(double done, double total) {
    float fraction = static_cast<float>(done / total);
    // The header line is in the total but not in `done`, so the sum stops short of it: 9,978 of
    // 10,000 bytes gives 0.9978, shown as 100%.
    if (fraction > 0.99f) fraction = 1.0f;
    float column = fraction * static_cast<float>(kTrackLength) + static_cast<float>(kTrackColumn);
    console_.colour(colour::kYellow, colour::kBlue);
    // Half the file gives 0.5 * 50 + 10 = column 35; a quarter gives 22.5, which rounds to the
    // even 22.
    console_.locate(kTrackRow, static_cast<int>(common::round_half_even(column)));
    console_.print("\xDB");
    console_.colour(colour::kWhite, colour::kBlack);
    console_.locate(kTrackRow, kPercentColumn);
    float percent = fraction * 100.0f;
    console_.print(common::picture_form("###.##% ", {static_cast<double>(percent)}));
  }

  [[noreturn]] void print_doc_failed() {
    pc_.speaker().beep();
    console_.locate(kPromptRow, 1);
    console_.print(std::string("File named ORDER or ZOLDOC.ENC not found or PRINT ERROR.") + desk_.enter_prompt());
    console_.input_line();
    desk_.end_program();
  }

  [[noreturn]] void print_doc_cancelled() {
    console_.locate(kPromptRow, 1);
    // The blanks wipe the rest of the longer Esc prompt on this row.
    console_.print("Print Terminated" + std::string(40, ' '));
    desk_.end_program();
  }

  // Keep this order: members are initialised as declared, and pc_ is taken from console_, dos_
  // from pc_.
  desk_api::ToolHost& desk_;
  common::Console& console_;
  platform::Pc& pc_;
  platform::Dos& dos_;
};

}  // namespace

void print_manual(desk_api::ToolHost& desk) { ManualPrinter(desk).print_documentation(); }

}  // namespace kelvor::encoder
