// Encoded text files: the password key, the character shift, the packing of
// runs and the header line. Shared by the encoder, the manual printer and the
// editor, so it depends on nothing above common/.
//
// A file is a header line (byte 254, byte 11, six blanks, a comma and the
// check number in print form), then one line per source line, each shifted
// by the key and packed; every line ends with CR LF.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"

namespace kelvor::encoder {

// The format's constants. Every writer and reader uses these, and the
// manual in the working folder was encoded with them: changing one makes
// every existing encoded file unreadable.
//
// The shift is a rotation of the codes 33..T (T - 32 = W codes): a raised
// code that passes T is taken back by W. With T = 250 and W = 218 every
// code from 33 to 250 comes back for every key, and a key of W would rotate
// by nothing, so keys stop one short of it.
inline constexpr int kKeyModulus = 217;       // M: keys lie in 1..M
inline constexpr int kCheckAddend = 1733;     // A: check number = key + A
inline constexpr int kShiftTop = 250;         // T: highest shifted code
inline constexpr int kWrapStep = 218;         // W: taken off a code raised past T
inline constexpr int kHighestUnshifted = 32;  // codes 0..32 pass unchanged
inline constexpr unsigned char kRunMarker = 251;
inline constexpr int kCountOffset = 32;                 // a run of k is stored as k + 32
inline constexpr int kLongestRun = 255 - kCountOffset;  // 223
inline constexpr unsigned char kHeaderMark = 254;
inline constexpr unsigned char kHeaderSecond = 11;
inline constexpr std::size_t kCheckNumberAt = 9;  // 0-based position of the check number
// Source codes from here up cannot come back through the shift (they would
// wrap onto codes that decode as something else), so they are refused.
inline constexpr int kFirstUnencodable = kShiftTop + 1;

static_assert(kShiftTop < kRunMarker, "no shifted code may equal the run marker");
static_assert(kShiftTop + kKeyModulus - kWrapStep < kRunMarker, "a wrapped code stays below the marker");
static_assert(kShiftTop - kHighestUnshifted == kWrapStep, "the shift is a rotation: every code comes back");
static_assert(kKeyModulus < kWrapStep, "no key rotates by nothing");

// A line that cannot be shifted, packed or expanded: error 5, with the
// place where it failed so that a program can name the step.
class LineFailure : public platform::Failure {
 public:
  enum class Site {
    UnencodableByte,  // a source byte of 251 to 255
    RunInsideLine,    // a run of more than 223 that ends inside the line
    RunAtLineEnd,     // ... that ends the line
    CountMissing,     // a packed line ending with the marker
    RunBroken,        // the marker and its count at the end, or a count below 32
    BadKey,           // a key under which a code leaves 0..255
  };
  explicit LineFailure(Site site) : Failure(platform::ErrorNumber::IllegalFunctionCall), site_(site) {}
  Site site() const { return site_; }

 private:
  Site site_;
};

// Trailing blanks dropped, a-z upper-cased, the codes summed in a wrapping
// signed 16-bit integer, the remainder by M (sign of the sum) made
// non-negative, plus 1. An empty password gives 1.
int16_t derive_password_key(std::string_view password);

// Same length out. shift_line refuses bytes 251-255 and a key outside 1..M
// (LineFailure); unshift_line fails only for a key under which a code would
// leave 0..255, which no header written by this format carries.
std::string shift_line(std::string_view line, int16_t key);
std::string unshift_line(std::string_view shifted, int16_t key);

// Packs runs of equal characters (the first character always stands alone):
// k equal characters, k >= 2, become 251, k + 32 and the character. Lines
// shorter than 3 stay as they are. The input is a shifted line, which holds
// no byte 251. A run longer than 223 is a LineFailure.
std::string compress_line(std::string_view shifted);
// The reverse; a marker without a count and a character, or a count below
// 32, is a LineFailure.
std::string expand_line(std::string_view packed);
// expand_line, then unshift_line.
std::string text_unpack(std::string_view packed, int16_t key);

// The same for a line appended to `out`, without the line end: shift_line
// then compress_line, and text_unpack. A line that fails leaves `out` as it
// was, so a writer that collects lines never holds half of one.
void append_encoded_line(std::string& out, std::string_view line, int16_t key);
void append_decoded_line(std::string& out, std::string_view packed, int16_t key);
// text_unpack into `out` while it is being written away: whenever `out`
// holds `limit` bytes or more, `write_out` is called and must empty it, so
// that a line takes no more than that and one run however far its runs
// expand. The
// line is checked whole before any of it is appended: one that fails
// leaves `out` as it was and calls nothing.
void append_decoded_line(std::string& out, std::string_view packed, int16_t key, std::size_t limit,
                         const std::function<void()>& write_out);

// The header line for a key, without its CR LF.
std::string header_line(int16_t key);
// Whether the first line of a file marks it as encoded (its first byte).
bool is_encoded_header(std::string_view first_line);
// The header key: the number from the check number's place on, less A,
// rounded half to even. nullopt when the line is not a header; Failure(6)
// when the key does not fit 16 bits.
std::optional<int16_t> read_header(std::string_view first_line);

// Whole texts in memory, split into lines as the file channels read them:
// CR LF, LF or a lone CR ends a line, a last line without one is a line
// too, and byte 26 (Ctrl-Z) ends the text.
std::vector<std::string_view> text_lines(std::string_view text);
// Header and every line packed, each ended by CR LF.
std::string encode_text(std::string_view text, int16_t key);
// Every line after the header, decoded with the header's own key and ended
// by CR LF; nullopt when the text does not begin with a header.
std::optional<std::string> decode_text(std::string_view encoded);

}  // namespace kelvor::encoder
