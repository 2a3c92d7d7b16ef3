// ZOLDESK's encode/decode program: encodes a text file under a password,
// decodes it again, and lists the current folder. Every failure goes to the
// desk's error report, named by the reference of the step that failed.
#include "encoder/encode_decode.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/directory_listing.h"
#include "common/prompts.h"
#include "desk_api/tool_host.h"
#include "encoder/encoded_file.h"
#include "encoder/line_batch.h"
#include "platform/failure.h"
#include "platform/file_channel.h"

namespace kelvor::encoder {

namespace colour = platform::colour;

namespace {

using platform::FileChannel;
using platform::FileMode;

constexpr int kInputChannel = 1;
constexpr int kOutputChannel = 2;
constexpr const char* kDefaultPattern = "*.ZOL";
constexpr const char* kDecodeExtension = ".qrn";
constexpr const char* kMismatchSilence = "P1P1";  // two whole-note rests: four seconds at tempo 120

// References of the steps, as the error report shows them. Steps that the
// report's table names keep its numbers; the others fill in around them.
namespace ref {
constexpr int kStart = 1000;
constexpr int kMenu = 1020;
constexpr int kListingPattern = 1100;
constexpr int kListing = 1123;
constexpr int kEncodePassword = 1150;
constexpr int kEncodeInputName = 1160;
constexpr int kEncodeOpenInput = 1170;
constexpr int kEncodeOutputName = 1180;
constexpr int kEncodeCreateOutput = 1190;
constexpr int kEncodeHeader = 1210;
constexpr int kEncodeReadLine = 1300;
constexpr int kEncodeWriteLine = 1310;
constexpr int kDecodeInputName = 1330;
constexpr int kDecodeOpenInput = 1340;
constexpr int kDecodeOutputName = 1350;
constexpr int kDecodeCreateOutput = 1380;
constexpr int kDecodePassword = 1390;
constexpr int kDecodeReadHeader = 1410;
constexpr int kDecodeHeaderKey = 1420;
constexpr int kDecodeReadLine = 1500;
constexpr int kDecodeWriteLine = 1530;
constexpr int kDecodeEnd = 1540;
// Inside the shift, the packing and the expansion of one line.
constexpr int kShiftRefused = 1610;
constexpr int kRunInsideLine = 1620;
constexpr int kRunAtLineEnd = 1660;
constexpr int kCountMissing = 1720;
constexpr int kRunBroken = 1730;
constexpr int kUnshift = 1740;
}  // namespace ref

int site_reference(LineFailure::Site site) {
  switch (site) {
    case LineFailure::Site::UnencodableByte: return ref::kShiftRefused;
    case LineFailure::Site::RunInsideLine: return ref::kRunInsideLine;
    case LineFailure::Site::RunAtLineEnd: return ref::kRunAtLineEnd;
    case LineFailure::Site::CountMissing: return ref::kCountMissing;
    case LineFailure::Site::RunBroken: return ref::kRunBroken;
    case LineFailure::Site::BadKey: return ref::kUnshift;
  }
  return ref::kUnshift;
}

class EncodeDecode {
 public:
  explicit EncodeDecode(desk_api::ToolHost& desk) : desk_(desk), console_(desk.console()), dos_(console_.pc().dos()) {}

  void run() {
    for (;;) {
      start();
      if (!menu_rounds()) return;
    }
  }

 private:
  enum class After { Menu, MainMenu };

  void start() {
    desk_.set_reference(ref::kStart);
    console_.cls();
    console_.locate(5, 1);
    console_.print_line("KELVOR - ENCODE/DECODE program ");
    console_.print_line();
  }

  // False to return to the main menu, true to go back to the start.
  bool menu_rounds() {
    for (;;) {
      switch (menu()) {
        case 'F': listing(); break;
        case 'E':
          if (encode() == After::MainMenu) return false;
          break;
        case 'D':
          if (decode() == After::MainMenu) return false;
          break;
        case 'S': return false;
        default: return true;
      }
    }
  }

