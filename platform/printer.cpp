#include "platform/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/failure.h"

namespace kelvor::platform {

Printer::Printer(PrinterSettings settings) : settings_(std::move(settings)) {}

Printer::~Printer() {
  try {
    close();
  } catch (const Failure&) {
    // The program has ended: nobody is left to tell.
  }
}

void Printer::open() {
  if (spool_ || command_) return;
  if (!settings_.sink.empty() && settings_.sink[0] == '|') {
    command_ = std::make_unique<PrintCommand>(settings_.sink.substr(1), settings_.command_log);
    return;
  }
  // A spool that is a link could lead anywhere: it is refused.
  spool_ =
      HostFd(::open(settings_.sink.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666));
  if (!spool_) throw Failure(ErrorNumber::DeviceFault);
}

void Printer::write(std::string_view bytes) {
  if (settings_.fault != 0 && !fault_spent_) {
    fault_spent_ = true;
    throw Failure(static_cast<ErrorNumber>(settings_.fault));
  }
  if (bytes.empty()) return;
  open();
  if (command_) {
    command_->write(bytes);
    return;
  }
  while (!bytes.empty()) {
    ssize_t n = ::write(spool_.get(), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw Failure(ErrorNumber::DeviceFault);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void Printer::close() {
  spool_.reset();
  if (!command_) return;
  std::unique_ptr<PrintCommand> command = std::move(command_);
  command->finish();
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

std::unique_ptr<ByteSink> printer_sink(std::shared_ptr<Printer> printer) {
  return std::make_unique<PrinterSink>(std::move(printer));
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
