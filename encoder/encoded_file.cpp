#include "encoder/encoded_file.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
typedef signed char Signed16 __attribute__((vector_size(16)));

// A scalar operand is taken to every lane (through memory, a byte stored and
// read back as a vector stalls the load).
inline Bytes16 splat(int value) { return Bytes16{} + static_cast<Byte>(value); }

inline Bytes16 load(const Byte* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void store(Byte* p, Bytes16 v) { std::memcpy(p, &v, sizeof v); }

// The helpers of the inner loops are always inlined, so that the loops
// keep their constants in registers.
#define KELVOR_INLINE inline __attribute__((always_inline))

// Lanes where the mask is set take a, the others b.
inline Bytes16 select(Bytes16 mask, Bytes16 a, Bytes16 b) { return (a & mask) | (b & ~mask); }

// Bit k set where lane k of a comparison's mask is set.
inline unsigned lane_bits(Bytes16 mask) {
#if defined(__SSE2__)
  return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(mask)));
#else
  unsigned bits = 0;
  for (int k = 0; k < 16; ++k) bits |= static_cast<unsigned>(mask[k] >> 7) << k;
  return bits;
#endif
}

inline unsigned equal_lanes(Bytes16 a, Bytes16 b) { return lane_bits(reinterpret_cast<Bytes16>(a == b)); }

// Codes with the top bit flipped: their signed order is the codes' order.
inline Signed16 flip(Bytes16 v) { return reinterpret_cast<Signed16>(v ^ splat(0x80)); }
#else
#define KELVOR_INLINE inline
#endif

// Byte by byte without branches: the codes of a text follow no pattern
// that a branch could learn. All ones when the condition holds.
inline unsigned mask_if(bool condition) { return 0u - static_cast<unsigned>(condition); }

// Both shifts rotate the codes above 32: c + (c <= 32 ? 0 : c <= last_low
// ? add_low : add_high), in bytes. The scalars are whole words (a byte stored
// and read back in a vector's making would stall the load); the lanes
// compare unsigned codes as signed ones with the top bit flipped.
class Rotation {
 public:
  Rotation(int last_low, int add_low, int add_high)
      : last_low_(static_cast<unsigned>(last_low)),
        add_low_(static_cast<unsigned>(add_low)),
        add_jump_(static_cast<unsigned>(add_high - add_low))
#if defined(__GNUC__)
        ,
        v_last_low_(flip(splat(last_low))),
        v_add_low_(splat(add_low)),
        v_add_jump_(splat(add_high - add_low))
#endif
  {
  }

  KELVOR_INLINE Byte operator()(Byte c) const {
    return static_cast<Byte>(c + ((add_low_ + (add_jump_ & mask_if(c > last_low_))) & mask_if(c > kHighestUnshifted)));
  }
#if defined(__GNUC__)
  KELVOR_INLINE Bytes16 operator()(Bytes16 c) const {
    const Signed16 flipped = flip(c);
    const Bytes16 high = reinterpret_cast<Bytes16>(flipped > v_last_low_);
    const Bytes16 moved = reinterpret_cast<Bytes16>(flipped > flip(splat(kHighestUnshifted)));
    return c + ((v_add_low_ + (v_add_jump_ & high)) & moved);
  }
#endif

 private:
  unsigned last_low_, add_low_, add_jump_;
#if defined(__GNUC__)
  Signed16 v_last_low_;
  Bytes16 v_add_low_, v_add_jump_;
#endif
};

// The shift of one key, noting any byte it refuses. A code above T - K
// wraps to c - (W - K), any other goes to c + K; both stay within 33..250.
class Shift {
 public:
  explicit Shift(int key) : rotate_(kShiftTop - key, key, key - kWrapStep) {}

