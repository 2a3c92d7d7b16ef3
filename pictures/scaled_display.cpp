// FXSHOW's scaled display: a copy of the loaded picture at the requested
// scale, centred, shown plainly or with the chosen effect, then the wait
// with L moving the picture.
#include "common/rounding.h"
#include "pictures/fxshow.h"
#include "pictures/scaled_geometry.h"

namespace kelvor::pictures {

namespace {

using platform::KitResult;

constexpr int kConventional = 0, kExpanded = 1, kDisk = 2;
constexpr int kStepLeft = 5;  // pixels L moves the picture
constexpr int16_t kEffectGrain = 32;
constexpr uint8_t kEnter = 13;

}  // namespace

// The copy is scaled into a buffer of its own and drawn from there, again after each L, until
// wait_after_picture says to end. Every return after the buffer exists destroys it first, and a
// failed creation, scaling or showing goes back to the caller as its code.
KitResult Fxshow::show_scaled_picture(const PictureCommand& command) {
  platform::DisplayInfo info;
  kernel_.kit_get_display_info(display_type_, info);
  const Size screen{info.width(), info.height()};
  const Size copy = scaled_size({picture_.width(), picture_.height()}, command.scale);

  platform::VirtualBuffer scaled;
  if (const KitResult r = create_scaled_buffer(scaled, copy.width, copy.height); r != 0) return r;
  if (const KitResult r = kernel_.kit_scale_buffer(picture_, scaled); r != 0) {
    kernel_.kit_destroy_buffer(scaled);
    return r;
  }
  const Origin origin = centred_origin(screen, copy);
  kernel_.kit_clear_display(0, 0);
  if (command.effect >= 0) {
    effects_.fx_set_grain(kEffectGrain, kEffectGrain, 1);
    effects_.fx_set_delay(0);
    effects_.fx_select_effect(static_cast<int16_t>(command.effect));
  }
  // sx is the copy's first column shown while the screen corner stays put: 0, then 5 and 10 after
  // one and two presses of L.
  for (int sx = 0;; sx += kStepLeft) {
    if (const KitResult r = show_from(scaled, command, sx, origin.x, origin.y, screen.width - 1, screen.height - 1);
        r != 0) {
      kernel_.kit_destroy_buffer(scaled);
      return r;
    }
    if (wait_after_picture(command)) break;
  }
  kernel_.kit_destroy_buffer(scaled);
  return 0;
}

KitResult Fxshow::create_scaled_buffer(platform::VirtualBuffer& scaled, int width, int height) {
  const auto create = [&](int kind) {
    return kernel_.kit_create_buffer(static_cast<int16_t>(kind), scaled, display_type_, static_cast<int16_t>(width),
                                     static_cast<int16_t>(height));
  };
  // The next kind of memory is tried only when the one before failed and its own check returns 0,
  // taken here as present. When nothing works, the caller gets the code of the last attempt made.
  KitResult result = create(kConventional);
  if (result != 0 && kernel_.kit_ems_present() == 0) result = create(kExpanded);
  if (result != 0 && kernel_.kit_disk_memory_installed() == 0) result = create(kDisk);
  return result;
}

KitResult Fxshow::show_from(const platform::VirtualBuffer& scaled, const PictureCommand& command, int sx, int x0,
                            int y0, int right, int bottom) {
  const auto w = [](int v) { return common::to_int16(v); };
  if (command.effect >= 0)
    return effects_.fx_show_buffer(scaled, w(sx), 0, w(x0), w(y0), w(right), w(bottom),
                                   static_cast<int16_t>(command.direction));
  return kernel_.kit_show_buffer(scaled, w(sx), 0, w(x0), w(y0), w(right), w(bottom), 0);
}

// True ends the display, false asks the caller to draw again one step on. Only a capital L counts;
// a key other than L or Enter goes round again, with the pause repeated if there is one.
bool Fxshow::wait_after_picture(const PictureCommand& command) {
  for (;;) {
    if (command.wait_seconds > 0) pause(command.wait_seconds);
    if (automatic_end_) return true;
    const platform::Key key = console_.wait_key();
    if (key.ch == 'L') return false;
    if (key.ch == kEnter) return true;
  }
}

void Fxshow::pause(int seconds) {
  // Polled, so that a key ends it; a timed-wait notice every few seconds
  // tells a headless run that the program is not idle but pausing.
  constexpr int64_t kNoticeUs = 5'000'000;
  platform::Clock& clock = pc_.clock();
  // Widened before multiplying, since 2148 seconds already exceed a signed 32-bit count of
  // microseconds.
  const int64_t end = clock.now_us() + int64_t{seconds} * 1'000'000;
  int64_t next_notice = clock.now_us();
  while (clock.now_us() < end) {
    // Due at once on the first pass, then 5 seconds after each notice: a 12-second pause gives
    // them near 0, 5 and 10 seconds.
    if (clock.now_us() >= next_notice) {
      pc_.delay_us(1);
      next_notice = clock.now_us() + kNoticeUs;
    }
    if (console_.inkey()) return;
  }
}

}  // namespace kelvor::pictures
