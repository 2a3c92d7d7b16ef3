#include "platform/pc.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/headless_display.h"
#include "platform/terminal_display.h"

namespace kelvor::platform {

namespace {
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read key script " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

Pc::Pc(std::unique_ptr<Clock> clock, bool monochrome,
       const std::function<std::unique_ptr<Display>(Clock&)>& make_display)
    : clock_(std::move(clock)),
      machine_(*clock_, monochrome),
      screen_(machine_),
      display_(make_display(*clock_)),
      keyboard_(machine_, screen_, *display_),
      dos_(DosSettings::from_environment()),
      printer_(std::make_shared<Printer>(PrinterSettings::from_environment())),
      printer_target_(*printer_),
      speaker_(*clock_, SpeakerSettings::from_environment(clock_->is_virtual()),
               [this](int64_t us) { delay_us(us); }) {
  dos_.set_device_opener(std::make_shared<PrinterOpener>(printer_));
  // The PC's print sounds the beep for code 7 and writes nothing.
  screen_.on_bell([this] { speaker_.beep(); });
  on_close_all([this] {
    dos_.close_all();
    printer_->close();
  });
}

PcSettings Pc::settings_from_environment() {
  PcSettings s;
  std::string display = env("KELVOR_DISPLAY");
  if (display == "headless") {
    s.headless = true;
  } else if (!display.empty() && display != "terminal") {
    throw std::runtime_error("KELVOR_DISPLAY must be terminal or headless, not " + display);
  }
  s.monochrome = env("KELVOR_MONO") == "1";
  if (std::string keys = env("KELVOR_KEYS"); !keys.empty()) s.key_script = read_file(keys);
  s.screens_dir = env("KELVOR_SCREENS");
  return s;
}

std::unique_ptr<Pc> Pc::create(const PcSettings& settings) {
  if (!settings.headless) {
    return std::make_unique<Pc>(std::make_unique<RealClock>(), settings.monochrome,
                                [](Clock& c) { return make_terminal_display(c); });
  }
  auto keys = parse_key_script(settings.key_script);
  std::string dir = settings.screens_dir;
  return std::make_unique<Pc>(std::make_unique<VirtualClock>(), settings.monochrome, [&](Clock& c) {
    return std::make_unique<HeadlessDisplay>(static_cast<VirtualClock&>(c), std::move(keys), dir);
  });
}

std::unique_ptr<Pc> Pc::headless(const std::string& key_script, const std::string& screens_dir) {
  PcSettings s;
  s.headless = true;
  s.key_script = key_script;
  s.screens_dir = screens_dir;
  return create(s);
}

void Pc::delay_us(int64_t us) {
  display_->present(screen_.view());
  clock_->sleep_us(us);
}

void Pc::close_all() {
  for (auto& hook : close_hooks_) hook();
}

}  // namespace kelvor::platform