  KELVOR_INLINE Byte operator()(Byte c) {
    highest_ = std::max<unsigned>(highest_, c);
    return rotate_(c);
  }
#if defined(__GNUC__)
  KELVOR_INLINE Bytes16 operator()(Bytes16 c) {
    v_highest_ = highest_lanes(v_highest_, c);
    return rotate_(c);
  }
  bool refused() const {
    const Bytes16 unencodable = reinterpret_cast<Bytes16>(flip(v_highest_) > flip(splat(kShiftTop)));
    return highest_ > kShiftTop || lane_bits(unencodable) != 0;
  }
#else
  bool refused() const { return highest_ >= kFirstUnencodable; }
#endif

 private:
#if defined(__GNUC__)
  static KELVOR_INLINE Bytes16 highest_lanes(Bytes16 a, Bytes16 b) {
#if defined(__SSE2__)
    return reinterpret_cast<Bytes16>(_mm_max_epu8(reinterpret_cast<__m128i>(a), reinterpret_cast<__m128i>(b)));
#else
    return select(reinterpret_cast<Bytes16>(a > b), a, b);
#endif
  }
#endif

  Rotation rotate_;
  unsigned highest_ = 0;  // the highest code seen
#if defined(__GNUC__)
  Bytes16 v_highest_ = {};
#endif
};

// The reverse shift for a key of 1..W, under which every result is a byte.
// Codes below K + 33 had wrapped and go up by W - K, the others down by K.
class Unshift : public Rotation {
 public:
  explicit Unshift(int key) : Rotation(key + kHighestUnshifted, kWrapStep - key, -key) {}
};

// Packing and expansion without a shift.
struct Same {
  KELVOR_INLINE Byte operator()(Byte c) const { return c; }
#if defined(__GNUC__)
  KELVOR_INLINE Bytes16 operator()(Bytes16 c) const { return c; }
#endif
};

// out[i] = f(in[i]) for n bytes; in and out may be the same. From sixteen
// bytes up, the last block overlaps the one before it instead of leaving a
// tail byte by byte; it is loaded before anything is stored, so that a shift
// in place does not take its own output as input.
template <typename F>
void map_bytes(const Byte* in, Byte* out, std::size_t n, F& f) {
#if defined(__GNUC__)
  if (n >= 16) {
    const Bytes16 last = f(load(in + n - 16));
    for (std::size_t i = 0; i + 16 < n; i += 16) store(out + i, f(load(in + i)));
    store(out + n - 16, last);
    return;
  }
#endif
  for (std::size_t i = 0; i < n; ++i) out[i] = f(in[i]);
}

// Shifts n bytes; false when one of them cannot be encoded.
bool shift_bytes(const Byte* in, Byte* out, std::size_t n, int key) {
  Shift shift(key);
  map_bytes(in, out, n, shift);
  return !shift.refused();
}

// Whether a line holds a byte that cannot be encoded.
bool refuses_any(const Byte* in, std::size_t n) {
  return std::any_of(in, in + n, [](Byte c) { return c >= kFirstUnencodable; });
}

// The reverse shift; in and out may be the same. Any key outside 1..W (a
// header that no encoder wrote) is checked code by code.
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
  Unshift unshift(key);
  map_bytes(in, out, n, unshift);
}

// A run that is too long fails where it ends.
[[noreturn]] void refuse_run(std::size_t end, std::size_t n) {
  throw LineFailure(end < n ? Site::RunInsideLine : Site::RunAtLineEnd);
}

// The checks on a marker at i: its count and its character must follow,
// and the count must not be below 32. The count is returned.
KELVOR_INLINE std::size_t run_count(const Byte* p, std::size_t i, std::size_t n) {
  if (i + 1 >= n) throw LineFailure(Site::CountMissing);
  const int count = p[i + 1] - kCountOffset;
  if (i + 2 >= n || count < 0) throw LineFailure(Site::RunBroken);
  return static_cast<std::size_t>(count);
}

#if defined(__GNUC__)
// Writes stretches of one line through f, sixteen bytes at a time, so that
// no stretch ends byte by byte. A stretch of sixteen or more ends with the
// block of its last sixteen bytes, which overlaps the one before it. A
// shorter one is one block that takes bytes past the stretch's end: from
// the line while it has them (their refusal is the whole line's), what
// lands past the stretch being written over next or lying in the writer's
// slack. Only a short stretch at the end of the line takes its block from
// a copy of the line's end, padded with zeros.
template <typename F>
class StretchWriter {
 public:
  KELVOR_INLINE StretchWriter(const Byte* line, std::size_t n, F& f) : line_(line), line_end_(line + n), f_(f) {}

