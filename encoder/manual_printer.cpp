#include "encoder/manual_printer.h"

namespace kelvor::encoder {

void print_manual(desk::ZolDesk&) {}

}  // namespace kelvor::encoder
