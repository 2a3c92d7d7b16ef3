// The printer of ORDER and the encoded manual ("/DOC").
#pragma once

namespace kelvor::desk_api {
class ToolHost;
}

namespace kelvor::encoder {

void print_manual(desk_api::ToolHost& desk);

}  // namespace kelvor::encoder
