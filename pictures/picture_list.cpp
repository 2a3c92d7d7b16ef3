/*
 * Finds the list file behind a pattern and reads its lines into commands, up to a fixed limit.
 */
#include "pictures/picture_list.h"

#include "pictures/picture_command.h"
#include "platform/failure.h"

namespace kelvor::pictures {

namespace {

// The drive and folders in front of the file part of a pattern.
std::string_view folder_part(std::string_view pattern) {
  // The search gives bare names, so the folder is kept for opening: "C:\PICS\*.LST" yields
  // "C:\PICS\", "A:*.LST" yields "A:", and a plain name yields nothing.
  const size_t end = pattern.find_last_of("\\:");
  return end == std::string_view::npos ? std::string_view() : pattern.substr(0, end + 1);
}

}  // namespace

std::optional<std::string> find_list_file(platform::Dos& dos, std::string_view pattern) {
  platform::DirListing listing;
  try {
    listing = dos.search(pattern);
  } catch (const platform::Failure& f) {
    // No match is an ordinary answer; other failures go on to the caller.
    if (f.error() == platform::ErrorNumber::FileNotFound) return std::nullopt;
    throw;
  }
  for (const platform::DirEntry& entry : listing.entries)
    if (!entry.directory) return std::string(folder_part(pattern)) + entry.name;
  return std::nullopt;
}

PictureList read_picture_list(platform::FileChannel& channel) {
  PictureList list;
  std::string line;
  while (!channel.at_end()) {
    channel.read_line_into(line);
    // Reading continues past the limit to count the remaining lines.
    if (list.commands.size() < kMostCommands)
      list.commands.push_back(command_text(line));
    else
      ++list.lines_left_out;
  }
  return list;
}

}  // namespace kelvor::pictures
