// A stand-in for the tutorial player that ZOLPAD's Ctrl-G hands over to:
// it appends to player.log in its folder how it was started (its
// arguments, its folder, whether the hand-off files are there and whether
// its standard input is a terminal in its normal modes, as the editor must
// leave it), then starts zolpad again in its place with the tail "other",
// which the editor must ignore after a player run.
#include <limits.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  std::ofstream log("player.log", std::ios::app);
  log << "arguments " << argc - 1;
  for (int i = 1; i < argc; ++i) log << " [" << argv[i] << "]";
  char folder[PATH_MAX] = "";
  log << "\nfolder " << (::getcwd(folder, sizeof folder) ? folder : "?") << "\n";
  for (const char* file : {"ZOLPASS.ORV", "ZOLBUFF.ORV"})
    log << file << (::access(file, F_OK) == 0 ? " here\n" : " missing\n");
  struct termios modes {};
  const bool line_editing = ::tcgetattr(0, &modes) == 0 && (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO);
  log << "terminal " << (line_editing ? "given back" : "not given back") << "\n";
  log.close();
  char tail[] = "other";
  char* args[] = {const_cast<char*>(KELVOR_ZOLPAD), tail, nullptr};
  ::execv(KELVOR_ZOLPAD, args);
  std::perror("zolpad");
  return 1;
}
