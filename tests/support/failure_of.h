// The error number an action fails with, 0 when it does not fail.
#pragma once
#include "platform/failure.h"

namespace kelvor::test {

int failure_of(auto&& action) {
  try {
    action();
  } catch (const platform::Failure& failure) {
    return failure.number();
  }
  return 0;
}

}  // namespace kelvor::test
