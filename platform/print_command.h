// A print command that takes the printer's bytes on its standard input
// ("|lp" as the printer's sink). Its own output and messages go to a log
// file, never to the program's screen. The job is lost when the command
// cannot start, exits with a failure, is killed or ends before it has read
// everything; that is a device fault at the write that meets it or at the
// end of the job.
#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/host_fd.h"

namespace kelvor::platform {

class PrintCommand {
 public:
  // Starts `command` through /bin/sh with every signal at its default.
  // Throws Failure(25) when it cannot be started.
  PrintCommand(const std::string& command, const std::string& log_path);
  // Waits for a command still running; a failure then has nobody to tell.
  ~PrintCommand();
  PrintCommand(const PrintCommand&) = delete;
  PrintCommand& operator=(const PrintCommand&) = delete;

  // Throws Failure(25) once the command has ended (what it was sent after
  // its end is lost) or when the bytes cannot be written.
  void write(std::string_view bytes);
  // Ends the job: the command's input is closed and the command waited for.
  // Throws Failure(25) when it failed or left bytes unread.
  void finish();

 private:
  bool ended();
  void wait_for_end();

  pid_t pid_ = -1;
  int status_ = 0;
  HostFd input_;   // the write end of the command's input
  HostFd unread_;  // the read end, kept to see what the command left in it
};

}  // namespace kelvor::platform
