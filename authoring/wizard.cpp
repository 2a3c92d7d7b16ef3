#include "authoring/wizard.h"

namespace kelvor::authoring {

void run_wizard(desk::ZolDesk&) {}

}  // namespace kelvor::authoring
