#include "platform/printer.h"

#include <csignal>
#include <cstdlib>

#include "platform/failure.h"

namespace kelvor::platform {

Printer::Printer(PrinterSettings settings) : settings_(std::move(settings)) {}

Printer::~Printer() { close(); }

void Printer::open() {
  if (out_) return;
  if (!settings_.sink.empty() && settings_.sink[0] == '|') {
    // A print command that ends before it has read everything must fail
    // the write (a device fault), not end the program with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    // Running the configured print command is what this setting is for.
    out_ = ::popen(settings_.sink.c_str() + 1, "w");
    pipe_ = true;
  } else {
    out_ = std::fopen(settings_.sink.c_str(), "ab");
    pipe_ = false;
  }
  if (!out_) throw Failure(ErrorNumber::DeviceFault);
}

void Printer::write(std::string_view bytes) {
  if (settings_.fault != 0 && !fault_spent_) {
    fault_spent_ = true;
    throw Failure(static_cast<ErrorNumber>(settings_.fault));
  }
  if (bytes.empty()) return;
  open();
  if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size() || std::fflush(out_) != 0) throw Failure(ErrorNumber::DeviceFault);
}

void Printer::close() {
  if (!out_) return;
  if (pipe_) {
    ::pclose(out_);
  } else {
    std::fclose(out_);
  }
  out_ = nullptr;
}

namespace {
class PrinterSink final : public ByteSink {
 public:
  explicit PrinterSink(std::shared_ptr<Printer> printer) : printer_(std::move(printer)) {}
  void write(std::string_view bytes) override { printer_->write(bytes); }
  // Closing the channel ends the print job: a print command gets its end of
  // input and prints, rather than waiting for the program to end.
  void close() override { printer_->close(); }

 private:
  std::shared_ptr<Printer> printer_;
};
}  // namespace

std::unique_ptr<ByteSink> PrinterOpener::open_output(std::string_view) {
  return std::make_unique<PrinterSink>(printer_);
}

void PrinterTarget::put_text(std::string_view text) {
  std::string out;
  int column = column_;
  for (char c : text) {
    if (column > 80) {
      out += "\r\n";
      column = 1;
    }
    out += c;
    ++column;
  }
  printer_.write(out);  // the column moves only once the bytes are out
  column_ = column;
}

void PrinterTarget::end_line() {
  printer_.write("\r\n");
  column_ = 1;
}

}  // namespace kelvor::platform
