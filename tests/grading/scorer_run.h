// SCORER on a headless PC, with grade files written into a scratch folder
// and the printer going to a file there.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "grading/scorer.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"
#include "tests/support/sound_log.h"

namespace kelvor::test {

inline std::string fixture(const std::string& name) {
  return file_bytes(std::filesystem::path(KELVOR_SOURCE_DIR) / "tests/grading/fixtures" / name);
}

// A scratch folder as drive C, with the printer in it; the sound log is kept
// apart so that listings show only the files a test puts there.
struct ScorerDir {
  explicit ScorerDir(const std::string& name) : dir("scorer-" + name) {}
  std::string printed() const { return file_bytes(dir.path() / "printer.prn"); }
  std::string sounds_made() const { return sounds.text(); }
  void add(const std::string& name, const std::string& bytes) const { write_file(dir.path() / name, bytes); }
  platform::Settings settings() const {
    platform::Settings s = dir.settings();
    s.printer.sink = (dir.path() / "printer.prn").string();
    s.speaker.log_path = sounds.path();
    return s;
  }

  ScratchDir dir;
  SoundLog sounds;
};

inline HeadlessRun run_scorer(const platform::Settings& settings, const std::string& keys) {
  return run_headless(settings, keys, "", [](platform::Pc& pc, const std::string&) {
    grading::Scorer scorer(pc);
    scorer.run_scorer();
  });
}

// One record as the player writes it. The header holds the counts in their
// columns; an empty `items` with `summary` set gives a SUMMARY record.
struct RecordFields {
  std::vector<std::string> identifications;
  std::vector<std::string> items;
  double question_count = 0;
  double right_count = 0;
  bool summary = false;
  std::string first_header = "LESSON.ZOL";
  std::string second_header = "01-15-92";
};

inline std::string number_text(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

inline std::string pad_right(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

inline std::string pad_left(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

inline std::string grade_record(const RecordFields& r) {
  std::string header = "Test:" + pad_right(r.first_header, 11) + " Dt: " + pad_right(r.second_header, 8) +
                       " IDs: " + pad_left(std::to_string(r.identifications.size()), 5) +
                       " Qst: " + pad_left(number_text(r.question_count), 7) + (r.summary ? " SUMMARY" : "");
  std::string out = "@@@@@@@ record @@@@@@@\r\n" + header + "\r\n";
  for (const auto& id : r.identifications) out += id + "\r\n";
  for (const auto& item : r.items) out += item + "\r\n";
  return out + "Right answers: " + number_text(r.right_count) + "\r\n";
}

inline std::string summary_record(std::vector<std::string> identifications, double question_count, double right_count) {
  RecordFields r;
  r.identifications = std::move(identifications);
  r.question_count = question_count;
  r.right_count = right_count;
  r.summary = true;
  return grade_record(r);
}

inline std::string question_record(std::vector<std::string> identifications, std::vector<std::string> items,
                                   double question_count, double right_count) {
  RecordFields r;
  r.identifications = std::move(identifications);
  r.items = std::move(items);
  r.question_count = question_count;
  r.right_count = right_count;
  return grade_record(r);
}

// `count` SUMMARY records of 10 questions with the given right counts, in turn.
inline std::string summary_records(int count, const std::vector<int>& rights, bool named = true) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    RecordFields r;
    if (named) r.identifications = {"PUPIL " + std::to_string(i + 1)};
    r.summary = true;
    r.question_count = 10;
    r.right_count = rights[static_cast<size_t>(i) % rights.size()];
    out += grade_record(r);
  }
  return out;
}

}  // namespace kelvor::test
