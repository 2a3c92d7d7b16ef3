// What DOS's command interpreter did once a program ended: it read the
// keys waiting in the BIOS keyboard buffer as its next command line. A
// program that leaves "ZOL" and a carriage return there so starts the
// tutorial player. Here the line's program runs through /bin/sh, its
// words passed as separate arguments, never as shell text.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace kelvor::platform {

inline constexpr const char* kBadCommand = "Bad command or file name";

// The characters of the key words waiting in the keyboard buffer up to the
// first carriage return, which are taken from it; extended keys are left
// out. Nothing when no carriage return waits; the keys then stay.
std::optional<std::string> take_typed_command(Machine& machine);

// The words of a command line: the runs of characters between blanks and tabs.
std::vector<std::string> command_words(std::string_view line);
// The command tail the line gives its program, as DOS passes it: what
// follows the program's name and the one blank or tab that ends it, blanks
// included.
std::string command_tail_of(std::string_view line);

// The host file that DOS would run for a typed program name: the folder
// first, then each folder of the search path (host PATH form, folders
// separated by colons); letter case does not matter. A name without an
// extension finds NAME, NAME.COM, NAME.EXE or NAME.BAT, in that order; one
// with an extension must be .COM, .EXE or .BAT. Only executable regular
// files count. A name with a drive or a folder in it is not looked up.
std::optional<std::filesystem::path> find_program(std::string_view name, const std::filesystem::path& folder,
                                                  std::string_view search_path);

// Runs a command line as the interpreter did: the first word names the
// program (found by find_program), the other blank-separated words are its
// arguments. Waits for it in `folder` and returns its exit status. Writes
// "Bad command or file name" to standard output and returns -1 when there
// is no such program; an empty line runs nothing and returns 0.
// `environment` holds NAME=VALUE entries that replace or add to the
// variables the program inherits.
int run_command_line(std::string_view line, const std::filesystem::path& folder, std::string_view search_path,
                     const std::vector<std::string>& environment = {});

// Runs a host program with `args` in `folder` and waits for it; returns its
// exit status (128 and the signal when a signal ended it; 127, as from a
// shell, when there is no such program). A program named without a slash is
// looked up on the inherited PATH; `environment` as for run_command_line.
int run_host_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::filesystem::path& folder, const std::vector<std::string>& environment = {});

}  // namespace kelvor::platform
