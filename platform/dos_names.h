// DOS file names as the programs type them: an optional drive, backslash
// (or slash) separated folders, and 8.3 name parts in upper case. Pure
// rules, no host access; platform/dos.h maps the result onto host folders.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvor::platform {

// A..Z and a..z made upper case; every other byte unchanged (DOS left the
// code page's own letters alone).
std::string dos_upper(std::string_view text);

// One name part in its DOS form: upper case, the name cut to 8 characters
// and the extension to 3, blanks at the end of either dropped (they are the
// padding of a directory entry). Throws Failure(64) "Bad file name" for an
// empty name, a second full stop, or a character DOS refuses; `*` and `?`
// only when `wildcards` is set.
std::string dos_name_part(std::string_view part, bool wildcards = false);

// Whether a host folder entry is visible to the programs: its name, taken in
// upper case, is already a DOS name part as it stands (nothing to cut, no
// refused character). "readme.txt" is seen, "longname.text" is not.
bool is_dos_host_name(std::string_view host_name);

// The device a name opens, as DOS took it from the name's last part in any
// case, with or without a colon after it and whatever its extension
// ("nul.txt" and "C:\\SUB\\PRN:" are devices): "CON", "NUL", "LPT1" to
// "LPT3" (PRN is LPT1), "AUX" and "COM1" to "COM4"; nullopt for any other.
std::optional<std::string> device_name(std::string_view name);

struct DosName {
  std::optional<char> drive;       // upper case; none: the current drive
  bool absolute = false;           // starts at the drive's root
  std::vector<std::string> parts;  // name parts in DOS form, ".." for a step up ("." dropped)
  bool names_folder = true;        // ends in a separator, "." or ".." (or is empty)
};

// Splits a name into drive, folders and name. Throws Failure(64) for an
// empty folder between two separators or a bad name part. With `wildcards`
// the last part may hold `*` and `?`.
DosName parse_dos_name(std::string_view name, bool wildcards = false);

// The folder parts reached from `current` (a drive's current folder) by
// `name`; ".." at the root stays at the root.
std::vector<std::string> walk_dos_folders(const std::vector<std::string>& current, const DosName& name);

// "C:\" for the root, else "C:\SUB\FILE.TXT".
std::string dos_path_text(char drive, const std::vector<std::string>& parts);

// The 11 characters of a directory entry: name padded to 8, extension to 3;
// a `*` fills the rest of its field with `?`. "." and ".." keep their dots.
std::string entry_form(std::string_view name_part);

// DOS wildcard matching on entry forms: `?` matches any character, padding
// included ("A?.ZOL" finds A.ZOL and AB.ZOL); "*.*" matches everything.
bool dos_wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace kelvor::platform
