// The editor driven by arbitrary keys, for the fuzz target and the long
// random-key test: keys from a list with no screen dumps kept, the command
// interpreter and the program's end stubbed (an end starts the editor
// again on the keys left), and the invariants checked at every F1 and when
// the keys run out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/start_up.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/pc.h"
#include "platform/program_runner.h"
#include "platform/settings.h"

namespace kelvor::test {

// Keys handed over one by one, as fast as the program takes them.
class KeyListDisplay final : public platform::Display {
 public:
  explicit KeyListDisplay(std::vector<platform::Key> keys) : keys_(std::move(keys)) {}
  void present(const platform::TextView&) override {}
  void pump_keys(const std::function<bool(platform::Key)>& deliver, bool block) override {
    if (next_ >= keys_.size()) {
      if (block) throw platform::KeysExhausted();
      return;
    }
    if (deliver(keys_[next_])) ++next_;
  }
  bool used_up() const { return next_ >= keys_.size(); }

 private:
  std::vector<platform::Key> keys_;
  std::size_t next_ = 0;
};

// Every key the editor's table holds, and more it does not: a key from two
// bytes of input.
inline platform::Key key_of(uint8_t kind, uint8_t value) {
  using platform::Key;
  namespace scan = platform::scan;
  static const Key named[] = {platform::kEnterKey,
                              platform::kEscKey,
                              platform::kTabKey,
                              platform::kBackspaceKey,
                              Key::extended_key(scan::kIns),
                              Key::extended_key(scan::kDel),
                              Key::extended_key(scan::kHome),
                              Key::extended_key(scan::kEnd),
                              Key::extended_key(scan::kPgUp),
                              Key::extended_key(scan::kPgDn),
                              Key::extended_key(scan::kUp),
                              Key::extended_key(scan::kDown),
                              Key::extended_key(scan::kLeft),
                              Key::extended_key(scan::kRight),
                              Key::extended_key(scan::kCtrlLeft),
                              Key::extended_key(scan::kShiftTab)};
  switch (kind % 8) {
    case 0: return named[value % std::size(named)];
    case 1: return platform::function_key(value % 10 + 1);
    case 2:
      return value % 2 ? platform::ctrl_function_key(value / 2 % 10 + 1)
                       : platform::shift_function_key(value / 2 % 10 + 1);
    case 3: return Key{static_cast<uint8_t>(value % 32), 0};  // control codes, Ctrl-A to Ctrl-Z among them
    case 4: return *platform::alt_key(static_cast<char>('a' + value % 26));
    default: return Key::character(static_cast<uint8_t>(32 + value % 224));
  }
}

inline std::vector<platform::Key> keys_of(std::span<const uint8_t> bytes) {
  std::vector<platform::Key> keys;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) keys.push_back(key_of(bytes[i], bytes[i + 1]));
  return keys;
}

// What the store should have charged: every text the editor keeps.
inline std::size_t charged_bytes(const editor::Editor& e) {
  using editor::TextStore;
  std::size_t sum = 0;
  for (int i = 1; i <= editor::Document::kLineLimit; ++i) sum += TextStore::cost(e.document.line(i).size());
  for (const auto& t : e.copy_buffer) sum += TextStore::cost(t.size());
  for (const auto& t : e.status_texts) sum += TextStore::cost(t.size());
  for (const auto& t : e.help_texts) sum += TextStore::cost(t.size());
  for (const editor::StoredText* t :
       {&e.file_name, &e.settings_path, &e.restored_file_name, &e.file_to_open, &e.journal_file_name,
        &e.saving_error_file_name, &e.ruler, &e.enter_prompt, &e.field_text, &e.pending_text, &e.search_text,
        &e.old_text, &e.new_text, &e.backup_name})
    sum += TextStore::cost(t->size());
  return sum;
}

// An empty text when the editor's state holds, else what is wrong.
inline std::string broken_invariant(const editor::Editor& e) {
  const int count = e.document.line_count();
  if (count < 0 || count > editor::Document::kLineLimit) return "line count " + std::to_string(count);
  if (e.text_store.free_bytes() != editor::TextStore::kCapacity - charged_bytes(e))
    return "free bytes " + std::to_string(e.text_store.free_bytes()) + ", charged " + std::to_string(charged_bytes(e));
  return {};
}

// Runs the editor on the keys; `failed` gets each broken invariant.
inline void run_editor_on_keys(std::vector<platform::Key> keys, const std::function<void(const std::string&)>& failed) {
  platform::Settings settings;
  settings.display.headless = true;
  auto* display = new KeyListDisplay(std::move(keys));
  platform::Pc pc(std::make_unique<platform::VirtualClock>(), settings,
                  [display](platform::Clock&) { return std::unique_ptr<platform::Display>(display); });
  auto check = [&](const editor::Editor& e) {
    if (std::string broken = broken_invariant(e); !broken.empty()) failed(broken);
  };
  while (!display->used_up()) {
    editor::Editor editor(pc);
    editor.run_command = [&](std::string_view) { check(editor); };
    try {
      editor::start_up(editor, "");
    } catch (const platform::EndProgram&) {
      check(editor);
    } catch (const platform::KeysExhausted&) {
      check(editor);
    }
  }
}

}  // namespace kelvor::test
