#include "platform/program_runner.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <new>
#include <vector>

#include "platform/child_program.h"
#include "platform/command_interpreter.h"
#include "platform/dos_names.h"
#include "platform/failure.h"

namespace kelvor::platform {

namespace {
constexpr int kInterruptedStatus = 130;  // as a shell reports a program ended by SIGINT

// A command line left typed ahead is what the command interpreter reads
// next once the program has ended, with the terminal given back to it;
// what waits in the terminal behind it is dropped.
void run_typed_ahead(Pc& pc) {
  std::optional<std::string> line = take_typed_command(pc.machine());
  pc.display().discard_typed_ahead();
  if (!line) return;
  run_command_after_end(pc, *line);
}
// The program as DOS would have loaded it: its file in the root of C.
std::string dos_program_path(const std::string& host_path) {
  std::string name = std::filesystem::path(host_path).filename().string();
  return "C:\\" + dos_upper(name.empty() ? "PROGRAM" : name) + ".EXE";
}
// A failure that no handler of the program took (the host running out of
// memory among them): the standard message on a line of its own, and the
// end with status 1.
int end_unhandled(Pc& pc, int number) {
  if (pc.screen().col() > 1) pc.screen().new_line();
  pc.screen().write(Failure::standard_message(number));
  pc.screen().new_line();
  pc.close_all();
  pc.display().on_end(pc.screen().view());
  pc.display().discard_typed_ahead();
  return 1;
}
}  // namespace

std::string command_tail(int argc, char** argv, const HandoverSettings& handover) {
  const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  // A hand-over inherited through a shell the interpreter started names
  // another program's tail: its words differ from these arguments.
  if (handover.inherited && command_words(handover.inherited->tail) == arguments) return handover.inherited->tail;
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

int run_program(Pc& pc, const std::string& tail, const std::function<void(Pc&, const std::string&)>& program) {
  for (;;) {
    try {
      program(pc, tail);
      pc.close_all();
      pc.display().on_end(pc.screen().view());
      run_typed_ahead(pc);
      return 0;
    } catch (const RestartProgram&) {
      pc.close_all();
      pc.speaker().reset_music();
    } catch (const EndProgram&) {
      pc.close_all();
      pc.display().on_end(pc.screen().view());
      run_typed_ahead(pc);
      return 0;
    } catch (const ProgramInterrupted&) {
      pc.close_all();
      pc.display().discard_typed_ahead();
      return kInterruptedStatus;
    } catch (const KeysExhausted&) {
      pc.close_all();
      pc.display().on_end(pc.screen().view());
      pc.display().suspend();
      std::fputs("keys exhausted\n", stderr);
      return 3;
    } catch (const Failure& f) {
      return end_unhandled(pc, f.number());
    } catch (const std::bad_alloc&) {
      return end_unhandled(pc, static_cast<int>(ErrorNumber::OutOfMemory));
    }
  }
}

int program_main(int argc, char** argv, const std::function<void(Pc&, const std::string&)>& program) {
  // A file that grows past the host's limit on file sizes fails the write
  // that meets it (a full disk) rather than ending the program there.
  std::signal(SIGXFSZ, SIG_IGN);
  std::unique_ptr<Pc> pc;
  std::string tail;
  try {
    Settings settings = Settings::from_environment();
    settings.dos.program_path = dos_program_path(argc > 0 ? argv[0] : "");
    tail = command_tail(argc, argv, settings.handover);
    settings.dos.command_tail = tail;
    pc = Pc::create(settings);
  } catch (const TerminalUnusable& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  int status = 1;
  try {
    status = run_program(*pc, tail, program);
  } catch (const std::exception& e) {
    hand_back(*pc);
    // Said after the terminal is given back, so that it stays readable.
    pc.reset();
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  hand_back(*pc);
  pc.reset();  // the terminal is given back before the shell prompt returns
  return status;
}

}  // namespace kelvor::platform
