// The sound card's DSP, as a version 4.05 DSP answers a program through its
// ports (relative to the card's base): +6 reset, +0Ah read data, +0Ch write
// data and command (reading it: bit 7 set while busy), +0Eh read status
// (bit 7 set when a byte waits; reading it acknowledges the 8-bit
// interrupt) and +0Fh (acknowledges the 16-bit interrupt). Commands are
// decoded from a table of command, parameter bytes and action. Transfers
// move one sample frame per sample period through the card's DMA channel,
// 16-bit data included (the card has no high channel), and raise the
// interrupt when the DSP's own count runs out.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/dma.h"
#include "platform/event_queue.h"
#include "platform/pic.h"
#include "platform/port_bus.h"

namespace kelvor::platform {

class Machine;

// What the DSP plays and records: frames of signed 16-bit samples, one a
// channel; `bits` is the width it plays them at (8 for 8-bit data, ADPCM
// and silence, 16 for 16-bit data). Recording without a source hears
// silence.
struct DspAudio {
  std::function<void(const std::int16_t* frame, int channels, int rate_hz, int bits)> play;
  std::function<void(std::int16_t* frame, int channels, int rate_hz)> record;
};

struct DspFaults {
  bool silent = false;  // never answers: busy for ever, nothing to read
  // After each reset, raises one interrupt nobody asked for, 10 ms after
  // the last read of +0Eh before it.
  bool spurious_irq = false;
  bool stuck_dma = false;  // transfers start but never move a byte
};

class Dsp {
 public:
  static constexpr std::uint8_t kReady = 0xAA;       // the answer to a reset
  static constexpr std::int64_t kResetUs = 20;       // from the 0 written to +6 to that answer
  static constexpr std::int64_t kIrqRequestUs = 10;  // from command F2h to its interrupt
  static constexpr std::int64_t kSpuriousIrqUs = 10000;
  static constexpr std::uint8_t kVersionMajor = 4, kVersionMinor = 5;

  Dsp(Machine& machine, std::uint16_t base, InterruptLine line, DmaChannel& channel, DspFaults faults);
  ~Dsp();
  Dsp(const Dsp&) = delete;
  Dsp& operator=(const Dsp&) = delete;

  void set_audio(DspAudio audio) { audio_ = std::move(audio); }
  int rate_hz() const { return rate_hz_; }
  bool transferring() const { return transfer_.active; }
  bool speaker_on() const { return speaker_on_; }

 private:
  struct Command {
    std::uint8_t first, last;  // the commands it stands for
    int parameters;
    void (Dsp::*action)(std::uint8_t command);
  };
  static const Command* command(std::uint8_t value);

  void start_pcm8(std::uint8_t command);
  void start_adpcm(std::uint8_t command);
  void start_sb16(std::uint8_t command);
  void start_silence(std::uint8_t command);
  void set_time_constant(std::uint8_t command);
  void set_sample_rate(std::uint8_t command);
  void pause(std::uint8_t command);
  void resume(std::uint8_t command);
  void set_speaker(std::uint8_t command);
  void end_auto_init(std::uint8_t command);
  void identify(std::uint8_t command);
  void tell_version(std::uint8_t command);
  void request_irq(std::uint8_t command);

  enum class Coding { Pcm8, Pcm16, Adpcm4, Adpcm3, Adpcm2, Silence };
  struct Transfer {
    bool active = false;
    bool paused = false;
    Coding coding = Coding::Pcm8;
    bool input = false, auto_init = false, stereo = false, is_signed = false;
    bool irq16 = false;
    bool last_block = false;   // ends at this block's end (DAh, D9h)
    bool reference = false;    // the next ADPCM byte is a starting sample
    std::uint32_t length = 0;  // units (bytes, or words for 16-bit data) a block
    std::uint32_t remaining = 0;
    std::int64_t start_us = 0;  // when the sample count began
    std::int64_t samples = 0;   // sample periods since then
  };
  struct Adpcm {
    int sample = 0x80;
    int level = 0;
  };

  std::uint8_t read_status();
  std::uint8_t write_status() const;
  void write_reset(std::uint8_t value);
  void write_command_byte(std::uint8_t value);
  void answer(std::uint8_t byte);
  void raise(bool sixteen);
  void acknowledge(bool sixteen);

  void start(Transfer transfer);
  void schedule_step();
  void step();
  bool move_frame();  // false while the channel holds the transfer back
  void end_of_block();
  void play_frame(const std::uint8_t* bytes);
  void play_silence();
  void play_adpcm(std::uint8_t byte);
  void record_frame(std::uint8_t* bytes);
  int frame_bytes() const;
  int samples_in_step() const;
  void on_dma(DmaEvent event);
  void spurious_irq();

  Machine& machine_;
  InterruptLine line_;
  DmaChannel& channel_;
  DspFaults faults_;
  DspAudio audio_;
  std::vector<PortBus::Registration> ports_;
  DeviceTimer reset_timer_, irq_timer_, transfer_timer_, noise_timer_;

  bool resetting_ = false;
  bool reset_high_ = false;
  std::deque<std::uint8_t> answers_;
  std::uint8_t last_answer_ = 0xFF;
  const Command* command_ = nullptr;  // waiting for its parameters
  std::uint8_t command_byte_ = 0;
  std::vector<std::uint8_t> parameters_;
  bool irq8_ = false, irq16_ = false;
  bool spurious_due_ = false;  // the fault's one interrupt since the reset has yet to come
  bool speaker_on_ = false;
  int rate_hz_ = 11111;
  Transfer transfer_;
  Adpcm adpcm_;
  std::vector<std::uint8_t> frame_;  // the frame being moved through the channel
  std::size_t frame_moved_ = 0;
  bool waiting_for_channel_ = false;
};

}  // namespace kelvor::platform
