// A virtual PC for the picture kits' tests: its folder is drive C, its
// clock virtual, and its display keeps the graphics screen's pixels each
// time the screen is presented, so a test sees every step of an effect.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/pc.h"
#include "platform/video/graphics_screen.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"

namespace kelvor::test {

class FrameRecorder final : public platform::Display {
 public:
  void present(const platform::TextView& view) override {
    if (view.graphics) frames.push_back(view.graphics->pixels());
  }
  void pump_keys(const std::function<bool(platform::Key)>&, bool) override {}
  std::vector<std::vector<std::uint8_t>> frames;
};

inline void write_file(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
  test::write_file(p, std::string(bytes.begin(), bytes.end()));
}

struct KitRig {
  explicit KitRig(platform::Settings settings) : settings_(std::move(settings)) {
    settings_.dos.drives['C'] = dir.path();
    pc =
        std::make_unique<platform::Pc>(std::make_unique<platform::VirtualClock>(), settings_, [this](platform::Clock&) {
          auto display = std::make_unique<FrameRecorder>();
          recorder = display.get();
          return display;
        });
  }
  KitRig() : KitRig(platform::Settings{}) {}

  ScratchDir dir{"kits"};
  platform::Settings settings_;
  FrameRecorder* recorder = nullptr;
  std::unique_ptr<platform::Pc> pc;
};

}  // namespace kelvor::test
