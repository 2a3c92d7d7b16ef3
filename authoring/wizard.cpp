/*
 * Starts the wizard for a desk and gives its methods short ways to the desk's console, machine and
 * script channel. The CreateWizard object is kept in the desk's own slot, so a later start finds
 * the same object with its members as they were and runs create_start on it again.
 */
#include "authoring/wizard.h"

#include <memory>

#include "authoring/create_wizard.h"
#include "desk_api/tool_host.h"

namespace kelvor::authoring {

void run_wizard(desk_api::ToolHost& desk) {
  auto& globals = desk.wizard_globals();
  if (!globals) globals = std::make_shared<CreateWizard>(desk);
  globals->create_start();
}

CreateWizard::CreateWizard(desk_api::ToolHost& desk) : desk_(desk) {}

common::Console& CreateWizard::console() { return desk_.console(); }
platform::Pc& CreateWizard::pc() { return desk_.console().pc(); }
platform::FileChannel& CreateWizard::script() { return pc().dos().channel(kScriptChannel); }
void CreateWizard::set_reference(int reference) { desk_.set_reference(reference); }

}  // namespace kelvor::authoring
