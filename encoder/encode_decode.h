// ZOLDESK's encode/decode program (menu choice 4).
#pragma once

namespace kelvor::desk_api {
class ToolHost;
}

namespace kelvor::encoder {

// Returns to the menu top; failures go to the desk's error report.
void encode_decode_program(desk_api::ToolHost& desk);

}  // namespace kelvor::encoder
