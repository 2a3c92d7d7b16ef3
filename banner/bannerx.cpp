// Start, title and the banner of each message on the screen and its device.
#include "banner/bannerx.h"

#include <new>

#include "banner/banner_file.h"
#include "banner/composition.h"
#include "platform/failure.h"

namespace kelvor::banner {

Bannerx::Bannerx(platform::Pc& pc) : pc_(pc), console_(pc) {}

void Bannerx::run_banner() {
  try {
    console_.cls();
    show_title();
    output_character_ = kStartCharacter;
    for (;;) {
      reset_output_and_show_options();
      write_banner();
    }
  } catch (const platform::Failure& failure) {
    // The recovery takes every failure, also in the stretch between the
    // title and the first message where it is nominally disarmed: a form
    // feed to a printer that is off needs the same help there.
    on_printer_error(failure.error());
  } catch (const std::bad_alloc&) {
    on_printer_error(platform::ErrorNumber::OutOfMemory);
  }
}

void Bannerx::show_title() {
  const BannerRows rows = compose_banner_rows("BANNERX", static_cast<char>(kStartCharacter));
  for (size_t r = 0; r < rows.size(); ++r) {
    console_.locate(static_cast<int>(r) + 1, 1);
    write_glyphs(rows[r]);
  }
  console_.locate(10, 31);
  console_.print_line("BANNERX Version 2.0");
}

// The output character goes to the screen as its glyph whatever its code, so
// that a control code draws a banner instead of moving the cursor or beeping.
void Bannerx::write_glyphs(std::string_view text) {
  for (char ch : text) console_.screen().put_glyph(static_cast<uint8_t>(ch));
}

void Bannerx::write_banner() {
  const BannerRows rows = compose_banner_rows(prepare_message_text(message_), static_cast<char>(output_character_));
  platform::PrinterTarget& printer = pc_.printer_target();
  std::optional<BannerFile> file;
  if (device_ == Device::File) file.emplace(pc_.dos().channel(kFileChannel));
  for (const std::string& row : rows) {
    write_glyphs(row);
    console_.screen().new_line();
    if (device_ == Device::Printer) {
      printer.put_text(row);
      printer.end_line();
    } else if (file) {
      file->write_row(row);
    }
  }
  console_.screen().new_line();
  if (device_ == Device::Printer) {
    printer.end_line();
    // Each banner is a print job of its own; a print command that failed
    // says so here, where the recovery takes it.
    pc_.printer().close();
  }
  if (file) file->write_end();
}

}  // namespace kelvor::banner