  KELVOR_INLINE Byte map(Byte c) { return f_(c); }

  // Writes [from, to) of the line from w on; returns the end of what it wrote.
  KELVOR_INLINE Byte* put(const Byte* from, const Byte* to, Byte* w) {
    const std::size_t length = static_cast<std::size_t>(to - from);
    if (length >= 16) {
      for (std::size_t i = 0; i + 16 < length; i += 16) store(w + i, f_(load(from + i)));
      store(w + length - 16, f_(load(to - 16)));
    } else if (line_end_ - from >= 16) {
      store(w, f_(load(from)));
    } else if (length > 0) {
      store(w, f_(load(end_copy() + (from - end_copy_at_))));
    }
    return w + length;
  }

 private:
  // The line's last sixteen bytes (all of a shorter line) and zeros.
  KELVOR_INLINE const Byte* end_copy() {
    const std::size_t n = static_cast<std::size_t>(line_end_ - line_);
    store(end_ + 16, Bytes16{});
    if (n >= 16) {
      end_copy_at_ = line_end_ - 16;
      store(end_, load(end_copy_at_));
    } else {
      end_copy_at_ = line_;
      store(end_, Bytes16{});
      std::memcpy(end_, line_, n);
    }
    return end_;
  }

  const Byte* line_;
  const Byte* line_end_;
  F& f_;
  const Byte* end_copy_at_ = nullptr;  // the place in the line of end_[0]
  alignas(16) Byte end_[32];
};

// `count` copies of c, a block at a time.
KELVOR_INLINE Byte* put_run(Byte* w, std::size_t count, Byte c) {
  const Bytes16 v = splat(c);
  for (std::size_t k = 0; k < count; k += 16) store(w + k, v);
  return w + count;
}

// The first i from `from` on, below n - 1, where p[i + 1] equals p[i]; n - 1
// when there is none.
KELVOR_INLINE std::size_t next_pair(const Byte* p, std::size_t from, std::size_t n) {
  std::size_t i = from;
  for (; i + 17 <= n; i += 16)
    if (const unsigned pairs = equal_lanes(load(p + i), load(p + i + 1))) return i + __builtin_ctz(pairs);
  if (n >= 17 && i < n - 1) {
    // The last sixteen places, those before i masked off.
    const std::size_t k = n - 17;
    const unsigned pairs = equal_lanes(load(p + k), load(p + k + 1)) >> (i - k);
    return pairs ? i + __builtin_ctz(pairs) : n - 1;
  }
  while (i < n - 1 && p[i + 1] != p[i]) ++i;
  return i;
}

// The first place from j on, below n, that does not hold c; n when there is none.
KELVOR_INLINE std::size_t run_end(const Byte* p, std::size_t j, std::size_t n, Byte c) {
  const Bytes16 v = splat(c);
  for (; j + 16 <= n; j += 16)
    if (const unsigned other = ~equal_lanes(load(p + j), v) & 0xFFFFu) return j + __builtin_ctz(other);
  while (j < n && p[j] == c) ++j;
  return j;
}

// The first run marker from i on, below n; n when there is none.
KELVOR_INLINE std::size_t next_marker(const Byte* p, std::size_t i, std::size_t n) {
  const Bytes16 marker = splat(kRunMarker);
  for (; i + 16 <= n; i += 16)
    if (const unsigned hits = equal_lanes(load(p + i), marker)) return i + __builtin_ctz(hits);
  if (n >= 16 && i < n) {
    const std::size_t k = n - 16;
    const unsigned hits = equal_lanes(load(p + k), marker) >> (i - k);
    return hits ? i + __builtin_ctz(hits) : n;
  }
  while (i < n && p[i] != kRunMarker) ++i;
  return i;
}

