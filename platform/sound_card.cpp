/*
 * Reads the text form of the card's settings and builds the card from such settings. The parser
 * goes word by word over a lower-cased list and gives nothing at the first word it cannot accept.
 * The constructor works out the interrupt line, then sets up the FM chip and, unless the card is
 * fm-only, a DSP with the chosen faults. connect_audio then ties that DSP to the taps and host
 * devices through callbacks.
 */
#include "platform/sound_card.h"

#include <cctype>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace kelvor::platform {

namespace {

int wired_line(const SoundCardSettings& s) {
  int line = s.irq;
  if (s.wrong_irq) line = line == 7 ? 5 : 7;
  return line == InterruptControllers::kCascadeLine ? 9 : line;
}

// Never puts an empty word in the list, which is what lets the parser read word[0] unchecked.
std::vector<std::string> words(std::string_view value) {
  std::vector<std::string> out;
  std::string word;
  for (char c : value) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

std::optional<long> number(const std::string& digits, int base) {
  // Four digits at most keep stol in range, and the digit check below refuses the signs, blanks
  // and 0x prefix that stol itself would take.
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  for (char c : digits) {
    if (base == 16 ? !std::isxdigit(static_cast<unsigned char>(c)) : !std::isdigit(static_cast<unsigned char>(c))) {
      return std::nullopt;
    }
  }
  return std::stol(digits, nullptr, base);
}

bool set_flag(SoundCardSettings& s, const std::string& word) {
  struct Flag {
    const char* name;
    bool SoundCardSettings::*field;
  };
  static const Flag kFlags[] = {{"silent-dsp", &SoundCardSettings::silent_dsp},
                                {"fm-only", &SoundCardSettings::fm_only},
                                {"spurious-irq", &SoundCardSettings::spurious_irq},
                                {"wrong-irq", &SoundCardSettings::wrong_irq},
                                {"stuck-dma", &SoundCardSettings::stuck_dma}};
  for (const Flag& f : kFlags) {
    if (word == f.name) {
      s.*f.field = true;
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<SoundCardSettings> parse_sound_card_setting(std::string_view value) {
  SoundCardSettings s;
  std::vector<std::string> list = words(value);
  if (list.size() == 1 && list[0] == "none") {
    s.present = false;
    return s;
  }
  std::string seen;
  for (const std::string& word : list) {
    // Flags are tried first as whole words; otherwise "silent-dsp" would be refused for its letter
    // s. They do not enter seen, so a repeated flag is harmless, while "a220 a240" fails.
    if (set_flag(s, word)) continue;
    char key = word[0];
    if (seen.find(key) != std::string::npos) return std::nullopt;
    seen += key;
    std::string digits = word.substr(1);
    std::optional<long> n;
    switch (key) {
      case 'a':
        n = number(digits, 16);
        // The port is hexadecimal and a multiple of 16: "a220" gives 0x220, while "a225" is
        // refused.
        if (!n || *n < 0x100 || *n > 0x3F0 || *n % 0x10 != 0) return std::nullopt;
        s.base_port = static_cast<std::uint16_t>(*n);
        break;
      case 'i':
        n = number(digits, 10);
        if (!n || *n < 2 || *n > 15) return std::nullopt;
        s.irq = static_cast<int>(*n);
        break;
      case 'd':
        n = number(digits, 10);
        if (!n || *n > 3) return std::nullopt;
        s.dma_channel = static_cast<int>(*n);
        break;
      case 'h':
      case 'm':
      case 'p':
      case 't':
        // These words must carry one to four hexadecimal digits, but their value sets nothing in
        // the result.
        if (!number(digits, 16)) return std::nullopt;
        break;
      default: return std::nullopt;
    }
  }
  return s;
}

SoundCard::SoundCard(Machine& machine, const SoundCardSettings& settings, const SpeakerSettings& audio)
    : settings_(settings), line_(wired_line(settings)), fm_(machine, settings.base_port) {
  // Without a DSP nothing plays or records, so the taps and host devices are not opened either.
  if (settings.fm_only) return;
  DspFaults faults;
  faults.silent = settings.silent_dsp;
  faults.spurious_irq = settings.spurious_irq;
  faults.stuck_dma = settings.stuck_dma;
  dsp_ = std::make_unique<Dsp>(machine, settings.base_port, InterruptLine(machine.pic(), line_),
                               machine.dma().channel(settings.dma_channel), faults);
  connect_audio(audio);
}

// The taps hear everything; a recording takes the input tap over the
// capture device when both are there.
void SoundCard::connect_audio(const SpeakerSettings& audio) {
  if (!settings_.out_tap.empty()) out_tap_ = std::make_unique<SoundOutTap>(settings_.out_tap);
  if (!settings_.in_tap.empty()) in_tap_ = std::make_unique<SoundInTap>(settings_.in_tap);
  if (audio.audio) devices_ = std::make_unique<SoundCardAudio>(audio.audio_driver);
  DspAudio sound;
  if (out_tap_ || devices_) {
    // The callbacks hold this, so the card must stay at its address while the DSP can call them.
    sound.play = [this](const std::int16_t* frame, int channels, int rate_hz, int bits) {
      if (out_tap_) out_tap_->play(frame, channels, rate_hz, bits);
      if (devices_) devices_->play(frame, channels, rate_hz);
    };
  }
  if (in_tap_) {
    sound.record = [this](std::int16_t* frame, int channels, int rate_hz) {
      in_tap_->record(frame, channels, rate_hz);
    };
  } else if (devices_) {
    sound.record = [this](std::int16_t* frame, int channels, int rate_hz) {
      devices_->record(frame, channels, rate_hz);
    };
  }
  dsp_->set_audio(std::move(sound));
}

}  // namespace kelvor::platform
