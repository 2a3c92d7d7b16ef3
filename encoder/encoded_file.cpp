#include "encoder/encoded_file.h"

#include <cstring>

#include "common/number_form.h"
#include "common/number_read.h"
#include "common/rounding.h"

namespace kelvor::encoder {

namespace {

using Site = LineFailure::Site;
using Byte = unsigned char;

// Keys under which every code comes back inside 0..255 (the safe range of
// the reverse shift); a header may carry any other number.
constexpr bool reverse_is_safe(int key) { return key >= 1 && key <= kWrapStep; }

#if defined(__GNUC__)
// Sixteen bytes at a time: the shifts and the search for runs are the
// inner loops of every encode and decode.
typedef Byte Bytes16 __attribute__((vector_size(16)));

inline Bytes16 splat(int value) {
  Bytes16 v;
  std::memset(&v, value, sizeof v);
  return v;
}

inline Bytes16 load(const Byte* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline bool any_set(Bytes16 v) {
  std::uint64_t halves[2];
  std::memcpy(halves, &v, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// Lanes where the mask is set take a, the others b.
inline Bytes16 select(Bytes16 mask, Bytes16 a, Bytes16 b) { return (a & mask) | (b & ~mask); }
#endif

// Shifts n bytes; false when one of them cannot be encoded. In bytes: a code
// above T - K wraps to c - (W - K), any other goes to c + K; both stay
// within 33..250, so byte arithmetic is exact.
bool shift_bytes(const Byte* in, Byte* out, std::size_t n, int key) {
  const Byte up = static_cast<Byte>(key);
  const Byte down = static_cast<Byte>(kWrapStep - key);
  const Byte last_unwrapped = static_cast<Byte>(kShiftTop - key);
  std::size_t i = 0;
  bool refused = false;
#if defined(__GNUC__)
  const Bytes16 v_up = splat(up), v_down = splat(down), v_last = splat(last_unwrapped);
  const Bytes16 v_blank = splat(kHighestUnshifted), v_top = splat(kShiftTop);
  Bytes16 seen = splat(0);
  for (; i + 16 <= n; i += 16) {
    const Bytes16 c = load(in + i);
    const Bytes16 raised = select(reinterpret_cast<Bytes16>(c > v_last), c - v_down, c + v_up);
    const Bytes16 r = select(reinterpret_cast<Bytes16>(c <= v_blank), c, raised);
    seen |= reinterpret_cast<Bytes16>(c > v_top);
    std::memcpy(out + i, &r, sizeof r);
  }
  refused = any_set(seen);
#endif
  for (; i < n; ++i) {
    const Byte c = in[i];
    refused |= c >= kFirstUnencodable;
    out[i] = c <= kHighestUnshifted ? c : c > last_unwrapped ? static_cast<Byte>(c - down) : static_cast<Byte>(c + up);
  }
  return !refused;
}

// The reverse shift. Codes below K + 33 had wrapped and go up by W - K, the
// others down by K. With a key of 1..W every result is a byte; any other
// key (a header that no encoder wrote) is checked code by code.
void unshift_bytes(const Byte* in, Byte* out, std::size_t n, int key) {
  if (!reverse_is_safe(key)) {
    const int low = key + kHighestUnshifted + 1;
    for (std::size_t i = 0; i < n; ++i) {
      const int d = in[i];
      const int plain = d <= kHighestUnshifted ? d : d < low ? d - key + kWrapStep : d - key;
      if (plain < 0 || plain > 255) throw LineFailure(Site::BadKey);
      out[i] = static_cast<Byte>(plain);
    }
    return;
  }
  const Byte down = static_cast<Byte>(key);
  const Byte up = static_cast<Byte>(kWrapStep - key);
  const Byte last_wrapped = static_cast<Byte>(key + kHighestUnshifted);
  std::size_t i = 0;
#if defined(__GNUC__)
  const Bytes16 v_up = splat(up), v_down = splat(down), v_last = splat(last_wrapped);
  const Bytes16 v_blank = splat(kHighestUnshifted);
  for (; i + 16 <= n; i += 16) {
    const Bytes16 d = load(in + i);
    const Bytes16 back = select(reinterpret_cast<Bytes16>(d <= v_last), d + v_up, d - v_down);
    const Bytes16 r = select(reinterpret_cast<Bytes16>(d <= v_blank), d, back);
    std::memcpy(out + i, &r, sizeof r);
  }
#endif
  for (; i < n; ++i) {
    const Byte d = in[i];
    out[i] = d <= kHighestUnshifted ? d : d <= last_wrapped ? static_cast<Byte>(d + up) : static_cast<Byte>(d - down);
  }
}

// The first i from `from` on, below n - 1, where p[i + 1] equals p[i]; n - 1
// when there is none.
std::size_t next_pair(const char* p, std::size_t from, std::size_t n) {
  std::size_t i = from;
#if defined(__GNUC__)
  const Byte* b = reinterpret_cast<const Byte*>(p);
  while (i + 17 <= n && !any_set(reinterpret_cast<Bytes16>(load(b + i) == load(b + i + 1)))) i += 16;
#endif
  while (i < n - 1 && p[i + 1] != p[i]) ++i;
  return i;
}

// Appends the packed form of a line (at least 3 characters long). The first
// character stands alone; a later character either starts a run (the next
// one equals it) or is copied. A run is written when it ends, inside the
// line or with its last character.
void append_packed(std::string& out, std::string_view line) {
  const std::size_t n = line.size();
  const char* p = line.data();
  // At most three bytes for every two characters of the line: write through
  // a pointer into room made once, then give back what was not used.
  const std::size_t before = out.size();
  out.resize(before + n + n / 2 + 2);
  char* w = out.data() + before;
  *w++ = p[0];
  std::size_t i = 1;
  for (;;) {
    const std::size_t start = i;
    i = next_pair(p, i, n);
    std::memcpy(w, p + start, i - start);
    w += i - start;
    if (i >= n - 1) break;
    std::size_t j = i + 2;
    while (j < n && p[j] == p[i]) ++j;
    const std::size_t run = j - i;
    if (run > static_cast<std::size_t>(kLongestRun)) {
      out.resize(before);
      throw LineFailure(j < n ? Site::RunInsideLine : Site::RunAtLineEnd);
    }
    *w++ = static_cast<char>(kRunMarker);
    *w++ = static_cast<char>(run + kCountOffset);
    *w++ = p[i];
    if (j == n) {
      out.resize(static_cast<std::size_t>(w - out.data()));
      return;
    }
    i = j;
  }
  *w++ = p[n - 1];
  out.resize(static_cast<std::size_t>(w - out.data()));
}

void append_expanded(std::string& out, std::string_view packed) {
  std::size_t i = 0;
  const std::size_t n = packed.size();
  while (i < n) {
    const void* hit = std::memchr(packed.data() + i, kRunMarker, n - i);
    const std::size_t marker = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - packed.data()) : n;
    out.append(packed.data() + i, marker - i);
    if (marker == n) break;
    if (marker + 1 >= n) throw LineFailure(Site::CountMissing);
    const int count = static_cast<Byte>(packed[marker + 1]) - kCountOffset;
    if (marker + 2 >= n || count < 0) throw LineFailure(Site::RunBroken);
    out.append(static_cast<std::size_t>(count), packed[marker + 2]);
    i = marker + 3;
  }
}

// Runs `append` on out; a failure takes back what it had appended, so that a
// caller collecting lines never holds half of one.
template <typename Fn>
void append_whole(std::string& out, Fn append) {
  const std::size_t before = out.size();
  try {
    append();
  } catch (...) {
    out.resize(before);
    throw;
  }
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
  if (key < 1 || key > kKeyModulus) throw LineFailure(Site::BadKey);
  std::string out(line.size(), '\0');
  if (!shift_bytes(reinterpret_cast<const Byte*>(line.data()), reinterpret_cast<Byte*>(out.data()), line.size(), key))
    throw LineFailure(Site::UnencodableByte);
  return out;
}

std::string unshift_line(std::string_view shifted, int16_t key) {
  std::string out(shifted.size(), '\0');
  unshift_bytes(reinterpret_cast<const Byte*>(shifted.data()), reinterpret_cast<Byte*>(out.data()), shifted.size(), key);
  return out;
}

std::string compress_line(std::string_view shifted) {
  if (shifted.size() < 3) return std::string(shifted);
  std::string out;
  out.reserve(shifted.size());
  append_packed(out, shifted);
  return out;
}

std::string expand_line(std::string_view packed) {
  std::string out;
  out.reserve(packed.size() + packed.size() / 2);
  append_expanded(out, packed);
  return out;
}

std::string text_unpack(std::string_view packed, int16_t key) { return unshift_line(expand_line(packed), key); }

void append_encoded_line(std::string& out, std::string_view line, int16_t key) {
  if (key < 1 || key > kKeyModulus) throw LineFailure(Site::BadKey);
  const std::size_t n = line.size();
  const Byte* in = reinterpret_cast<const Byte*>(line.data());
  if (n < 3) {
    Byte shifted[2];
    if (!shift_bytes(in, shifted, n, key)) throw LineFailure(Site::UnencodableByte);
    out.append(reinterpret_cast<const char*>(shifted), n);
    return;
  }
  // The packed form may be longer than the line (two equal characters
  // become three), so the shifted line is packed from a buffer of its own.
  Byte on_stack[256];
  std::string on_heap;
  Byte* shifted = on_stack;
  if (n > sizeof on_stack) {
    on_heap.resize(n);
    shifted = reinterpret_cast<Byte*>(on_heap.data());
  }
  if (!shift_bytes(in, shifted, n, key)) throw LineFailure(Site::UnencodableByte);
  append_whole(out, [&] { append_packed(out, std::string_view(reinterpret_cast<const char*>(shifted), n)); });
}

void append_decoded_line(std::string& out, std::string_view packed, int16_t key) {
  append_whole(out, [&] {
    const std::size_t at = out.size();
    append_expanded(out, packed);
    Byte* p = reinterpret_cast<Byte*>(out.data() + at);
    unshift_bytes(p, p, out.size() - at, key);
  });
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
