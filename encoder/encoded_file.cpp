#include "encoder/encoded_file.h"

#include <algorithm>
#include <cstring>

#include "common/number_form.h"
#include "common/number_read.h"
#include "common/rounding.h"

namespace kelvor::encoder {

namespace {

using Site = LineFailure::Site;
using Byte = unsigned char;

Byte byte_of(char c) { return static_cast<Byte>(c); }

// c + K up to T, else c + K - W; codes up to the blank stay. Written as
// choices between values rather than branches: a text's codes follow no
// pattern that a branch could learn.
char shift_code(char c, int key) {
  const int code = byte_of(c);
  const int raised = code + key;
  const int shifted = raised > kShiftTop ? raised - kWrapStep : raised;
  return static_cast<char>(code <= kHighestUnshifted ? code : shifted);
}

// The reverse: codes below K + 33 had wrapped and go up by W - K, the others
// down by K. Under a key that no encoder wrote the result may leave 0..255.
int unshifted_code(char c, int key) {
  const int code = byte_of(c);
  const int lowered = code - key;
  const int unshifted = code <= key + kHighestUnshifted ? lowered + kWrapStep : lowered;
  return code <= kHighestUnshifted ? code : unshifted;
}

// Keys under which every code comes back inside 0..255; a header may carry
// any other number.
bool reverse_is_safe(int key) { return key >= 1 && key <= kWrapStep; }

void check_encoding_key(int key) {
  if (key < 1 || key > kKeyModulus) throw LineFailure(Site::BadKey);
}

// Source codes that cannot come back through the shift.
void check_encodable(std::string_view line) {
  if (std::any_of(line.begin(), line.end(), [](char c) { return byte_of(c) >= kFirstUnencodable; }))
    throw LineFailure(Site::UnencodableByte);
}

void check_unshift(char c, int key) {
  const int plain = unshifted_code(c, key);
  if (plain < 0 || plain > 255) throw LineFailure(Site::BadKey);
}

// The maps a packing or an expansion applies to each character it writes.
struct Same {
  char operator()(char c) const { return c; }
};
struct Shift {
  int key;
  char operator()(char c) const { return shift_code(c, key); }
};
struct Unshift {
  int key;
  char operator()(char c) const { return static_cast<char>(unshifted_code(c, key)); }
};

// Appends the packed form of `line`, each character through `map`. The
// first character stands alone; after it, k >= 2 equal characters become
// the marker, k + 32 and the character. The runs are found in `line` as it
// stands: the shift keeps equal characters equal and different ones
// different. Lines shorter than 3 are copied. A line that fails leaves
// `out` longer, by bytes of no use that the caller cuts off.
template <typename Map>
void append_packed(std::string& out, std::string_view line, Map map) {
  const std::size_t n = line.size();
  const std::size_t before = out.size();
  // The most a line packs to: every two characters after the first a run of three.
  out.resize(before + n + n / 2 + 1);
  char* const start = out.data() + before;
  char* w = start;
  if (n < 3) {
    for (char c : line) *w++ = map(c);
  } else {
    *w++ = map(line[0]);
    for (std::size_t i = 1; i < n; ++i) {
      const char c = line[i];
      if (i + 1 == n || line[i + 1] != c) {
        *w++ = map(c);
        continue;
      }
      std::size_t end = i + 2;
      while (end < n && line[end] == c) ++end;
      const std::size_t run = end - i;
      if (run > static_cast<std::size_t>(kLongestRun))
        throw LineFailure(end < n ? Site::RunInsideLine : Site::RunAtLineEnd);
      *w++ = static_cast<char>(kRunMarker);
      *w++ = static_cast<char>(run + kCountOffset);
      *w++ = map(c);
      i = end - 1;
    }
  }
  out.resize(before + static_cast<std::size_t>(w - start));
}

// The count of the run whose marker stands at i: its count and its
// character must follow, and the count must not be below 32.
std::size_t run_count(std::string_view packed, std::size_t i) {
  if (i + 1 >= packed.size()) throw LineFailure(Site::CountMissing);
  const int count = byte_of(packed[i + 1]) - kCountOffset;
  if (i + 2 >= packed.size() || count < 0) throw LineFailure(Site::RunBroken);
  return static_cast<std::size_t>(count);
}

// The length of a packed line once expanded; fails as the expansion would.
std::size_t expanded_length(std::string_view packed) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < packed.size(); ++i) {
    if (byte_of(packed[i]) == kRunMarker) {
      length += run_count(packed, i);
      i += 2;
    } else {
      ++length;
    }
  }
  return length;
}

// Under a key that no encoder wrote, whether every character of a checked
// packed line comes back inside 0..255 (the counts are not shifted).
void check_foreign_key(std::string_view packed, int key) {
  if (reverse_is_safe(key)) return;
  for (std::size_t i = 0; i < packed.size(); ++i) {
    if (byte_of(packed[i]) == kRunMarker) i += 2;
    check_unshift(packed[i], key);
  }
}

// Appends the expansion of a checked packed line whose expanded length is
// `length`, each character through `map`.
template <typename Map>
void append_expanded(std::string& out, std::string_view packed, std::size_t length, Map map) {
  const std::size_t before = out.size();
  out.resize(before + length);
  char* w = out.data() + before;
  for (std::size_t i = 0; i < packed.size();) {
    if (byte_of(packed[i]) != kRunMarker) {
      *w++ = map(packed[i]);
      ++i;
    } else {
      const std::size_t count = byte_of(packed[i + 1]) - kCountOffset;
      std::memset(w, map(packed[i + 2]), count);
      w += count;
      i += 3;
    }
  }
}

constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

