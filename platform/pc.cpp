/*
 * Wires the clock, machine, devices and DOS side of one PC together and chooses how it is shown.
 * create() pairs a real clock with a terminal display or a virtual clock with a headless one, and
 * passes the constructor a function that makes the display once the clock is in place. Later,
 * delay_us() shows the screen before it sleeps, and close_all() runs the hooks registered for
 * shutdown.
 */
#include "platform/pc.h"

#include <algorithm>

#include "platform/console_device.h"
#include "platform/failure.h"
#include "platform/headless_display.h"
#include "platform/shared_screen.h"
#include "platform/terminal_display.h"

namespace kelvor::platform {

namespace {

// The PC's devices that a program opens by name: the console and the printer.
class PcDevices final : public DeviceOpener {
 public:
  PcDevices(TextScreen& screen, Keyboard& keyboard, std::shared_ptr<Printer> printer)
      : screen_(screen), keyboard_(keyboard), printer_(std::move(printer)) {}
  std::unique_ptr<ByteSink> open_output(std::string_view device) override {
    if (device == "CON") return console_output(screen_);
    // A name other than CON goes to the printer here, while open_input() returns null for it.
    return printer_sink(printer_);
  }
  std::unique_ptr<ByteSupply> open_input(std::string_view device) override {
    if (device == "CON") return console_input(keyboard_, screen_);
    return nullptr;
  }

 private:
  TextScreen& screen_;
  Keyboard& keyboard_;
  std::shared_ptr<Printer> printer_;
};

}  // namespace

// Members are built in the header's order, not this list's: the machine needs the clock, and the
// screen, keyboard and speaker use parts built before them.
Pc::Pc(std::unique_ptr<Clock> clock, const Settings& settings,
       const std::function<std::unique_ptr<Display>(Clock&)>& make_display)
    : clock_(std::move(clock)),
      machine_(*clock_, settings.display.monochrome),
      sound_card_(settings.sound_card.present
                      ? std::make_unique<SoundCard>(machine_, settings.sound_card, settings.speaker)
                      : nullptr),
      screen_(machine_, graphics_),
      display_(make_display(*clock_)),
      keyboard_(machine_, screen_, *display_),
      dos_(settings.dos),
      dos_memory_(machine_),
      program_memory_(
          machine_, dos_memory_,
          dos_memory_.load_program(settings.dos.environment, settings.dos.program_path, settings.dos.command_tail)),
      dos_functions_(machine_, dos_, dos_memory_, program_memory_, settings.dos),
      printer_(std::make_shared<Printer>(settings.printer)),
      printer_target_(*printer_),
      speaker_(*clock_, settings.speaker, [this](int64_t us) { delay_us(us); }),
      command_(settings.command),
      handover_(settings.handover),
      display_settings_(settings.display),
      kit_settings_(settings.kits) {
  display_settings_.key_script.clear();  // taken by the display; not needed again
  // The screen the program that started this one left.
  if (const auto& screen = settings.handover.inherited)
    show_handed_screen(screen_, graphics_, machine_.monochrome(), *screen);
  dos_.set_device_opener(std::make_shared<PcDevices>(screen_, keyboard_, printer_));
  // The PC's print sounds the beep for code 7 and writes nothing.
  screen_.on_bell([this] { speaker_.beep(); });
  // Added first, so it runs first. Files close before the printer, since one of them may still be
  // writing to it.
  on_close_all([this] {
    dos_.close_all();
    try {
      printer_->close();
    } catch (const Failure&) {
      // Closing everything goes on past a printer that fails.
    }
  });
}

std::unique_ptr<Pc> Pc::create(const Settings& settings) {
  const DisplaySettings& display = settings.display;
  if (!display.headless) {
    // Points into the settings, which is enough because the constructor calls the display function
    // before it returns.
    const char* term = display.terminal_type ? display.terminal_type->c_str() : nullptr;
    return std::make_unique<Pc>(std::make_unique<RealClock>(), settings,
                                [term, mono = display.monochrome, pixels = display.pixels](Clock& c) {
                                  return make_terminal_display(c, term, mono, pixels);
                                });
  }
  auto keys = parse_key_script(display.key_script);
  const int dumps_before = settings.handover.inherited ? settings.handover.inherited->dumps : 0;
  // The run goes on at the time the program that started this one reached.
  auto clock = std::make_unique<VirtualClock>();
  // Moved on before the Pc is built, so the machine's first timer tick already includes the
  // inherited time.
  if (settings.handover.inherited) clock->advance(settings.handover.inherited->clock_us);
  // The cast holds because the clock passed in is the virtual one made above. The keys are moved
  // out, so this function can be used only once.
  return std::make_unique<Pc>(std::move(clock), settings, [&](Clock& c) {
    return std::make_unique<HeadlessDisplay>(static_cast<VirtualClock&>(c), std::move(keys), display.screens_dir,
                                             dumps_before);
  });
}

std::unique_ptr<Pc> Pc::headless(const std::string& key_script, const std::string& screens_dir) {
  Settings s;
  s.display.headless = true;
  s.display.key_script = key_script;
  s.display.screens_dir = screens_dir;
  return create(s);
}

void Pc::delay_us(int64_t us) {
  const TextView view = screen_.view();
  display_->present(view);
  // A wait of zero or less still shows the screen but is not reported as a timed wait.
  if (us > 0) display_->on_timed_wait(view);
  clock_->sleep_us(us);
}

void Pc::close_all() {
  // Hooks run in the order added and stay in the list, so a second call runs them again.
  for (auto& hook : close_hooks_) hook();
}

}  // namespace kelvor::platform