// The line through f, with nothing packed.
template <typename F>
KELVOR_INLINE Byte* put_line(const Byte* p, std::size_t n, Byte* w, F& f) {
  return StretchWriter<F>(p, n, f).put(p, p + n, w);
}

// Writes the packed form of the n characters at p (n >= 3), each through f,
// from w on, and returns the end of what it wrote. The first character
// stands alone; a later character either starts a run (the next one equals
// it) or is copied. A run is written when it ends, inside the line or with
// its last character.
//
// The runs are found in p as it stands, so that f (the shift) is applied
// as the characters are written: f keeps equal characters equal and
// different ones different (for any line it does not refuse).
//
// Inlined into its caller, which holds f: a local whose address goes
// nowhere stays in registers through the stores.
template <typename F>
KELVOR_INLINE Byte* pack(const Byte* p, std::size_t n, Byte* w, F& f) {
  StretchWriter<F> writer(p, n, f);
  const Byte* const end = p + n;
  std::size_t start = 0;
  std::size_t i = 1;
  for (;;) {
    i = next_pair(p, i, n);
    if (i >= n - 1) return writer.put(p + start, end, w);
    w = writer.put(p + start, p + i, w);
    const std::size_t j = run_end(p, i + 2, n, p[i]);
    if (j - i > static_cast<std::size_t>(kLongestRun)) refuse_run(j, n);
    *w++ = kRunMarker;
    *w++ = static_cast<Byte>(j - i + kCountOffset);
    *w++ = writer.map(p[i]);
    if (j == n) return w;
    start = i = j;
  }
}

// Writes the expanded line, each character through f, from w on, and
// returns its end; the checks of run_count fail a broken run. Inlined for
// the reason pack is.
template <typename F>
KELVOR_INLINE Byte* expand(const Byte* p, std::size_t n, Byte* w, F& f) {
  StretchWriter<F> writer(p, n, f);
  std::size_t i = 0;
  while (i < n) {
    const std::size_t at = next_marker(p, i, n);
    w = writer.put(p + i, p + at, w);
    if (at == n) break;
    const std::size_t count = run_count(p, at, n);  // before p[at + 2] is read: it may not be there
    w = put_run(w, count, writer.map(p[at + 2]));
    i = at + 3;
  }
  return w;
}
#else
// Byte by byte: the same, written plainly.
std::size_t next_marker(const Byte* p, std::size_t i, std::size_t n) {
  const void* hit = std::memchr(p + i, kRunMarker, n - i);
  return hit ? static_cast<std::size_t>(static_cast<const Byte*>(hit) - p) : n;
}

template <typename F>
Byte* put_line(const Byte* p, std::size_t n, Byte* w, F& f) {
  for (std::size_t i = 0; i < n; ++i) *w++ = f(p[i]);
  return w;
}

template <typename F>
Byte* pack(const Byte* p, std::size_t n, Byte* w, F& f) {
  *w++ = f(p[0]);
  std::size_t i = 1;
  while (i < n) {
    if (i + 1 == n || p[i + 1] != p[i]) {
      *w++ = f(p[i++]);
      continue;
    }
    std::size_t end = i + 2;
    while (end < n && p[end] == p[i]) ++end;
    if (end - i > static_cast<std::size_t>(kLongestRun)) refuse_run(end, n);
    *w++ = kRunMarker;
    *w++ = static_cast<Byte>(end - i + kCountOffset);
    *w++ = f(p[i]);
    i = end;
  }
  return w;
}

template <typename F>
Byte* expand(const Byte* p, std::size_t n, Byte* w, F& f) {
  std::size_t i = 0;
  while (i < n) {
    if (p[i] != kRunMarker) {
      *w++ = f(p[i++]);
      continue;
    }
    const std::size_t count = run_count(p, i, n);
    std::memset(w, f(p[i + 2]), count);
    w += count;
    i += 3;
  }
  return w;
}
#endif

