// What a tool of ZOLDESK (the authoring wizard, the encode/decode program,
// the manual printer, the image editor) needs of the desk that runs it. The
// desk implements it; the tools include this and never the desk's class.
//
// A failing step of a tool throws platform::Failure; the desk's error report
// shows its number with the reference last set here, waits for Enter and
// restarts ZOLDESK.
#pragma once
#include <memory>
#include <string>

#include "common/console.h"
#include "platform/program_runner.h"

namespace kelvor::authoring {
class CreateWizard;
}
namespace kelvor::imaging {
class ImageEditor;
}

namespace kelvor::desk_api {

class ToolHost {
 public:
  static constexpr const char* kEnterPrompt = " Press Enter:";

  virtual common::Console& console() = 0;
  // The desk's prompt for Enter, set at the menu's top.
  virtual const std::string& enter_prompt() const = 0;

  // The reference of the step under way, read by the error report.
  virtual void set_reference(int reference) = 0;
  virtual int reference() const = 0;

  // Start ZOLDESK again from its beginning with the same command tail.
  [[noreturn]] void restart() { throw platform::RestartProgram{}; }
  // Clear nothing, close every file, return to the shell.
  [[noreturn]] void end_program() { throw platform::EndProgram{}; }

  // The authoring wizard's globals: kept from one start of the wizard to the
  // next, gone with every restart.
  virtual std::shared_ptr<authoring::CreateWizard>& wizard_globals() = 0;
  // The image editor's picture, colours and capture array: the same.
  virtual std::shared_ptr<imaging::ImageEditor>& image_editor_globals() = 0;

 protected:
  ~ToolHost() = default;
};

}  // namespace kelvor::desk_api
