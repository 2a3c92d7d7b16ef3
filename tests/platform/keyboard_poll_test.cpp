// Polling the keyboard on the machine clock, and the dumps of headless runs
// at timed waits and idle stretches.
#include <gtest/gtest.h>

#include "tests/support/headless_run.h"

namespace kelvor::platform {
namespace {

using test::run_headless;

std::string first_row(const std::string& dump) {
  std::string row = dump.substr(0, dump.find('\n'));
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

std::vector<std::string> first_rows(const test::HeadlessRun& run) {
  std::vector<std::string> rows;
  for (const std::string& dump : run.dumps()) rows.push_back(first_row(dump));
  return rows;
}

TEST(KeyboardPolling, EachEmptyPollLetsAMillisecondPass) {
  int polls = 0;
  int64_t waited = 0;
  auto run = run_headless("{wait 0.5}x", "", [&](Pc& pc, const std::string&) {
    const int64_t start = pc.clock().now_us();
    while (!pc.keyboard().poll_key()) ++polls;
    waited = pc.clock().now_us() - start;
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(polls, 500);
  EXPECT_EQ(waited, 500'000);
}

TEST(KeyboardPolling, APollingLoopWithItsKeysUsedUpEndsAfterTenIdleSeconds) {
  int64_t last_key_at = -1, ended_at = -1;
  Pc* pc_seen = nullptr;
  auto run = run_headless("ab", "", [&](Pc& pc, const std::string&) {
    pc_seen = &pc;
    for (;;) {
      if (pc.keyboard().poll_key()) last_key_at = pc.clock().now_us();
    }
  });
  ended_at = pc_seen->clock().now_us();
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(ended_at - last_key_at, 10'000'000);
}

TEST(KeyboardPolling, PausesBetweenPollsAreNoIdleTime) {
  auto run = run_headless("", "", [](Pc& pc, const std::string&) {
    for (int round = 0; round < 3; ++round) {
      for (int i = 0; i < 9000; ++i) pc.keyboard().poll_key();  // 9 s of polls
      pc.delay_us(5'000'000);
    }
  });
  EXPECT_EQ(run.status, 0);  // never 10 s of polls in a row
}

TEST(HeadlessDumps, OneDumpForEachIdleStretchAndEachChangeOfTheScreenWhilePolling) {
  auto run = run_headless("a{wait 1}b", "", [](Pc& pc, const std::string&) {
    int polls = 0;
    for (;;) {
      std::optional<Key> key = pc.keyboard().poll_key();
      if (key && key->ch == 'b') return;
      if (key) pc.screen().write(std::string(1, static_cast<char>(key->ch)));
      if (!key && ++polls == 600) pc.screen().write(".");  // changes the screen once while idle
    }
  });
  EXPECT_EQ(run.status, 0);
  // After a, after the dot, and the end.
  EXPECT_EQ(first_rows(run), (std::vector<std::string>{"a", "a.", "a."}));
}

TEST(HeadlessDumps, TimedWaitsLeaveADumpAsTheyBegin) {
  auto run = run_headless("{Enter}", "", [](Pc& pc, const std::string&) {
    pc.screen().write("pause");
    pc.delay_us(2'000'000);
    pc.screen().locate(1, 1);
    pc.screen().write("sound");
    pc.speaker().play("mfo1a16");
    pc.screen().locate(1, 1);
    pc.screen().write("key  ");
    pc.keyboard().wait_key();
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(first_rows(run), (std::vector<std::string>{"pause", "sound", "key", "key"}));
}

}  // namespace
}  // namespace kelvor::platform