// The length of a packed line once expanded: the walk of expand, without
// the writing.
std::size_t expanded_length(const Byte* p, std::size_t n) {
  std::size_t length = 0;
  std::size_t i = 0;
  while (i < n) {
    const std::size_t at = next_marker(p, i, n);
    length += at - i;
    if (at == n) break;
    length += run_count(p, at, n);
    i = at + 3;
  }
  return length;
}

const Byte* bytes_of(std::string_view text) { return reinterpret_cast<const Byte*>(text.data()); }
Byte* bytes_of(char* text) { return reinterpret_cast<Byte*>(text); }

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
  std::string out(encoded_room(shifted.size()), '\0');
  Same same;
  const Byte* end = pack(bytes_of(shifted), shifted.size(), bytes_of(out.data()), same);
  out.resize(static_cast<std::size_t>(end - bytes_of(out.data())));
  return out;
}

std::string expand_line(std::string_view packed) {
  const std::size_t length = expanded_length(bytes_of(packed), packed.size());
  std::string out(length + kWriteSlack, '\0');
  Same same;
  expand(bytes_of(packed), packed.size(), bytes_of(out.data()), same);
  out.resize(length);
  return out;
}

std::string text_unpack(std::string_view packed, int16_t key) { return unshift_line(expand_line(packed), key); }

std::size_t encode_line_to(char* out, std::string_view line, int16_t key) {
  if (key < 1 || key > kKeyModulus) throw LineFailure(Site::BadKey);
  const Byte* in = bytes_of(line);
  const std::size_t n = line.size();
  Byte* w = bytes_of(out);
  Shift shift(key);
  const Byte* end = nullptr;
  try {
    end = n < 3 ? put_line(in, n, w, shift) : pack(in, n, w, shift);
  } catch (const LineFailure&) {
    // The shift comes before the packing: a line that it refuses fails
    // there, wherever its runs end.
    if (refuses_any(in, n)) throw LineFailure(Site::UnencodableByte);
    throw;
  }
  if (shift.refused()) throw LineFailure(Site::UnencodableByte);
  return static_cast<std::size_t>(end - w);
}

std::size_t decoded_room(std::string_view packed) {
  // Three bytes (a run) make at most 223. A short line gets room for the
  // most that any line of its length could make, which saves walking it;
  // a long one is walked for its length.
  constexpr std::size_t kShortLine = 256;
  const std::size_t n = packed.size();
  if (n <= kShortLine) return n / 3 * kLongestRun + n % 3 + kWriteSlack;
  return expanded_length(bytes_of(packed), n) + kWriteSlack;
}

std::size_t decode_line_to(char* out, std::string_view packed, int16_t key) {
  Byte* w = bytes_of(out);
  if (reverse_is_safe(key)) {
    Unshift unshift(key);
    return static_cast<std::size_t>(expand(bytes_of(packed), packed.size(), w, unshift) - w);
  }
  // A key that no encoder wrote: the reverse shift is checked code by code,
  // once the whole line is expanded.
  Same same;
  const std::size_t length = static_cast<std::size_t>(expand(bytes_of(packed), packed.size(), w, same) - w);
  unshift_bytes(w, w, length, key);
  return length;
}

void append_encoded_line(std::string& out, std::string_view line, int16_t key) {
  const std::size_t before = out.size();
  out.resize(before + encoded_room(line.size()));
  std::size_t length = 0;
  try {
    length = encode_line_to(out.data() + before, line, key);
  } catch (...) {
    out.resize(before);
    throw;
  }
  out.resize(before + length);
}

void append_decoded_line(std::string& out, std::string_view packed, int16_t key) {
  // Sized by a walk through the line (which fails as the decoding would):
  // decoded_room's bound would be a string's worth of zeros to write.
  const std::size_t length = expanded_length(bytes_of(packed), packed.size());
  const std::size_t before = out.size();
  out.resize(before + length + kWriteSlack);
  try {
    decode_line_to(out.data() + before, packed, key);
  } catch (...) {
    out.resize(before);
    throw;
  }
  out.resize(before + length);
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
