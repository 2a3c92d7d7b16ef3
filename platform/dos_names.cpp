/*
 * Turns typed DOS file names into checked, upper-case 8.3 parts and compares them, working on
 * strings alone and keeping no state. parse_dos_name splits a text and sends its ordinary parts
 * through dos_name_part; walk_dos_folders applies the result to a current folder, and
 * dos_path_text writes a folder list out again. Bad names leave as Failure(BadFileName), while
 * is_dos_host_name and device_name just answer no. Wildcard matching goes through entry_form, so
 * pattern and name meet as two rows of 11 characters.
 */
#include "platform/dos_names.h"

#include "platform/failure.h"

namespace kelvor::platform {

namespace {

constexpr std::size_t kNameLength = 8;
constexpr std::size_t kExtensionLength = 3;

// Bytes from 128 up pass. Callers cast to unsigned char first, since a signed char would make
// those bytes negative and refuse them as below 32. The full stop is listed because fields are
// checked after the split at the first one.
bool is_refused(unsigned char c) {
  if (c < 32 || c == 127 || c == ' ') return true;
  switch (c) {
    case '"':
    case '*':
    case '+':
    case ',':
    case '/':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
    case '?':
    case '[':
    case '\\':
    case ']':
    case '|':
    case '.': return true;
    default: return false;
  }
}

bool is_wildcard(char c) { return c == '*' || c == '?'; }

std::string_view drop_trailing_blanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

void check_field(std::string_view field, bool wildcards) {
  for (char c : field) {
    // Tested first, because is_refused has both wildcards in its list.
    if (wildcards && is_wildcard(c)) continue;
    if (is_refused(static_cast<unsigned char>(c))) throw Failure(ErrorNumber::BadFileName);
  }
}

}  // namespace

std::string dos_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // A plain range test, so the host's locale has no say in the result.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The checks see the whole field before the cut, so a refused character past the eighth place
// still throws. "readme12345.html" becomes "README12.HTM", and "A." becomes "A", since an empty
// extension takes its full stop with it.
std::string dos_name_part(std::string_view part, bool wildcards) {
  std::size_t dot = part.find('.');
  std::string_view name = drop_trailing_blanks(part.substr(0, dot));
  std::string_view ext =
      dot == std::string_view::npos ? std::string_view() : drop_trailing_blanks(part.substr(dot + 1));
  if (name.empty()) throw Failure(ErrorNumber::BadFileName);
  check_field(name, wildcards);
  check_field(ext, wildcards);  // a second full stop is refused here
  std::string out = dos_upper(name.substr(0, kNameLength));
  if (!ext.empty()) out += "." + dos_upper(ext.substr(0, kExtensionLength));
  return out;
}

bool is_dos_host_name(std::string_view host_name) {
  std::size_t dot = host_name.find('.');
  std::string_view name = host_name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : host_name.substr(dot + 1);
  // Nothing is cut or trimmed here: ".profile" fails on its empty name and a five-letter extension
  // on its length.
  if (name.empty() || name.size() > kNameLength || ext.size() > kExtensionLength) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;  // "NAME." is no entry DOS could hold
  for (std::string_view field : {name, ext}) {
    for (char c : field) {
      if (is_refused(static_cast<unsigned char>(c))) return false;
    }
  }
  return true;
}

std::optional<std::string> device_name(std::string_view name) {
  name = drop_trailing_blanks(name);
  // The closing colon must go before the drive test below: "C:" shrinks to "C" and is then no
  // device, while "A:CON" still loses its drive.
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  std::size_t separator = name.find_last_of("\\/");
  if (separator != std::string_view::npos) {
    name.remove_prefix(separator + 1);
  } else if (name.size() >= 2 && name[1] == ':') {
    name.remove_prefix(2);  // a drive
  }
  // Blanks are dropped after the extension is cut off, so "nul .txt" also gives "NUL".
  const std::string base = dos_upper(drop_trailing_blanks(name.substr(0, name.find('.'))));
  static constexpr std::string_view kDevices[] = {"CON", "NUL",  "LPT1", "LPT2", "LPT3",
                                                  "AUX", "COM1", "COM2", "COM3", "COM4"};
  if (base == "PRN") return "LPT1";
  for (std::string_view device : kDevices)
    if (base == device) return std::string(device);
  return std::nullopt;
}

DosName parse_dos_name(std::string_view text, bool wildcards) {
  DosName result;
  if (text.size() >= 2 && text[1] == ':') {
    char d = dos_upper(text.substr(0, 1))[0];
    if (d < 'A' || d > 'Z') throw Failure(ErrorNumber::BadFileName);
    result.drive = d;
    text.remove_prefix(2);
  }
  if (!text.empty() && is_separator(text.front())) {
    result.absolute = true;
    text.remove_prefix(1);
  }
  result.names_folder = true;
  while (!text.empty()) {
    std::size_t end = 0;
    while (end < text.size() && !is_separator(text[end])) ++end;
    std::string_view part = text.substr(0, end);
    // A trailing separator leaves no last part: in "SUB\" the part ends at 3 of 4 characters, so
    // SUB counts as a folder and names_folder stays true.
    bool last = end == text.size();
    text.remove_prefix(last ? end : end + 1);
    if (part.empty()) throw Failure(ErrorNumber::BadFileName);  // "A\\B" or a second leading separator
    std::string_view bare = drop_trailing_blanks(part);
    // Caught before dos_name_part, which would find an empty name in front of the full stop and
    // throw.
    if (bare == "." || bare == "..") {
      if (bare == "..") result.parts.emplace_back("..");
      result.names_folder = true;
      continue;
    }
    // Wildcards are let through in the last part only, so "A*\B" throws even when they are
    // allowed.
    result.parts.push_back(dos_name_part(part, wildcards && last));
    result.names_folder = !last;
  }
  return result;
}

// From A\B, the name "..\C" first drops B and then adds C, giving A\C; an absolute name ignores
// `current`.
std::vector<std::string> walk_dos_folders(const std::vector<std::string>& current, const DosName& name) {
  std::vector<std::string> parts = name.absolute ? std::vector<std::string>() : current;
  for (const std::string& p : name.parts) {
    if (p == "..") {
      if (!parts.empty()) parts.pop_back();
    } else {
      parts.push_back(p);
    }
  }
  return parts;
}

std::string dos_path_text(char drive, const std::vector<std::string>& parts) {
  std::string out{drive, ':'};
  if (parts.empty()) return out + "\\";
  for (const std::string& p : parts) out += "\\" + p;
  return out;
}

std::string entry_form(std::string_view name_part) {
  std::string out(kNameLength + kExtensionLength, ' ');
  // Splitting these at the full stop would leave the name field blank.
  if (name_part == "." || name_part == "..") {
    out.replace(0, name_part.size(), name_part);
    return out;
  }
  std::size_t dot = name_part.find('.');
  auto fill = [&](std::string_view field, std::size_t at, std::size_t width) {
    for (std::size_t i = 0; i < field.size() && i < width; ++i) {
      if (field[i] == '*') {
        for (std::size_t j = i; j < width; ++j) out[at + j] = '?';
        return;
      }
      out[at + i] = field[i];
    }
  };
  fill(name_part.substr(0, dot), 0, kNameLength);
  if (dot != std::string_view::npos) fill(name_part.substr(dot + 1), kNameLength, kExtensionLength);
  return out;
}

// Case is compared as it stands, so both sides must come in upper case. "A?.ZOL" misses "ABC.ZOL"
// because the pattern's third place is a blank, and "*" alone finds only names without an
// extension, whose last three places are blank too.
bool dos_wildcard_match(std::string_view pattern, std::string_view name) {
  std::string p = entry_form(pattern);
  std::string n = entry_form(name);
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] != '?' && p[i] != n[i]) return false;
  }
  return true;
}

}  // namespace kelvor::platform
