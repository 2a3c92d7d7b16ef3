/*
 * Drives the editor with keys made from seeded random bytes and fails on each broken state
 * reported to the callback.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/editor/random_keys.h"

namespace kelvor::test {
namespace {

TEST(ZolpadRandomKeys, ThousandsOfKeysKeepTheDocumentAndTheStoreWhole) {
  for (unsigned seed : {1u, 2u, 3u}) {
    // The same seed gives the same bytes on every run, so a reported seed can be replayed.
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(2 * 20000);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    int broken_states = 0;
    run_editor_on_keys(keys_of(bytes), [&](const std::string& broken) {
      // Not fatal: the callback returns and the count goes on.
      ADD_FAILURE() << "seed " << seed << ": " << broken;
      ++broken_states;
    });
    EXPECT_EQ(broken_states, 0);
  }
}

}  // namespace
}  // namespace kelvor::test