  // The answer's letter in upper case, or 0 for anything else.
  char menu() {
    desk_.set_reference(ref::kMenu);
    console_.colour(colour::kBrightWhite, colour::kBlue);
    console_.print_line("Menu Choices");
    console_.print_line(std::string(30, '-'));
    console_.print_line("(F)iles - Directory of Files");
    console_.print_line("(E)ncode - Encode a file");
    console_.print_line("(D)ecode - Decode a file ");
    console_.print_line("(S)top - Return to Main Menu");
    console_.print_line();
    console_.print("Enter Choice:");
    console_.show_cursor(true);
    std::string answer;
    do {
      answer = console_.input_line();
    } while (answer.empty());
    console_.print_line();
    return common::typed_choice(answer, "FEDS");
  }

  void listing() {
    desk_.set_reference(ref::kListingPattern);
    console_.print_line();
    console_.print("Enter file specification (*.ZOL):");
    std::string file_pattern = console_.input_line();
    if (file_pattern.empty()) file_pattern = kDefaultPattern;
    console_.print_line();
    desk_.set_reference(ref::kListing);
    common::show_directory_listing(console_, dos_, file_pattern);
    console_.print_line();
  }

  std::string read_password() { return console_.input_line({.echo = false}); }

  After encode() {
    desk_.set_reference(ref::kEncodePassword);
    dos_.close_all();
    console_.print_line();
    console_.print("Enter a PASSWORD, and remember it:");
    const int16_t key = derive_password_key(read_password());

    desk_.set_reference(ref::kEncodeInputName);
    console_.print("Enter name of file to ENCODE: ");
    std::string input_name = console_.input_text();
    if (input_name.empty()) return After::MainMenu;
    desk_.set_reference(ref::kEncodeOpenInput);
    FileChannel& in = dos_.open(kInputChannel, input_name, FileMode::Input);

    desk_.set_reference(ref::kEncodeOutputName);
    console_.print("Enter name of file to put encoded text:");
    std::string output_name = console_.input_text();
    if (output_name.empty()) return After::MainMenu;
    desk_.set_reference(ref::kEncodeCreateOutput);
    FileChannel& out = dos_.open(kOutputChannel, output_name, FileMode::Output);

    desk_.set_reference(ref::kEncodeHeader);
    out.put_text(header_line(key) + "\r\n");
    console_.print_line("Working...");

    LineBatch batch(out);
    written_before_failure(
        ref::kEncodeWriteLine, [&] { batch.flush(); },
        [&] {
          std::string_view line;
          for (;;) {
            desk_.set_reference(ref::kEncodeReadLine);
            if (!in.next_line(line)) break;
            named_by_site([&] { append_encoded_line(batch.text(), line, key); });
            batch.end_line();
            desk_.set_reference(ref::kEncodeWriteLine);
            batch.line_done();
          }
          desk_.set_reference(ref::kEncodeWriteLine);
          batch.flush();
        });
    return After::Menu;
  }

  // A failure in the shift, the packing or the expansion of a line names
  // its place.
  template <typename Fn>
  auto named_by_site(Fn step) -> decltype(step()) {
    try {
      return step();
    } catch (const LineFailure& failure) {
      desk_.set_reference(site_reference(failure.site()));
      throw;
    }
  }

  // Runs the loop over the lines; when it fails, the lines collected before
  // the failure are written first (a write that fails in turn is the
  // failure reported, at the write's reference).
  template <typename Write, typename Fn>
  void written_before_failure(int write_reference, Write write, Fn loop) {
    try {
      loop();
    } catch (const platform::Failure&) {
      const int failed_at = desk_.reference();
      desk_.set_reference(write_reference);
      write();
      desk_.set_reference(failed_at);
      throw;
    }
  }

  static void add_default_extension(std::string& name) {
    if (name.find('.') == std::string::npos) name += kDecodeExtension;
  }

