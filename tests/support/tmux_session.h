// A real terminal for end-to-end tests: a program runs in a tmux pane of
// 80x25, keys go in with send-keys and the screen comes back with
// capture-pane.
#pragma once
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/shell_output.h"

#include <unistd.h>

namespace kelvor::test {

inline bool tmux_available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

class TmuxSession {
 public:
  // Starts `command` (run by sh in `dir`) in a fresh tmux server.
  TmuxSession(const std::string& dir, const std::string& command, const std::string& term = "xterm-256color",
              int width = 80, int height = 25)
      : socket_((std::filesystem::temp_directory_path() /
                 ("kelvor-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++)))
                    .string()) {
    tmux("-f /dev/null new-session -d -s t -x " + std::to_string(width) + " -y " + std::to_string(height) +
         " -e LANG=C.UTF-8 \"cd '" + dir + "' && exec " + command + "\"");
    tmux("set-option -g remain-on-exit on");
    tmux("set-option -sg escape-time 10");
    tmux("set-option -g default-terminal " + term);
  }
  // The server leaves its socket file behind when it is killed.
  ~TmuxSession() {
    tmux("kill-server");
    std::error_code ec;
    std::filesystem::remove(socket_, ec);
  }

  void resize(int width, int height) {
    tmux("resize-window -t t -x " + std::to_string(width) + " -y " + std::to_string(height));
  }
  void send(const std::string& keys) { tmux("send-keys -t t " + keys); }
  void type(const std::string& text) { tmux("send-keys -t t -l '" + text + "'"); }
  std::string screen() { return tmux_output("capture-pane -p -t t"); }
  // The same with SGR sequences wherever the attributes change.
  std::string screen_with_attributes() { return tmux_output("capture-pane -e -p -t t"); }
  bool dead() { return tmux_output("display -p -t t '#{pane_dead}'").rfind("1", 0) == 0; }
  // From now on every byte the program writes to the terminal is appended
  // to the file.
  void log_output(const std::string& path) { tmux("pipe-pane -o -t t 'cat >> " + path + "'"); }

  // Waits (up to a generous limit) until the screen shows `text`.
  bool wait_for(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Waits until the program has put the terminal into its own modes (no
  // line editing): a key sent before that meets the terminal's line
  // discipline, which takes Ctrl-S and the like for itself.
  bool wait_for_raw_input() {
    const std::string tty = tmux_output("display -p -t t '#{pane_tty}'");
    for (int i = 0; i < 200; ++i) {
      if (shell_output("stty -a -F " + tty.substr(0, tty.find('\n')) + " 2>/dev/null").find("-icanon") !=
          std::string::npos)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool wait_until_dead() {
    for (int i = 0; i < 200; ++i) {
      if (dead()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  void tmux(const std::string& args) { shell_output("tmux -S " + socket_ + " " + args + " 2>&1"); }
  std::string tmux_output(const std::string& args) { return shell_output("tmux -S " + socket_ + " " + args); }

  std::string socket_;
};

// The terminal types the end-to-end tests run under, and a test name for
// each (gtest takes no '-').
inline constexpr const char* kTerminalTypes[] = {"xterm-256color", "tmux-256color", "screen-256color"};

inline std::string terminal_test_name(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

}  // namespace kelvor::test
