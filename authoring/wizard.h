// The authoring wizard CREATE (menu choice 5 and "/CRE").
#pragma once

namespace kelvor::desk_api {
class ToolHost;
}

namespace kelvor::authoring {

// Returns to the menu (or, after "/CRE", to the end of the program); ends
// ZOLDESK itself after the hand-over to the tutorial player.
void run_wizard(desk_api::ToolHost& desk);

}  // namespace kelvor::authoring
