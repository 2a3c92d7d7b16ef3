// The printer of ORDER and the encoded manual ("/DOC").
#pragma once

namespace kelvor::desk {
class ZolDesk;
}

namespace kelvor::encoder {

void print_manual(desk::ZolDesk& desk);

}  // namespace kelvor::encoder
