/*
 * Starts the help viewer by handing run_wqhelp to program_main, whose result becomes the exit
 * code.
 */
#include "help/pager.h"
#include "platform/program_runner.h"

int main(int argc, char** argv) { return kelvor::platform::program_main(argc, argv, kelvor::help::run_wqhelp); }
