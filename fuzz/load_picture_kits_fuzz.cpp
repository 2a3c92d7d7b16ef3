// libFuzzer target: any bytes as a PCX file, through both picture kits as
// the picture tools use them: the GX kernel loads it (conventional memory,
// then disk), sets its display type and palette, scales it, shows it
// plainly and with an effect, frees it and removes its disk memory; the
// PCX toolkit shows it in a display type and at a place taken from the
// input. Every result must be a display type or one of the kits' codes, and
// no swap file may be left behind.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/gx_effects.h"
#include "platform/kits/gx_kernel.h"
#include "platform/kits/pcx_toolkit.h"
#include "platform/pc.h"

using namespace kelvor;
namespace fs = std::filesystem;

namespace {

struct Machine {
  fs::path folder;
  std::unique_ptr<platform::Pc> pc;

  static fs::path make_folder() {
    const auto path = fs::temp_directory_path() / ("kelvor-kits-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(path);
    return path;
  }
  Machine() : folder(make_folder()) {
    platform::Settings settings;
    settings.display.headless = true;
    settings.dos.drives['C'] = folder;
    pc = platform::Pc::create(settings);
    if (!pc->program_memory().give_back(256000)) std::abort();
  }
  ~Machine() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

Machine& machine() {
  static Machine m;
  return m;
}

// A display type, success, or one of the kits' codes.
void check(int result) {
  const bool known =
      (result >= 0 && result <= 40) || (result <= -1 && result >= -13) || (result <= -2000 && result >= -2003);
  if (!known) std::abort();
}

bool swap_file_left(const fs::path& folder) {
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".SWP") return true;
  return false;
}

void through_gx_kernel(platform::Pc& pc, std::uint8_t choice) {
  platform::GxKernel kit(pc);
  platform::GxEffects fx(kit);
  kit.kit_install_disk_memory("", 0);
  platform::VirtualBuffer picture;
  int type = kit.kit_load_pcx_buffer(0, "F.PCX", picture, -1);
  if (type < 0) type = kit.kit_load_pcx_buffer(2, "F.PCX", picture, -1);
  check(type);
  if (type >= 0) {
    check(kit.kit_set_display_type(static_cast<std::int16_t>(type)));
    check(kit.kit_set_mode(1));
    std::vector<std::int16_t> palette(385);
    if (kit.kit_read_pcx_palette(static_cast<std::int16_t>(type), "F.PCX", palette) == 0)
      check(kit.kit_set_display_palette(palette));
    platform::VirtualBuffer scaled;
    const int w = std::max(1, picture.width() * (1 + choice % 4) / 3);
    const int h = std::max(1, picture.height() * (1 + choice % 4) / 3);
    if (kit.kit_create_buffer(2, scaled, static_cast<std::int16_t>(type), static_cast<std::int16_t>(w),
                              static_cast<std::int16_t>(h)) == 0) {
      check(kit.kit_scale_buffer(picture, scaled));
      check(kit.kit_show_buffer(scaled, 0, 0, 0, 0, 1023, 767, 0));
      fx.fx_set_grain(32, 32, 1);
      fx.fx_select_effect(static_cast<std::int16_t>(choice % 12));
      const std::int16_t directions[] = {0, 1, 2, 4, 8};
      check(fx.fx_show_buffer(scaled, choice % 7, 0, 3, 2, 1023, 767, directions[choice / 12 % 5]));
      kit.kit_destroy_buffer(scaled);
    }
    kit.kit_free_pcx_buffer(picture);
  }
  kit.kit_remove_disk_memory(0);
}

void through_pcx_toolkit(platform::Pc& pc, std::uint8_t choice) {
  platform::PcxToolkit kit(pc);
  if (kit.pcxkit_set_display_type(static_cast<std::int16_t>(choice % 10)) != 0) std::abort();
  check(kit.pcxkit_set_mode(1));
  std::vector<std::int16_t> palette(401);
  if (kit.pcxkit_read_pcx_palette(static_cast<std::int16_t>(choice % 10), "F.PCX", palette) == 0)
    check(kit.pcxkit_set_display_palette(palette));
  check(kit.pcxkit_show_pcx_file("F.PCX", static_cast<std::int16_t>(choice * 5 - 300),
                                 static_cast<std::int16_t>(choice * 3 - 100), 0));
  check(kit.pcxkit_set_mode(0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Machine& m = machine();
  const std::uint8_t choice = size > 1 ? data[1] ^ data[size - 1] : 0;
  {
    std::ofstream out(m.folder / "F.PCX", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  through_gx_kernel(*m.pc, choice);
  if (swap_file_left(m.folder)) std::abort();
  through_pcx_toolkit(*m.pc, choice);
  return 0;
}
