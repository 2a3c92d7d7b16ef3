// FXSHOW's picture list: a text file of picture commands, one a line, named
// after "@" in the command tail (wildcards allowed).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"
#include "platform/file_channel.h"

namespace kelvor::pictures {

constexpr size_t kMostCommands = 256;

struct PictureList {
  std::vector<std::string> commands;  // upper-cased and trimmed, empty lines kept
  int64_t lines_left_out = 0;         // lines after the first kMostCommands
};

// The name to open for the first file that matches `pattern`, in the folder
// the pattern names; nothing when no file matches.
std::optional<std::string> find_list_file(platform::Dos& dos, std::string_view pattern);

// Every line of the channel, the first kMostCommands kept as commands and the
// rest counted.
PictureList read_picture_list(platform::FileChannel& channel);

}  // namespace kelvor::pictures
