// The one error report of ZOLDESK: the error number and the reference of the
// failing step, a wait for Enter, and the restart.
#include "common/number_form.h"
#include "desk/zoldesk.h"

namespace kelvor::desk {

void ZolDesk::report_error(int error_number, int reference) {
  console_.print_line();
  console_.print("Error:" + common::print_form_int(error_number) + "  REFERENCE:" + common::print_form_int(reference));
  console_.print_line();
  error_wait_restart();
}

void ZolDesk::error_wait_restart() {
  console_.print(enter_prompt_.empty() ? kEnterPrompt : enter_prompt_);
  console_.show_cursor(true);
  console_.input_line();
  restart();
}

}  // namespace kelvor::desk
