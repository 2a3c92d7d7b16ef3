// Tools of the menu that are not in this build yet return to the menu top.
#include "desk/zoldesk.h"

namespace kelvor::desk {

void ZolDesk::image_editor() {}
void ZolDesk::encode_decode() {}
void ZolDesk::authoring_wizard() {}
void ZolDesk::manual_printer() {}

}  // namespace kelvor::desk
