/*
 * Finds the BLASTER settings and checks them against the card itself. The parser puts port, line
 * and channel in the shared state, and the port routines work from there. The interrupt and DMA
 * tests each install a temporary handler that reports by changing a field of that state while the
 * test waits on the BIOS tick. The interrupt test must run before the DMA test, which reuses the
 * vector, mask port and mask bit it worked out.
 */
#include "voice/sound_card_library.h"

#include <cstdlib>
#include <string>

namespace kelvor::voice {

using platform::DosRegisters;
using platform::FarAddress;
using platform::linear;

namespace {
constexpr std::uint16_t kDspReset = 0x6, kFmIndex = 0x8, kFmData = 0x9, kDspRead = 0xA, kDspWrite = 0xC,
                        kDspStatus = 0xE;
constexpr std::uint16_t kPic1Command = 0x20, kPic2Command = 0xA0;
constexpr std::uint8_t kEoi = 0x20;
constexpr std::uint16_t kDmaMask = 0x0A, kDmaMode = 0x0B, kDmaFlipFlop = 0x0C;
constexpr std::uint8_t kPagePorts[] = {0x87, 0x83, 0x81, 0x82};
constexpr std::uint16_t kEnvironmentSize = 0x8000;
constexpr int kMaxChain = 0x10000;

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The number right after the key letter, up to a blank or the end, in 16
// bits; false when the letter is missing, no digit follows or another
// character stands in it.
bool key_number(std::string_view value, char key, int base, std::uint16_t& number) {
  std::size_t at = value.find_first_of(std::string{key, static_cast<char>(key + ('a' - 'A'))});
  if (at == std::string_view::npos) return false;
  std::size_t i = at + 1;
  int digits = 0;
  std::uint16_t n = 0;
  for (; i < value.size() && value[i] != ' '; ++i, ++digits) {
    int d = hex_digit(value[i]);
    if (d < 0 || d >= base) return false;
    n = static_cast<std::uint16_t>((n * base + d) & 0xFFFF);
  }
  number = n;
  return digits > 0;
}
}  // namespace

int parse_blaster_value(std::string_view value, std::uint16_t& base_port, std::int16_t& irq,
                        std::int16_t& dma_channel) {
  std::uint16_t n = 0;
  // 220h passes with high digit 2 and middle digit 2. The low digit is not tested but dropped
  // below, so 227h gives 220h.
  if (!key_number(value, 'A', 16, n) || n >> 8 != 2 || (n >> 4 & 0xF) < 1 || (n >> 4 & 0xF) > 6) return kBadPort;
  base_port = static_cast<std::uint16_t>(n & 0xFFF0);
  if (!key_number(value, 'I', 10, n) || n < 2 || n > 15) return kBadIrq;
  irq = static_cast<std::int16_t>(n);
  if (!key_number(value, 'D', 10, n) || n > 3) return kBadDma;
  dma_channel = static_cast<std::int16_t>(n);
  return kBlasterRead;
}

SoundCardLibrary::SoundCardLibrary(platform::Pc& pc, SoundCardState& state)
    : pc_(pc), machine_(pc.machine()), state_(state), dosc_(*this, pc.program_memory()), console_(pc) {}

void SoundCardLibrary::dosc_call_registers(const DosRegisters& input, DosRegisters& output) {
  // The copy leaves the input record unchanged, which dosc_file_length relies on when it calls
  // twice with the same one.
  DosRegisters r = input;
  r.flags = machine_.interrupts_enabled() ? 0x0202 : 0x0002;  // as the caller's flags stand
  pc_.dos_functions().call(r);
  output = r;
}

std::uint32_t SoundCardLibrary::dosc_file_length(std::uint16_t handle) {
  // Seeks to 0 bytes from the end, so DOS answers with the size in DX:AX: 0001h and 86A0h make
  // 100,000.
  length_in_.ax = 0x4202;
  length_in_.bx = handle;
  length_in_.cx = 0;
  length_in_.dx = 0;
  dosc_call_registers(length_in_, length_out_);
  std::uint32_t length = length_out_.carry() ? 0 : static_cast<std::uint32_t>(length_out_.dx) << 16 | length_out_.ax;
  // BX still holds the handle and CX:DX the zero offset, so changing AX alone returns to the
  // start.
  length_in_.ax = 0x4200;
  dosc_call_registers(length_in_, length_out_);
  return length;
}

// Settings.

// Below DOS 8 the last self-owning block of the chain, else DOS's current
// prefix; 0 for none.
std::uint16_t SoundCardLibrary::find_program_prefix() {
  DosRegisters in, out;
  in.ax = 0x3000;
  dosc_call_registers(in, out);
  // AL is DOS's major version; function 62h then gives the current prefix in BX.
  if (out.al() >= 8) {
    in.ax = 0x6200;
    dosc_call_registers(in, out);
    return out.bx;
  }
  in.ax = 0x5200;
  dosc_call_registers(in, out);
  // Function 52h returns ES:BX, and the word just below that address holds the first memory
  // block's segment.
  std::uint32_t segment = machine_.read16(linear(out.es, static_cast<std::uint16_t>(out.bx - 2)));
  std::uint16_t prefix = 0;
  // A chain that runs off the end of memory or round in a loop ends the walk.
  for (int n = 0; n < kMaxChain && segment <= 0xFFFF; ++n) {
    platform::MemoryView block(machine_, static_cast<std::uint16_t>(segment));
    // A block's contents start one paragraph after its header, so an owner of segment + 1 means
    // the block holds its owner's prefix. Later matches replace earlier ones.
    if (block.word(1) == segment + 1) prefix = static_cast<std::uint16_t>(segment + 1);
    // 5Ah marks the last block; testing it after the owner lets that block count too.
    if (block.byte(0) == 0x5A) break;
    // The size leaves out the header: a block at 1000h with 20h paragraphs is followed by one at
    // 1021h. The 32-bit sum can pass FFFFh without wrapping, which ends the loop.
    segment += 1u + block.word(3);
  }
  return prefix;
}

// The name exactly, blanks, "=" and the value, among the environment's strings.
bool SoundCardLibrary::find_variable(std::uint16_t environment, std::string_view name, std::string& value) {
  std::uint32_t at = linear(environment, 0);
  // An environment that lacks its closing empty string stops the search at 32 KiB or at the end of
  // memory.
  std::uint32_t end = std::min<std::uint32_t>(at + kEnvironmentSize, platform::Machine::kMemorySize);
  while (at < end) {
    std::string entry;
    for (; at < end; ++at) {
      char c = static_cast<char>(machine_.read8(at));
      if (c == '\0') break;
      entry += c;
    }
    ++at;
    if (entry.empty()) return false;
    // Only the beginning is compared. For SOUND, an entry SOUNDX=1 gets past this but fails the
    // "=" test below, and the search goes on.
    if (entry.compare(0, name.size(), name) != 0) continue;
    std::size_t i = name.size();
    while (i < entry.size() && entry[i] == ' ') ++i;
    if (i < entry.size() && entry[i] == '=') {
      value = entry.substr(i + 1);
      return true;
    }
  }
  return false;
}

int SoundCardLibrary::parse_blaster_variable() {
  std::uint16_t prefix = find_program_prefix();
  // Without a prefix or the variable, the state keeps its earlier settings.
  if (prefix == 0) return kNoBlaster;
  std::uint16_t environment = machine_.read16(linear(prefix, platform::ProgramPrefix::kEnvironment));
  std::string value;
  if (!find_variable(environment, "BLASTER", value)) return kNoBlaster;
  return parse_blaster_value(value, state_.base_port, state_.irq, state_.dma_channel);
}

// DSP access.

void SoundCardLibrary::delay(int passes) {
  for (int i = 0; i < passes; ++i) machine_.delay_pass();
}

// Bit 7 of the status port says that a byte is waiting. The wait is bounded, and failed tells a
// timeout from a real 0.
std::uint8_t SoundCardLibrary::dsp_read(bool& failed) {
  for (int i = 0; i < kDspWaitReads; ++i) {
    if (machine_.in(state_.base_port + kDspStatus) & 0x80) {
      failed = false;
      return machine_.in(state_.base_port + kDspRead);
    }
  }
  failed = true;
  return 0;
}

void SoundCardLibrary::dsp_write(std::uint8_t value, bool& failed) {
  for (int i = 0; i < kDspWaitReads; ++i) {
    // Bit 7 set here means the DSP is busy; on a timeout nothing is written.
    if (!(machine_.in(state_.base_port + kDspWrite) & 0x80)) {
      machine_.out(state_.base_port + kDspWrite, value);
      failed = false;
      return;
    }
  }
  failed = true;
}

int SoundCardLibrary::dsp_reset() {
  // The reset bit must stay set for a while before it is cleared; the DSP then answers AAh. Up to
  // 32 reads are tried, so other bytes ahead of the AAh are skipped.
  machine_.out(state_.base_port + kDspReset, 1);
  delay(kResetPasses);
  machine_.out(state_.base_port + kDspReset, 0);
  for (int i = 0; i < kResetReads; ++i) {
    bool failed = false;
    if (dsp_read(failed) == 0xAA && !failed) return 0;
  }
  return 1;
}

// Detection.

void SoundCardLibrary::fm_write(std::uint8_t reg, std::uint8_t value) {
  machine_.out(state_.base_port + kFmIndex, reg);
  // The FM chip needs time to take the register number and longer to take the value, or the next
  // write may be lost.
  delay(state_.fm_select_delay);
  machine_.out(state_.base_port + kFmData, value);
  delay(state_.fm_data_delay);
}

bool SoundCardLibrary::fm_wait(std::uint8_t status) {
  for (int i = 0; i < kFmStatusReads; ++i) {
    if ((machine_.in(state_.base_port + kFmIndex) & 0xE0) == status) return true;
  }
  return false;
}

int SoundCardLibrary::detect_sound_hardware() {
  int result = 0;
  if (dsp_reset() == 0) {
    bool failed = false;
    // Command E0h makes the DSP return the complement of the byte after it, so C6h comes back as
    // 39h. A DSP that fails does not stop the FM probe.
    dsp_write(0xE0, failed);
    if (!failed) dsp_write(0xC6, failed);
    std::uint8_t answer = failed ? 0 : dsp_read(failed);
    if (!failed && answer == 0x39) result += 4;
  }
  fm_write(0x01, 0x00);
  // 60h masks both FM timers and 80h clears their flags, so the status bits should read 0.
  fm_write(0x04, 0x60);
  fm_write(0x04, 0x80);
  if (!fm_wait(0x00)) return result;
  // Timer 1 is set to overflow at its next count and started, which should raise the status to
  // C0h. A port that reads the same value all the time cannot pass both waits.
  fm_write(0x02, 0xFF);
  fm_write(0x04, 0x21);
  if (!fm_wait(0xC0)) return result;
  fm_write(0x04, 0x60);
  fm_write(0x04, 0x80);
  return result + 2;
}

// Interrupts and ticks.

void SoundCardLibrary::wait_ticks(int ticks) {
  const std::uint32_t tick = linear(platform::bda::kSegment, platform::bda::kTimerTick);
  std::uint16_t start = machine_.read16(tick);
  // The signed 16-bit difference survives a wrap of the low word: FFFEh to 0001h counts as 3.
  // Interrupts must be on, as the timer interrupt moves the count.
  while (std::abs(static_cast<std::int16_t>(machine_.read16(tick) - start)) < ticks) {
  }
}

FarAddress SoundCardLibrary::read_vector(std::uint16_t vector) {
  bool enabled = machine_.interrupts_enabled();
  // With interrupts off, no handler can change the vector between its two words. They come back on
  // only if they were on, so callers may hold them off around this.
  machine_.disable_interrupts();
  FarAddress address{machine_.read16(vector * 4u), machine_.read16(vector * 4u + 2)};
  if (enabled) machine_.enable_interrupts();
  return address;
}

void SoundCardLibrary::write_vector(std::uint16_t vector, FarAddress address) {
  bool enabled = machine_.interrupts_enabled();
  machine_.disable_interrupts();
  machine_.write16(vector * 4u, address.offset);
  machine_.write16(vector * 4u + 2, address.segment);
  if (enabled) machine_.enable_interrupts();
}

void SoundCardLibrary::end_of_interrupt() {
  if (static_cast<std::uint16_t>(state_.irq) >= 8) machine_.out(kPic2Command, kEoi);
  machine_.out(kPic1Command, kEoi);
}

void SoundCardLibrary::irq_test_handler() {
  machine_.in(state_.base_port + kDspStatus);
  // The sign change is the answer test_sound_irq waits for: -5 becomes 5. It must precede
  // end_of_interrupt, whose unsigned cast would take -5 for a line of 8 or more.
  state_.irq = static_cast<std::int16_t>(-state_.irq);
  end_of_interrupt();
}

void SoundCardLibrary::dma_test_handler() {
  machine_.in(state_.base_port + kDspStatus);
  // Bit 15 reports the interrupt while the low bits keep the channel: 1 becomes 8001h.
  state_.dma_channel = static_cast<std::int16_t>(state_.dma_channel | 0x8000);
  end_of_interrupt();
}

int SoundCardLibrary::test_sound_irq() {
  bool enabled = machine_.interrupts_enabled();
  int line = state_.irq & 0x0F;
  state_.irq_vector = static_cast<std::uint16_t>(line < 8 ? 8 + line : 0x70 + line - 8);
  state_.pic_mask_port = line < 8 ? 0x21 : 0xA1;
  state_.irq_mask_bit = static_cast<std::uint8_t>(1u << (line & 7));
  state_.irq = static_cast<std::int16_t>(-state_.irq);

  platform::NativeCode::Handler handler = machine_.native_code().install([this] { irq_test_handler(); });
  FarAddress saved = read_vector(state_.irq_vector);
  // Any old request is cleared and the new vector is in place before the line is unmasked, so the
  // first interrupt finds the test's handler.
  machine_.disable_interrupts();
  machine_.in(state_.base_port + kDspStatus);
  write_vector(state_.irq_vector, handler.address());
  state_.saved_pic_mask = machine_.in(state_.pic_mask_port);
  machine_.out(state_.pic_mask_port, static_cast<std::uint8_t>(state_.saved_pic_mask & ~state_.irq_mask_bit));
  machine_.enable_interrupts();

  bool failed = false;
  wait_ticks(3);
  if (state_.irq >= 0) {
    failed = true;  // an interrupt came that nobody asked for
  } else {
    // F2h asks the DSP to raise its interrupt; if irq is still negative three ticks later, none
    // came on this line.
    dsp_write(0xF2, failed);
    if (!failed) wait_ticks(3);
    if (!failed && state_.irq < 0) {
      machine_.in(state_.base_port + kDspStatus);
      failed = true;
    }
  }

  if (failed) state_.irq = 0;
  // The mask goes back before the vector, so a line that was masked earlier is closed again before
  // the old handler returns.
  machine_.out(state_.pic_mask_port, state_.saved_pic_mask);
  write_vector(state_.irq_vector, saved);
  enabled ? machine_.enable_interrupts() : machine_.disable_interrupts();
  return state_.irq;
}

int SoundCardLibrary::test_sound_dma() {
  int channel = state_.dma_channel & 3;
  state_.dma_address_port = static_cast<std::uint16_t>(2 * channel);
  state_.dma_page_port = kPagePorts[channel];

  platform::NativeCode::Handler handler = machine_.native_code().install([this] { dma_test_handler(); });
  FarAddress saved = read_vector(state_.irq_vector);
  write_vector(state_.irq_vector, handler.address());
  bool enabled = machine_.interrupts_enabled();
  machine_.disable_interrupts();
  machine_.out(state_.pic_mask_port,
               static_cast<std::uint8_t>(machine_.in(state_.pic_mask_port) & ~state_.irq_mask_bit));
  if (enabled) machine_.enable_interrupts();

  platform::ProgramMemory::Space buffer = pc_.program_memory().push(1);
  std::uint32_t physical = buffer.address().linear();
  // Adding 4 masks the channel while it is programmed, and the flip-flop reset makes the next
  // address byte the low one. For 12345h the page is 1 and the address bytes are 45h, then 23h. A
  // count of 0 means one byte.
  machine_.out(kDmaMask, static_cast<std::uint8_t>(4 + channel));
  machine_.out(kDmaFlipFlop, 0);
  machine_.out(kDmaMode, static_cast<std::uint8_t>(0x44 + channel));
  machine_.out(state_.dma_page_port, static_cast<std::uint8_t>(physical >> 16));
  machine_.out(state_.dma_address_port, static_cast<std::uint8_t>(physical));
  machine_.out(state_.dma_address_port, static_cast<std::uint8_t>(physical >> 8));
  machine_.out(state_.dma_address_port + 1, 0);
  machine_.out(state_.dma_address_port + 1, 0);
  machine_.out(kDmaMask, static_cast<std::uint8_t>(channel));

  // The byte starts as 1 so that a sample stored over it shows.
  machine_.write8(physical, 1);
  state_.dma_channel = static_cast<std::int16_t>(state_.dma_channel & 0x7FFF);
  bool failed = false;
  // 40h with A6h sets the rate, 1,000,000 / (256 - 166) or about 11,111 Hz; 24h records one byte,
  // its length given as 0. The DMA channel must be ready first, as recording starts at once.
  for (std::uint8_t byte : {0x40, 0xA6, 0x24, 0x00, 0x00}) {
    dsp_write(byte, failed);
    if (failed) break;  // a DSP that never becomes ready: on to the restore steps
  }

  wait_ticks(4);
  int line = state_.irq & 0x0F;
  if (line != 2) {
    machine_.disable_interrupts();
    machine_.out(state_.pic_mask_port,
                 static_cast<std::uint8_t>(machine_.in(state_.pic_mask_port) | state_.irq_mask_bit));
    if (enabled) machine_.enable_interrupts();
  }
  write_vector(state_.irq_vector, saved);

  bool arrived = (state_.dma_channel & 0x8000) != 0;
  state_.dma_channel = static_cast<std::int16_t>(state_.dma_channel & 0x7FFF);
  machine_.out(kDmaMask, static_cast<std::uint8_t>(4 + channel));
  // Success needs both signs, the interrupt and a changed byte.
  if (arrived && machine_.read8(physical) != 1) return state_.dma_channel;
  state_.dma_channel = -1;
  // The reset takes the DSP out of a command or recording left unfinished.
  dsp_reset();
  return -1;
}

}  // namespace kelvor::voice