  After decode() {
    desk_.set_reference(ref::kDecodeInputName);
    dos_.close_all();
    console_.print_line();
    console_.print("Enter name of file to DECODE:");
    std::string input_name = console_.input_text();
    if (input_name.empty()) return After::MainMenu;
    add_default_extension(input_name);
    desk_.set_reference(ref::kDecodeOpenInput);
    FileChannel& in = dos_.open(kInputChannel, input_name, FileMode::Input);

    desk_.set_reference(ref::kDecodeOutputName);
    console_.print("Enter name of file to put decoded text:");
    std::string output_name = console_.input_text();
    if (output_name.empty()) return After::MainMenu;
    add_default_extension(output_name);
    desk_.set_reference(ref::kDecodeCreateOutput);
    FileChannel& out = dos_.open(kOutputChannel, output_name, FileMode::Output);

    desk_.set_reference(ref::kDecodePassword);
    console_.print_line();
    console_.print("Enter PASSWORD :");
    const int16_t key = derive_password_key(read_password());

    desk_.set_reference(ref::kDecodeReadHeader);
    std::string header = in.read_line();
    if (header.size() < kCheckNumberAt + 1 || !is_encoded_header(header)) {
      console_.print_line("File not encoded");
      return After::Menu;
    }
    desk_.set_reference(ref::kDecodeHeaderKey);
    if (*read_header(header) != key) {
      console_.print_line("PASSWORD does not match ");
      console_.pc().speaker().play(kMismatchSilence);
      return After::MainMenu;
    }

    LineBatch batch(out);
    unshown_.clear();
    written_before_failure(
        ref::kDecodeWriteLine, [&] { write_decoded(batch); },
        [&] {
          std::string_view packed;
          for (;;) {
            desk_.set_reference(ref::kDecodeReadLine);
            if (!in.next_line(packed)) break;
            decode_line(batch, packed, key);
            if (batch.full()) write_decoded(batch);
          }
          write_decoded(batch);
        });
    desk_.set_reference(ref::kDecodeEnd);
    console_.print(desk_.enter_prompt());
    console_.input_line();
    return After::Menu;
  }

  // Decodes a line into the batch, to be shown once it is written. A line
  // that alone would fill the batch is written part by part, so that
  // however far its runs expand it never takes more memory than that.
  void decode_line(LineBatch& batch, std::string_view packed, int16_t key) {
    std::string& text = batch.text();
    bool first_part = true;
    named_by_site([&] {
      append_decoded_line(text, packed, key, text.size() + LineBatch::kSize, [&] {
        unshown_.push_back({text.size(), first_part, false});
        first_part = false;
        write_decoded(batch);
      });
    });
    batch.end_line();
    unshown_.push_back({text.size(), first_part, true});
  }

  // A decoded line is shown once the lines before it are on the file, as if
  // each line were shown and then written: after a write that failed, the
  // screen ends at the line (or the part of a long line) the failure fell in.
  void write_decoded(LineBatch& batch) {
    desk_.set_reference(ref::kDecodeWriteLine);
    batch.flush([&](std::string_view written, std::size_t reached) {
      std::size_t start = 0;
      for (const UnshownPart& part : unshown_) {
        const std::size_t text_end = part.ends_line ? part.end - LineBatch::kLineEnd.size() : part.end;
        const std::string_view shown = written.substr(start, text_end - start);
        // A line's first part is its print item; the others go on from
        // where it stopped.
        if (part.first_of_line) {
          console_.print(shown);
        } else {
          console_.target().put_text(shown);
        }
        if (part.ends_line) console_.print_line();
        if (part.end > reached) break;
        start = part.end;
      }
      unshown_.clear();
    });
  }

  // Decoded text in the batch that the screen does not show yet: whole
  // lines, and the parts of a long line written away on their own.
  struct UnshownPart {
    std::size_t end;  // in the batch, behind its line end when it has one
    bool first_of_line;
    bool ends_line;
  };

  desk_api::ToolHost& desk_;
  common::Console& console_;
  platform::Dos& dos_;
  std::vector<UnshownPart> unshown_;
};

}  // namespace

void encode_decode_program(desk_api::ToolHost& desk) { EncodeDecode(desk).run(); }

}  // namespace kelvor::encoder
