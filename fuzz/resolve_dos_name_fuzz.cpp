// libFuzzer target: any bytes as the names a user types, against a real
// drive folder that holds folders, files and links of every kind (inside,
// outside, dangling, looping). Each line of the input is a name, used for
// every service that takes one. Whatever a name does, no file outside the
// drive is opened, made, changed or deleted: every open channel is a file
// inside the drive, and the folder beside it stays as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"
#include "platform/failure.h"

using namespace kelvor::platform;
namespace fs = std::filesystem;

namespace {

void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Every entry below `folder` with its size (links as links).
std::map<std::string, std::uintmax_t> listing(const fs::path& folder) {
  std::map<std::string, std::uintmax_t> out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    std::error_code ec;
    out[e.path().lexically_relative(folder).string()] =
        e.is_regular_file(ec) && !e.is_symlink(ec) ? e.file_size(ec) : 0;
  }
  return out;
}

struct Tree {
  fs::path drive, outside;
  std::map<std::string, std::uintmax_t> drive_listing, outside_listing;
};

// The drive: folders, files and a link of each kind.
void build_drive(const fs::path& drive, const fs::path& outside) {
  fs::create_directories(drive / "SUB" / "DEEP");
  write(drive / "A.TXT", "a");
  write(drive / "SUB" / "b.txt", "b");
  write(drive / "SUB" / "DEEP" / "C", "c");
  fs::create_directory_symlink("SUB", drive / "IN");
  fs::create_directory_symlink(outside, drive / "OUT");
  fs::create_directory_symlink("../outside", drive / "UP");
  fs::create_symlink(outside / "SECRET.TXT", drive / "ESC.TXT");
  fs::create_symlink("NOWHERE", drive / "DANGLE.TXT");
  fs::create_symlink("LOOP", drive / "LOOP");
  fs::create_directory_symlink("SUB/DEEP/../..", drive / "ROOT");
  fs::create_directory_symlink("..", drive / "SUB" / "PARENT");
}

const Tree& tree() {
  static const Tree t = [] {
    Tree made;
    std::string pattern = (fs::temp_directory_path() / "kelvor-fuzz-names-XXXXXX").string();
    const fs::path base = ::mkdtemp(pattern.data());
    made.drive = base / "drive";
    made.outside = base / "outside";
    fs::create_directories(made.outside / "DIR");
    write(made.outside / "SECRET.TXT", "secret");
    build_drive(made.drive, made.outside);
    made.drive_listing = listing(made.drive);
    made.outside_listing = listing(made.outside);
    static fs::path to_remove = base;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(to_remove, ec);
    });
    return made;
  }();
  return t;
}

// Whether the channel's file is one of the files of its drive (D: is the
// folder SUB of C:).
bool inside_drive(const FileChannel& channel) {
  if (channel.is_device()) return true;
  const fs::path root = channel.name()[0] == 'D' ? tree().drive / "SUB" : tree().drive;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    struct stat st {};
    if (::lstat(e.path().c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        channel.same_file(static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)))
      return true;
  }
  return false;
}

// Each run meets the same drive: one that a run changed is built afresh.
void restore_drive() {
  if (listing(tree().drive) == tree().drive_listing) return;
  fs::remove_all(tree().drive);
  build_drive(tree().drive, tree().outside);
}

void try_step(auto&& step) {
  try {
    step();
  } catch (const Failure&) {
  }
}

void use_name(Dos& dos, const std::string& name, const std::string& other) {
  try_step([&] { dos.full_name(name); });
  dos.exists(name);
  try_step([&] { dos.search(name); });
  for (FileMode mode : {FileMode::Input, FileMode::Append, FileMode::Random, FileMode::Output}) {
    try_step([&] {
      FileChannel& channel = dos.open(1, name, mode);
      if (!inside_drive(channel)) std::abort();
      if (mode != FileMode::Input && mode != FileMode::Random) channel.print_line("x");
    });
    dos.close_all();
  }
  try_step([&] {
    if (!inside_drive(dos.open_replacing(2, name))) std::abort();
  });
  dos.close_all();
  try_step([&] { dos.rename(name, other); });
  try_step([&] { dos.make_folder(name); });
  try_step([&] { dos.change_folder(name); });
  try_step([&] { dos.remove_folder(name); });
  try_step([&] { dos.kill(name); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DosSettings settings;
  settings.drives['C'] = tree().drive;
  settings.drives['D'] = tree().drive / "SUB";
  Dos dos(settings);
  std::vector<std::string> names;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start <= bytes.size() && names.size() < 4;) {
    std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    names.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  for (std::size_t i = 0; i < names.size(); ++i) use_name(dos, names[i], names[(i + 1) % names.size()]);
  if (listing(tree().outside) != tree().outside_listing) std::abort();
  restore_drive();
  return 0;
}