// The packed line checked, then expanded and unshifted into `out`; a line
// that would take `out` to `limit` is appended a piece at a time, each
// piece followed by write_out.
void append_decoded(std::string& out, std::string_view packed, int16_t key, std::size_t limit,
                    const std::function<void()>& write_out) {
  const std::size_t length = expanded_length(packed);
  check_foreign_key(packed, key);
  const Unshift unshift{key};
  if (out.size() + length < limit) {
    append_expanded(out, packed, length, unshift);
    return;
  }
  std::size_t from = 0;   // where the piece not yet appended begins
  std::size_t piece = 0;  // its expanded length
  for (std::size_t i = 0; i < packed.size(); ++i) {
    if (byte_of(packed[i]) == kRunMarker) {
      piece += run_count(packed, i);
      i += 2;
    } else {
      ++piece;
    }
    if (out.size() + piece >= limit) {
      append_expanded(out, packed.substr(from, i + 1 - from), piece, unshift);
      write_out();
      from = i + 1;
      piece = 0;
    }
  }
  append_expanded(out, packed.substr(from), piece, unshift);
}

}  // namespace

int16_t derive_password_key(std::string_view password) {
  const std::size_t end = password.find_last_not_of(' ');
  password = end == std::string_view::npos ? std::string_view{} : password.substr(0, end + 1);
  int16_t sum = 0;
  for (char ch : password) {
    int c = static_cast<Byte>(ch);
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    sum = static_cast<int16_t>(sum + c);  // wraps, as the 16-bit sum did
  }
  const int rest = sum % kKeyModulus;  // truncating: the sign of the sum
  return static_cast<int16_t>((rest < 0 ? -rest : rest) + 1);
}

std::string shift_line(std::string_view line, int16_t key) {
  check_encoding_key(key);
  check_encodable(line);
  std::string out(line);
  for (char& c : out) c = shift_code(c, key);
  return out;
}

std::string unshift_line(std::string_view shifted, int16_t key) {
  std::string out(shifted);
  for (char& c : out) {
    check_unshift(c, key);
    c = static_cast<char>(unshifted_code(c, key));
  }
  return out;
}

std::string compress_line(std::string_view shifted) {
  std::string out;
  append_packed(out, shifted, Same{});
  return out;
}

std::string expand_line(std::string_view packed) {
  std::string out;
  append_expanded(out, packed, expanded_length(packed), Same{});
  return out;
}

std::string text_unpack(std::string_view packed, int16_t key) {
  std::string out;
  append_decoded(out, packed, key, kNoLimit, {});
  return out;
}

void append_encoded_line(std::string& out, std::string_view line, int16_t key) {
  // The shift comes before the packing: a line that it refuses fails there,
  // wherever its runs end.
  check_encoding_key(key);
  check_encodable(line);
  const std::size_t before = out.size();
  try {
    append_packed(out, line, Shift{key});
  } catch (const LineFailure&) {
    out.resize(before);
    throw;
  }
}

void append_decoded_line(std::string& out, std::string_view packed, int16_t key) {
  append_decoded(out, packed, key, kNoLimit, {});
}

void append_decoded_line(std::string& out, std::string_view packed, int16_t key, std::size_t limit,
                         const std::function<void()>& write_out) {
  append_decoded(out, packed, key, limit, write_out);
}

std::string header_line(int16_t key) {
  std::string line;
  line += static_cast<char>(kHeaderMark);
  line += static_cast<char>(kHeaderSecond);
  line += "      ,";
  line += common::print_form_int(static_cast<int16_t>(key + kCheckAddend));  // 16-bit, as written
  return line;
}

bool is_encoded_header(std::string_view first_line) {
  return !first_line.empty() && static_cast<Byte>(first_line[0]) == kHeaderMark;
}

std::optional<int16_t> read_header(std::string_view first_line) {
  if (!is_encoded_header(first_line)) return std::nullopt;
  const std::string_view number =
      first_line.size() > kCheckNumberAt ? first_line.substr(kCheckNumberAt) : std::string_view{};
  return common::to_int16(common::read_number(number) - kCheckAddend);
}

std::vector<std::string_view> text_lines(std::string_view text) {
  if (const void* eof = std::memchr(text.data(), 26, text.size()))
    text = text.substr(0, static_cast<std::size_t>(static_cast<const char*>(eof) - text.data()));
  std::vector<std::string_view> lines;
  const char* p = text.data();
  const char* const end = p + text.size();
  // The next CR and LF, each searched again only once passed.
  auto find = [end](const char* from, char c) {
    const void* hit = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return hit ? static_cast<const char*>(hit) : end;
  };
  const char* cr = find(p, '\r');
  const char* lf = find(p, '\n');
  while (p < end) {
    if (cr < p) cr = find(p, '\r');
    if (lf < p) lf = find(p, '\n');
    const char* e = cr < lf ? cr : lf;
    lines.emplace_back(p, static_cast<std::size_t>(e - p));
    if (e == end) break;
    p = e + 1;
    if (*e == '\r' && p < end && *p == '\n') ++p;
  }
  return lines;
}

std::string encode_text(std::string_view text, int16_t key) {
  std::string out = header_line(key) + "\r\n";
  out.reserve(text.size() + 64);
  for (std::string_view line : text_lines(text)) {
    append_encoded_line(out, line, key);
    out += "\r\n";
  }
  return out;
}

std::optional<std::string> decode_text(std::string_view encoded) {
  const std::vector<std::string_view> lines = text_lines(encoded);
  if (lines.empty()) return std::nullopt;
  const std::optional<int16_t> key = read_header(lines[0]);
  if (!key) return std::nullopt;
  std::string out;
  out.reserve(encoded.size() + encoded.size() / 4);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    append_decoded_line(out, lines[i], *key);
    out += "\r\n";
  }
  return out;
}

}  // namespace kelvor::encoder
