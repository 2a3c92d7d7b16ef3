/*
 * Emulates a sound card's DSP behind I/O ports, driven by port accesses, by timers on the
 * machine's event queue and by the DMA channel's listener. Bytes written to +0Ch collect until a
 * table entry has its parameters; then its action runs and may build a Transfer. From there
 * schedule_step and step alternate: a step moves one frame, plays or records it, counts the block
 * down and books the next. A masked channel breaks this chain until on_dma picks it up again.
 * Answers wait in a queue for reads of +0Ah.
 */
#include "platform/dsp.h"

#include <algorithm>

#include "platform/machine.h"

namespace kelvor::platform {

namespace {
constexpr std::uint16_t kReset = 0x6, kReadData = 0xA, kWrite = 0xC, kReadStatus = 0xE, kAck16 = 0xF;
constexpr std::uint8_t kBitSet = 0xFF, kBitClear = 0x7F;  // only bit 7 of a status means anything
constexpr std::int64_t kSecondUs = 1000000;
}  // namespace

// The commands of a version 4.05 DSP that the voice tools and their driver use.
const Dsp::Command* Dsp::command(std::uint8_t value) {
  static const Command kCommands[] = {
      {0x14, 0x14, 2, &Dsp::start_pcm8},   // 8-bit output, single cycle
      {0x16, 0x17, 2, &Dsp::start_adpcm},  // 2-bit ADPCM output (17h: starting sample first)
      {0x24, 0x24, 2, &Dsp::start_pcm8},   // 8-bit input, single cycle
      {0x40, 0x40, 1, &Dsp::set_time_constant},
      {0x41, 0x42, 2, &Dsp::set_sample_rate},  // output and input rate in Hz, high byte first
      {0x74, 0x77, 2, &Dsp::start_adpcm},      // 4-bit (74h, 75h) and 2.6-bit (76h, 77h) ADPCM output
      {0x80, 0x80, 2, &Dsp::start_silence},    // silence for a length, then the 8-bit interrupt
      {0xB0, 0xCF, 3, &Dsp::start_sb16},       // 16-bit (Bxh) and 8-bit (Cxh): mode, then length
      {0xD0, 0xD0, 0, &Dsp::pause},
      {0xD1, 0xD1, 0, &Dsp::set_speaker},
      {0xD3, 0xD3, 0, &Dsp::set_speaker},
      {0xD4, 0xD4, 0, &Dsp::resume},
      {0xD9, 0xDA, 0, &Dsp::end_auto_init},  // D9h 16-bit, DAh 8-bit
      {0xE0, 0xE0, 1, &Dsp::identify},
      {0xE1, 0xE1, 0, &Dsp::tell_version},
      {0xF2, 0xF2, 0, &Dsp::request_irq},
  };
  for (const Command& c : kCommands) {
    if (value >= c.first && value <= c.last) return &c;
  }
  return nullptr;
}

Dsp::Dsp(Machine& machine, std::uint16_t base, InterruptLine line, DmaChannel& channel, DspFaults faults)
    : machine_(machine),
      line_(line),
      channel_(channel),
      faults_(faults),
      reset_timer_(machine.events()),
      irq_timer_(machine.events()),
      transfer_timer_(machine.events()),
      noise_timer_(machine.events()) {
  PortBus& bus = machine.ports();
  if (faults_.silent) {
    // Ports that answer nothing: busy for ever, no byte ever ready.
    ports_.push_back(bus.claim(base + kReadData, 1, [](std::uint16_t) { return kBitSet; }, {}));
    ports_.push_back(bus.claim(base + kWrite, 1, [](std::uint16_t) { return kBitSet; }, {}));
    ports_.push_back(bus.claim(base + kReadStatus, 2, [](std::uint16_t) { return kBitClear; }, {}));
    ports_.push_back(bus.claim(base + kReset, 1, {}, {}));
    return;
  }
  ports_.push_back(bus.claim(base + kReset, 1, {}, [this](std::uint16_t, std::uint8_t v) { write_reset(v); }));
  ports_.push_back(bus.claim(base + kReadData, 1,
                             [this](std::uint16_t) {
                               if (answers_.empty()) return last_answer_;
                               last_answer_ = answers_.front();
                               answers_.pop_front();
                               return last_answer_;
                             },
                             {}));
  ports_.push_back(bus.claim(
      base + kWrite, 1, [this](std::uint16_t) { return write_status(); },
      [this](std::uint16_t, std::uint8_t v) { write_command_byte(v); }));
  ports_.push_back(bus.claim(base + kReadStatus, 2,
                             [this, base](std::uint16_t port) {
                               std::uint8_t status = read_status();
                               acknowledge(port == base + kAck16);
                               // Each read while the fault is due starts the timer afresh, so a
                               // program that keeps polling pushes the interrupt back.
                               if (spurious_due_)
                                 noise_timer_.start(machine_.now_us() + kSpuriousIrqUs, [this] { spurious_irq(); });
                               return status;
                             },
                             {}));
  channel_.set_listener([this](DmaEvent e) { on_dma(e); });
}

// The listener captured this; left in place, a later event of the channel would call into a
// destroyed object.
Dsp::~Dsp() { channel_.set_listener({}); }

std::uint8_t Dsp::read_status() { return answers_.empty() ? kBitClear : kBitSet; }

std::uint8_t Dsp::write_status() const { return resetting_ ? kBitSet : kBitClear; }

// Acts only on a change of bit 0, so writing the same level again does nothing. The rising edge
// drops the transfer, the queued answers, a half-collected command and both interrupt flags; the
// sample rate and the speaker flag survive it.
void Dsp::write_reset(std::uint8_t value) {
  bool high = (value & 1) != 0;
  if (high && !reset_high_) {
    resetting_ = true;
    reset_timer_.cancel();  // a reset begun again answers only after its own 0
    transfer_timer_.cancel();
    irq_timer_.cancel();
    transfer_ = Transfer{};
    answers_.clear();
    command_ = nullptr;
    irq8_ = irq16_ = false;
    line_.lower();
    noise_timer_.cancel();
  }
  if (!high && reset_high_) {
    reset_timer_.start(machine_.now_us() + kResetUs, [this] {
      resetting_ = false;
      answers_.push_back(kReady);
      spurious_due_ = faults_.spurious_irq;
    });
  }
  reset_high_ = high;
}

void Dsp::write_command_byte(std::uint8_t value) {
  if (resetting_) return;
  if (!command_) {
    command_ = command(value);
    command_byte_ = value;
    parameters_.clear();
    if (!command_) return;  // a command this DSP does not know is dropped
  } else {
    parameters_.push_back(value);
  }
  // A command without parameters passes here with its own first byte; 14h FFh 07h waits for two
  // more and then runs with a length of 07FFh + 1 = 2048.
  if (static_cast<int>(parameters_.size()) < command_->parameters) return;
  // Cleared before the action runs, so the next byte written begins a new command. parameters_
  // stays filled, because the action reads it.
  const Command* run = command_;
  command_ = nullptr;
  (this->*run->action)(command_byte_);
}

void Dsp::answer(std::uint8_t byte) { answers_.push_back(byte); }

void Dsp::raise(bool sixteen) {
  (sixteen ? irq16_ : irq8_) = true;
  line_.raise();
}

void Dsp::acknowledge(bool sixteen) {
  (sixteen ? irq16_ : irq8_) = false;
  // Both interrupts share one line: it falls only when neither is waiting, so acknowledging the
  // 8-bit one does not lose a 16-bit one.
  if (!irq8_ && !irq16_) line_.lower();
}

void Dsp::spurious_irq() {
  spurious_due_ = false;
  raise(false);
}

// Commands.

void Dsp::start_pcm8(std::uint8_t command_byte) {
  Transfer t;
  t.coding = Coding::Pcm8;
  t.input = command_byte == 0x24;
  t.length = (parameters_[0] | parameters_[1] << 8) + 1u;
  start(t);
}

void Dsp::start_adpcm(std::uint8_t command_byte) {
  Transfer t;
  t.coding = command_byte <= 0x17 ? Coding::Adpcm2 : command_byte <= 0x75 ? Coding::Adpcm4 : Coding::Adpcm3;
  t.reference = (command_byte & 1) != 0;
  t.length = (parameters_[0] | parameters_[1] << 8) + 1u;
  start(t);
}

// Bxh and Cxh: bit 3 input, bit 2 auto-initialised; the mode byte's bit 4
// says signed, bit 5 stereo.
void Dsp::start_sb16(std::uint8_t command_byte) {
  Transfer t;
  t.coding = (command_byte & 0xF0) == 0xB0 ? Coding::Pcm16 : Coding::Pcm8;
  t.irq16 = t.coding == Coding::Pcm16;
  t.input = (command_byte & 0x08) != 0;
  t.auto_init = (command_byte & 0x04) != 0;
  t.is_signed = (parameters_[0] & 0x10) != 0;
  t.stereo = (parameters_[0] & 0x20) != 0;
  // C6h 20h FFh 0Fh gives 8-bit stereo output, unsigned and auto-initialised, with 0FFFh + 1 =
  // 4096 units. In stereo that is 2048 frames, since each channel's sample counts as a unit.
  t.length = (parameters_[1] | parameters_[2] << 8) + 1u;
  start(t);
}

// No data moves: the DSP counts the samples itself.
void Dsp::start_silence(std::uint8_t) {
  Transfer t;
  t.coding = Coding::Silence;
  t.length = (parameters_[0] | parameters_[1] << 8) + 1u;
  start(t);
}

// The divisor runs from 1 to 256, so it is never zero: constant 166 gives 1000000 / 90 = 11111 Hz,
// 0 gives 3906 Hz.
void Dsp::set_time_constant(std::uint8_t) { rate_hz_ = static_cast<int>(kSecondUs / (256 - parameters_[0])); }

// At least 1, because schedule_step divides by the rate. 2Bh 11h gives 11025 Hz.
void Dsp::set_sample_rate(std::uint8_t) { rate_hz_ = std::max(1, parameters_[0] << 8 | parameters_[1]); }

void Dsp::pause(std::uint8_t) {
  if (!transfer_.active) return;
  transfer_.paused = true;
  transfer_timer_.cancel();
}

void Dsp::resume(std::uint8_t) {
  if (!transfer_.active || !transfer_.paused) return;
  transfer_.paused = false;
  // The clock starts over from now; with the old start, the steps missed during the pause would
  // all be due at once.
  transfer_.start_us = machine_.now_us();
  transfer_.samples = 0;
  schedule_step();
}

// The SB16 keeps the flag (its output is not silenced by it).
void Dsp::set_speaker(std::uint8_t command_byte) { speaker_on_ = command_byte == 0xD1; }

void Dsp::end_auto_init(std::uint8_t command_byte) {
  bool sixteen = command_byte == 0xD9;
  // Nothing stops here: the flag lets the current block run out, and end_of_block then ends the
  // transfer instead of reloading it. A command of the other width is ignored.
  if (transfer_.active && transfer_.auto_init && transfer_.irq16 == sixteen) transfer_.last_block = true;
}

void Dsp::identify(std::uint8_t) { answer(static_cast<std::uint8_t>(~parameters_[0])); }

void Dsp::tell_version(std::uint8_t) {
  answer(kVersionMajor);
  answer(kVersionMinor);
}

void Dsp::request_irq(std::uint8_t) {
  irq_timer_.start(machine_.now_us() + kIrqRequestUs, [this] { raise(false); });
}

// Transfers.

void Dsp::start(Transfer transfer) {
  // Replaces a transfer still running. adpcm_ is left alone, so an ADPCM block without a starting
  // sample goes on from the last block's sample and step.
  transfer_ = transfer;
  transfer_.active = true;
  transfer_.remaining = transfer_.length;
  transfer_.start_us = machine_.now_us();
  transfer_.samples = 0;
  frame_.assign(static_cast<std::size_t>(frame_bytes()), 0);
  frame_moved_ = 0;
  waiting_for_channel_ = false;
  if (!faults_.stuck_dma || transfer_.coding == Coding::Silence) schedule_step();
}

int Dsp::frame_bytes() const {
  int channels = transfer_.stereo ? 2 : 1;
  switch (transfer_.coding) {
    case Coding::Pcm8: return channels;
    case Coding::Pcm16: return 2 * channels;
    default: return 1;
  }
}

int Dsp::samples_in_step() const {
  if (transfer_.reference) return 1;
  switch (transfer_.coding) {
    case Coding::Adpcm4: return 2;
    case Coding::Adpcm3: return 3;
    case Coding::Adpcm2: return 4;
    default: return 1;
  }
}

void Dsp::schedule_step() {
  // Counted from start_us, not from the last step, so the rounding does not add up: at 22050 Hz
  // the steps fall 45, 90 and 136 us after the start, not 45, 90 and 135.
  std::int64_t due = transfer_.start_us + (transfer_.samples + samples_in_step()) * kSecondUs / rate_hz_;
  transfer_timer_.start(due, [this] { step(); });
}

void Dsp::step() {
  // Read before the frame moves: play_adpcm clears the reference flag, after which the same byte
  // would count as two to four samples instead of one.
  int samples = samples_in_step();
  if (!move_frame()) {
    // No step is booked now; on_dma does that when the channel is unmasked.
    waiting_for_channel_ = true;
    return;
  }
  transfer_.samples += samples;
  // Counts in the units of length: a 16-bit stereo frame is 4 bytes but 2 units. The min below
  // keeps an odd stereo count from wrapping below zero.
  std::uint32_t units = transfer_.coding == Coding::Pcm16 ? static_cast<std::uint32_t>(frame_bytes() / 2)
                                                          : static_cast<std::uint32_t>(frame_bytes());
  transfer_.remaining -= std::min(units, transfer_.remaining);
  if (transfer_.remaining == 0) end_of_block();
  if (transfer_.active) schedule_step();
}

bool Dsp::move_frame() {
  if (transfer_.coding == Coding::Silence) {
    play_silence();
    return true;
  }
  std::size_t size = frame_.size();
  if (transfer_.input) {
    // A frame may need several calls when the channel takes only part of it. frame_moved_ keeps
    // the place between them, and the sample is recorded only at the start, so the bytes already
    // sent still fit the rest.
    if (frame_moved_ == 0) record_frame(frame_.data());
    frame_moved_ += channel_.write_to_memory(frame_.data() + frame_moved_, size - frame_moved_);
  } else {
    frame_moved_ += channel_.read_from_memory(frame_.data() + frame_moved_, size - frame_moved_);
  }
  if (frame_moved_ < size) return false;
  frame_moved_ = 0;
  if (transfer_.input) return true;
  if (transfer_.coding == Coding::Pcm8 || transfer_.coding == Coding::Pcm16) {
    play_frame(frame_.data());
  } else {
    play_adpcm(frame_[0]);
  }
  return true;
}

void Dsp::end_of_block() {
  raise(transfer_.irq16);
  if (transfer_.auto_init && !transfer_.last_block) {
    transfer_.remaining = transfer_.length;
  } else {
    transfer_.active = false;
  }
}

void Dsp::on_dma(DmaEvent event) {
  // A transfer held back by a masked channel goes on when it is unmasked.
  if (event != DmaEvent::Unmasked || !waiting_for_channel_ || !transfer_.active || transfer_.paused ||
      transfer_.coding == Coding::Silence)
    return;
  waiting_for_channel_ = false;
  transfer_.start_us = machine_.now_us();
  transfer_.samples = 0;
  schedule_step();
}

void Dsp::play_frame(const std::uint8_t* bytes) {
  if (!audio_.play) return;
  int channels = transfer_.stereo ? 2 : 1;
  std::int16_t frame[2];
  for (int c = 0; c < channels; ++c) {
    // Unsigned data is centred on 8000h (80h for bytes) and signed data on 0; both come out
    // centred on 0. A byte of FFh gives 127 * 256 = 32512 unsigned and -256 signed.
    if (transfer_.coding == Coding::Pcm16) {
      int word = bytes[2 * c] | bytes[2 * c + 1] << 8;
      frame[c] = static_cast<std::int16_t>(transfer_.is_signed ? static_cast<std::int16_t>(word) : word - 0x8000);
    } else {
      int byte = bytes[c];
      frame[c] = static_cast<std::int16_t>((transfer_.is_signed ? static_cast<std::int8_t>(byte) : byte - 0x80) * 256);
    }
  }
  audio_.play(frame, channels, rate_hz_, transfer_.coding == Coding::Pcm16 ? 16 : 8);
}

void Dsp::play_silence() {
  const std::int16_t midpoint = 0;
  if (audio_.play) audio_.play(&midpoint, 1, rate_hz_, 8);
}

void Dsp::record_frame(std::uint8_t* bytes) {
  int channels = transfer_.stereo ? 2 : 1;
  std::int16_t heard[2] = {0, 0};  // silence: 80h unsigned, 0 signed
  if (audio_.record) audio_.record(heard, channels, rate_hz_);
  for (int c = 0; c < channels; ++c) {
    int sample = heard[c];
    if (transfer_.coding == Coding::Pcm16) {
      int word = transfer_.is_signed ? sample : sample + 0x8000;
      bytes[2 * c] = static_cast<std::uint8_t>(word);
      bytes[2 * c + 1] = static_cast<std::uint8_t>(word >> 8);
    } else {
      int byte = (sample >> 8) + (transfer_.is_signed ? 0 : 0x80);
      bytes[c] = static_cast<std::uint8_t>(byte);
    }
  }
}

// Creative's ADPCM: each code is a sign and a magnitude, the magnitude
// scaled by the current step; large magnitudes raise the step (up to 3),
// a zero lowers it. A byte holds four 2-bit codes, three 2.6-bit codes
// (3, 3, then 2 bits shifted up to 3) or two 4-bit codes, high bits first.
void Dsp::play_adpcm(std::uint8_t byte) {
  auto emit = [this](int sample) {
    std::int16_t frame = static_cast<std::int16_t>((sample - 0x80) * 256);
    if (audio_.play) audio_.play(&frame, 1, rate_hz_, 8);
  };
  if (transfer_.reference) {
    transfer_.reference = false;
    adpcm_ = Adpcm{byte, 0};
    emit(byte);
    return;
  }
  auto decode = [this, &emit](int code, int bits) {
    int magnitude_bits = bits - 1;
    int magnitude = code & ((1 << magnitude_bits) - 1);
    bool negative = (code >> magnitude_bits & 1) != 0;
    int shift = 4 - bits;  // 4-bit codes 0, 2.6-bit 1, 2-bit 2
    // Starting at 128 with step 0, 4-bit code Dh is negative with magnitude 5: the sample drops to
    // 123 and the step rises to 1. Code 3 then adds 3 << 1 = 6 and gives 129.
    int delta = magnitude << (adpcm_.level + shift);
    adpcm_.sample = std::clamp(adpcm_.sample + (negative ? -delta : delta), 0, 255);
    int raise_from = 2 * bits - 3;  // 5, 3, 1
    if (magnitude >= raise_from && adpcm_.level < 3) ++adpcm_.level;
    if (magnitude == 0 && adpcm_.level > 0) --adpcm_.level;
    emit(adpcm_.sample);
  };
  switch (transfer_.coding) {
    case Coding::Adpcm4:
      decode(byte >> 4, 4);
      decode(byte & 0x0F, 4);
      break;
    case Coding::Adpcm3:
      decode(byte >> 5, 3);
      decode(byte >> 2 & 7, 3);
      // The low bit is filled with 0, so the magnitude is 0 or 2 and this code can lower the step
      // but never raise it.
      decode((byte & 3) << 1, 3);
      break;
    default:
      for (int shift = 6; shift >= 0; shift -= 2) decode(byte >> shift & 3, 2);
      break;
  }
}

}  // namespace kelvor::platform
