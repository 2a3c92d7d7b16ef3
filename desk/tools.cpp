// The tools of the menu that live in other subsystems of ZOLDESK.
#include "authoring/wizard.h"
#include "desk/zoldesk.h"
#include "encoder/encode_decode.h"
#include "encoder/manual_printer.h"
#include "imaging/image_editor.h"

namespace kelvor::desk {

void ZolDesk::image_editor() { imaging::image_editor(*this); }

void ZolDesk::encode_decode() { encoder::encode_decode_program(*this); }
void ZolDesk::manual_printer() { encoder::print_manual(*this); }
void ZolDesk::authoring_wizard() { authoring::run_wizard(*this); }

}  // namespace kelvor::desk
