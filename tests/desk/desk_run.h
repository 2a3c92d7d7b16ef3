/*
 * Runs the desk program from utilities_main on a headless PC with scripted keys; a restart calls
 * the lambda again and so works on a new ZolDesk.
 */
#pragma once
#include "desk/zoldesk.h"
#include "tests/support/headless_run.h"

namespace kelvor::test {

inline HeadlessRun run_zoldesk(const platform::Settings& settings, const std::string& keys,
                               const std::string& tail = "") {
  return run_headless(settings, keys, tail, [](platform::Pc& pc, const std::string& t) {
    desk::ZolDesk desk(pc, t);
    desk.utilities_main();
  });
}

// With default settings: no drives.
inline HeadlessRun run_zoldesk(const std::string& keys, const std::string& tail = "") {
  return run_zoldesk(platform::Settings{}, keys, tail);
}

}  // namespace kelvor::test
