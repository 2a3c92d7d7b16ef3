/*
 * Reads a PCX file through the PC's DOS into memory, has it decoded and turns the decoder's status
 * into a kit result. read_pcx_picture either takes just the size and palette from the header route
 * or decodes the pixels as well. fitted_row then converts one row at a time and needs a picture
 * read with its pixels.
 */
#include "platform/kits/kit_files.h"

#include "platform/dos.h"
#include "platform/failure.h"
#include "platform/kits/colour_fit.h"
#include "platform/kits/pcx_picture.h"

namespace kelvor::platform {

namespace {

// No PCX picture the kits can show comes near this; a longer file is read
// this far, and the decoder sees a picture cut short.
constexpr size_t kMostFileBytes = size_t{128} << 20;

KitResult read_whole_file(Dos& dos, std::string_view name, std::vector<std::uint8_t>& bytes) {
  int handle = 0;
  try {
    handle = dos.open_handle(name, Dos::HandleAccess::Read);
  } catch (const Failure&) {
    return kit_result::kFileNotOpened;
  }
  KitResult result = kit_result::kOk;
  try {
    std::uint8_t piece[64 * 1024];
    // The limit is tested between pieces, so after a short read the size can pass it by less than
    // one piece.
    while (bytes.size() < kMostFileBytes) {
      const size_t got = dos.read_handle(handle, piece, sizeof piece);
      if (got == 0) break;
      bytes.insert(bytes.end(), piece, piece + got);
    }
  } catch (const Failure&) {
    result = kit_result::kReadError;
  }
  // Read failures are caught above so that the handle is closed after them too.
  dos.close_handle(handle);
  return result;
}

// A picture cut short still shows what it holds: only its caller hears of it.
KitResult kit_result_of(PcxStatus status) {
  switch (status) {
    case PcxStatus::kComplete:
    case PcxStatus::kTruncated: return kit_result::kOk;
    case PcxStatus::kShortHeader: return kit_result::kReadError;
    // A bad size or an unknown layout also ends here, as kNotPcx.
    default: return kit_result::kNotPcx;
  }
}

}  // namespace

KitResult read_pcx_picture(Dos& dos, std::string_view name, KitPicture& picture, bool pixels) {
  std::vector<std::uint8_t> bytes;
  if (KitResult r = read_whole_file(dos, name, bytes); r != kit_result::kOk) return r;
  if (!pixels) {
    PcxHeader header;
    if (KitResult r = kit_result_of(read_pcx_header(bytes, header)); r != kit_result::kOk) return r;
    picture.width = header.width();
    picture.height = header.height();
    picture.palette = pcx_palette(header, bytes);
    return kit_result::kOk;
  }
  PcxPicture decoded = decode_pcx(bytes);
  if (KitResult r = kit_result_of(decoded.status); r != kit_result::kOk) return r;
  picture.width = decoded.width;
  picture.height = decoded.height;
  picture.palette = std::move(decoded.palette);
  picture.indices = std::move(decoded.indices);
  picture.rgb = std::move(decoded.rgb);
  picture.truncated = decoded.status == PcxStatus::kTruncated;
  // true_colour() goes by the empty palette, so the palette must be moved in before this line.
  const size_t pixels_held = picture.true_colour() ? picture.rgb.size() : picture.indices.size();
  // fitted_row indexes without a check, so the count must match exactly: 320 x 200 needs 64000
  // entries.
  if (pixels_held != static_cast<size_t>(picture.width) * picture.height) return kit_result::kNotPcx;
  return kit_result::kOk;
}

// `colours` must have room for at least picture.width entries. Row 2 of a 320-pixel picture starts
// at entry 640.
void fitted_row(const KitPicture& picture, const ColourFit& fit, int y, std::span<std::uint8_t> colours) {
  const size_t at = static_cast<size_t>(y) * picture.width;
  for (int x = 0; x < picture.width; ++x)
    colours[x] = picture.true_colour() ? fit.colour_of(picture.rgb[at + x]) : fit.index(picture.indices[at + x]);
}

}  // namespace kelvor::platform
