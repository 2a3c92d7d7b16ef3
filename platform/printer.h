// The printer on LPT1: its bytes go to the sink of its settings (a file, or
// "|COMMAND" to pipe them to a command such as lp); faults can be injected
// for tests.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos_device.h"
#include "platform/host_fd.h"
#include "platform/print_command.h"
#include "platform/print_model.h"

namespace kelvor::platform {

struct PrinterSettings {
  std::string sink = kDefaultSpool;  // a host path, or "|" and a command
  int fault = 0;                     // 24, 25 or 27: fails at the first write
  // What a print command writes itself (its messages, its errors) is
  // appended here, beside the spool.
  std::string command_log = kCommandLog;
  static constexpr const char* kDefaultSpool = "lpt1-spool.txt";
  static constexpr const char* kCommandLog = "lpt1-command.txt";
};

class Printer {
 public:
  explicit Printer(PrinterSettings settings);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Raw bytes, passed unchanged (form feed 12 and control codes included).
  // Throws Failure(24/25/27) for an injected fault, Failure(25) "Device
  // fault" when the sink cannot be opened or written: a spool that is a
  // symbolic link, a print command that has failed or gone.
  void write(std::string_view bytes);
  // Ends the print job: the spool file is closed, a print command gets the
  // end of its input and is waited for. Throws Failure(25) when the
  // command failed or left part of the job unread.
  void close();

 private:
  void open();

  PrinterSettings settings_;
  HostFd spool_;
  std::unique_ptr<PrintCommand> command_;
  bool fault_spent_ = false;
};

// A channel's device for a printer name ("LPT1:", "PRN"): its bytes go to
// the printer, and closing it ends the print job.
std::unique_ptr<ByteSink> printer_sink(std::shared_ptr<Printer> printer);

// Print positions on the printer: 80 columns, lines end with CR LF, a line
// longer than 80 goes on in the next one.
class PrinterTarget final : public PrintTarget {
 public:
  explicit PrinterTarget(Printer& printer) : printer_(printer) {}
  int column() const override { return column_; }
  void put_text(std::string_view text) override;
  void end_line() override;

 private:
  Printer& printer_;
  int column_ = 1;
};

}  // namespace kelvor::platform
