// The sound-card library's side of the voice driver: loading its file into
// a DOS block, the far calls through `driver_entry`, and the error report.
#include "common/number_form.h"
#include "voice/sound_card_library.h"

namespace kelvor::voice {

using platform::DosRegisters;
using platform::linear;

namespace {
// The number travels in BX. Functions 15 to 18 and 20 to 23 have no name here and are passed as
// plain numbers.
enum DriverFunction : std::uint16_t {
  kVersion = 0,
  kBasePort = 1,
  kIrq = 2,
  kInitialise = 3,
  kSpeaker = 4,
  kStatusAddress = 5,
  kOutputStart = 6,
  kInputStart = 7,
  kStop = 8,
  kTerminate = 9,
  kPause = 10,
  kContinue = 11,
  kBreakLoop = 12,
  kErrorStatus = 14,
  kDmaChannel = 19,
};
}  // namespace

// Looks in the environment that the program's own prefix points to, not in the one
// parse_blaster_variable finds through DOS. A missing variable and an empty value both come back
// as an empty string.
std::string SoundCardLibrary::environment_value(std::string_view name) {
  std::uint16_t environment =
      machine_.read16(linear(pc_.program_memory().psp(), platform::ProgramPrefix::kEnvironment));
  std::string value;
  return find_variable(environment, name, value) ? value : std::string{};
}

// SOUND's folder is tried first, the plain name second. The segment returned still has to go to
// set_voice_driver_segment before any driver call.
std::uint16_t SoundCardLibrary::load_voice_driver(std::string name) {
  std::string path;
  if (std::string sound = environment_value("SOUND"); !sound.empty()) {
    path = sound + "\\DRV\\" + name;
    // The file services add a zero byte to the string itself, so a path that fails is emptied, not
    // edited.
    if (!dosc_.dosc_file_exists(path)) path.clear();
  }
  // Working on a copy keeps the added zero byte out of name, which the message below prints.
  if (path.empty()) path = name;
  if (!dosc_.dosc_file_exists(path)) {
    console_.print_line("Driver file " + name + " does not exist ...");
    return 0;
  }
  std::uint16_t handle = dosc_.dosc_open_read(path);
  if (handle == 0) {
    console_.print_line("Error in opening " + path);
    return 0;
  }
  std::uint32_t length = dosc_file_length(handle);
  // Rounds up to whole 16-byte paragraphs: 100 bytes give 115 / 16 = 7 paragraphs (112 bytes),
  // where plain division would give 6 and leave 4 bytes without room.
  std::uint16_t paragraphs = static_cast<std::uint16_t>((length + 15) / 16);
  std::uint16_t segment = dosc_.dosc_alloc_paragraphs(paragraphs);
  // The read starts at the first byte because dosc_file_length left the position at 0. A short
  // read yields 0, as a refused block does, and neither prints a message.
  if (segment != 0 && !dosc_.dosc_read_far(handle, 0, segment, length)) segment = 0;
  dosc_.dosc_close_handle(handle);
  return segment;
}

// The entry is offset 0 because load_voice_driver puts the first byte of the file there.
void SoundCardLibrary::set_voice_driver_segment(std::uint16_t segment) { state_.driver_entry = {0, segment}; }

// driver_entry must already point at a loaded driver, since the call goes wherever it points. The
// whole register record comes back, so a wrapper can take AX or DX from it.
DosRegisters SoundCardLibrary::call_driver(std::uint16_t function, std::uint16_t ax, std::uint16_t dx,
                                           std::uint16_t cx) {
  DosRegisters r;
  r.bx = function;
  r.ax = ax;
  r.dx = dx;
  r.cx = cx;
  r.ds = pc_.program_memory().data_segment();
  machine_.far_call(state_.driver_entry, r);
  return r;
}

// The port, line and channel must already stand in the state, and they reach the driver before
// function 3 starts it. The status address is handed over last, whatever function 3 answered.
std::uint16_t SoundCardLibrary::voice_driver_init(std::uint16_t value) {
  call_driver(kBasePort, state_.base_port);
  call_driver(kIrq, static_cast<std::uint16_t>(state_.irq));
  call_driver(kDmaChannel, static_cast<std::uint16_t>(state_.dma_channel));
  std::uint16_t result = call_driver(kInitialise, value).ax;
  platform::FarAddress status = state_.voice_status.address();
  call_driver(kStatusAddress, status.offset, status.segment);
  return result;
}

std::uint16_t SoundCardLibrary::voice_driver_version() { return call_driver(kVersion).ax; }
std::uint16_t SoundCardLibrary::voice_speaker(std::uint16_t on) { return call_driver(kSpeaker, on).ax; }
std::uint16_t SoundCardLibrary::voice_output_start(std::uint16_t handle) {
  return call_driver(kOutputStart, handle).ax;
}
std::uint16_t SoundCardLibrary::voice_input_start(std::uint16_t handle, std::uint16_t rate_hz) {
  return call_driver(kInputStart, handle, rate_hz).ax;
}
std::uint16_t SoundCardLibrary::voice_stop() { return call_driver(kStop).ax; }
std::uint16_t SoundCardLibrary::voice_driver_terminate() { return call_driver(kTerminate).ax; }
std::uint16_t SoundCardLibrary::voice_output_pause() { return call_driver(kPause).ax; }
std::uint16_t SoundCardLibrary::voice_output_continue() { return call_driver(kContinue).ax; }
std::uint16_t SoundCardLibrary::voice_break_loop(std::uint16_t how) { return call_driver(kBreakLoop, how).ax; }
std::uint16_t SoundCardLibrary::voice_driver_fn14() { return call_driver(kErrorStatus).ax; }
std::uint16_t SoundCardLibrary::voice_driver_fn14_dx() { return call_driver(kErrorStatus).dx; }
std::uint16_t SoundCardLibrary::voice_driver_fn15(std::uint16_t first, std::uint16_t second, std::uint16_t third) {
  return call_driver(15, first, second, third).ax;
}
std::uint16_t SoundCardLibrary::voice_driver_fn16(std::uint16_t value) { return call_driver(16, value).ax; }
std::uint16_t SoundCardLibrary::voice_driver_fn17(std::uint16_t value) { return call_driver(17, value).ax; }
std::uint16_t SoundCardLibrary::voice_driver_fn18(std::uint16_t value) { return call_driver(18, value).ax; }
std::uint16_t SoundCardLibrary::voice_driver_fn20() { return call_driver(20).ax; }
// Function 21 takes its value in DX; function 22 takes it in CX with DX zero. In both, AX carries
// the off or on choice.
std::uint16_t SoundCardLibrary::voice_driver_fn21_off(std::uint16_t value) { return call_driver(21, 0, value).ax; }
std::uint16_t SoundCardLibrary::voice_driver_fn21_on(std::uint16_t value) { return call_driver(21, 1, value).ax; }
std::uint16_t SoundCardLibrary::voice_driver_fn22_off(std::uint16_t value) { return call_driver(22, 0, 0, value).ax; }
std::uint16_t SoundCardLibrary::voice_driver_fn22_on(std::uint16_t value) { return call_driver(22, 1, 0, value).ax; }
std::uint16_t SoundCardLibrary::voice_driver_fn23_off() { return call_driver(23, 0).ax; }
std::uint16_t SoundCardLibrary::voice_driver_fn23_on() { return call_driver(23, 1).ax; }

// Reads the word whose address voice_driver_init gave the driver, without calling the driver.
std::uint16_t SoundCardLibrary::get_voice_status() { return machine_.read16(state_.voice_status.address().linear()); }

void SoundCardLibrary::report_driver_error() {
  // Function 14 is called once for AX and again for DX. The casts turn high values negative, so
  // FFFFh is shown as -1.
  console_.print_line("Driver error =" + common::print_form_int(static_cast<std::int16_t>(voice_driver_fn14())));
  if (std::uint16_t dos_error = voice_driver_fn14_dx(); dos_error != 0)
    console_.print_line("Dos error =" + common::print_form_int(static_cast<std::int16_t>(dos_error)));
}

}  // namespace kelvor::voice
