// libFuzzer target: any bytes as keys for ZOLPAD (two bytes a key). The
// editor must neither crash nor hang, its document stays within 1500 lines
// and its text store's free bytes stay 65,535 less what its texts cost.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/editor/random_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kelvor::test::run_editor_on_keys(kelvor::test::keys_of({data, size}), [](const std::string& broken) {
    std::fprintf(stderr, "editor state broken: %s\n", broken.c_str());
    std::abort();
  });
  return 0;
}
