// The image editor run on a headless PC through a stand-in for the desk, so
// that a test sees the editor's state and the screen as the keys left them.
#pragma once
#include <memory>
#include <string>

#include "desk_api/tool_host.h"
#include "imaging/image_editor.h"
#include "tests/support/headless_run.h"

namespace kelvor::test {

class StandInDesk final : public desk_api::ToolHost {
 public:
  explicit StandInDesk(platform::Pc& pc) : console_(pc) {}
  common::Console& console() override { return console_; }
  const std::string& enter_prompt() const override { return prompt_; }
  void set_reference(int reference) override { reference_ = reference; }
  int reference() const override { return reference_; }
  std::shared_ptr<authoring::CreateWizard>& wizard_globals() override { return wizard_; }
  std::shared_ptr<imaging::ImageEditor>& image_editor_globals() override { return editor_; }

 private:
  common::Console console_;
  std::string prompt_ = kEnterPrompt;
  int reference_ = 0;
  std::shared_ptr<authoring::CreateWizard> wizard_;
  std::shared_ptr<imaging::ImageEditor> editor_;
};

struct EditorRun {
  HeadlessRun run;
  std::shared_ptr<imaging::ImageEditor> editor = std::make_shared<imaging::ImageEditor>();
  int reference = 0;  // the step under way when the run ended
  const platform::GraphicsScreen& screen() const { return run.pc->graphics(); }
};

// The editor until the keys are used up (status 3), in the settings' folder.
inline EditorRun run_editor(platform::Settings settings, const std::string& keys) {
  EditorRun out;
  out.run = run_headless(std::move(settings), keys, "", [&](platform::Pc& pc, const std::string&) {
    StandInDesk desk(pc);
    desk.image_editor_globals() = out.editor;
    try {
      out.editor->run(desk);
    } catch (...) {
      out.reference = desk.reference();
      throw;
    }
  });
  return out;
}

inline EditorRun run_editor(const std::string& keys) { return run_editor(platform::Settings{}, keys); }

}  // namespace kelvor::test
