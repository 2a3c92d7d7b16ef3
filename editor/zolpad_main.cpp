/*
 * Passes run_zolpad to program_main, whose result becomes the exit status.
 */
#include "editor/zolpad.h"
#include "platform/program_runner.h"

int main(int argc, char** argv) { return kelvor::platform::program_main(argc, argv, kelvor::editor::run_zolpad); }
