/*
 * A bare engine must get through three frames without crashing.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"

TEST(EngineSmoke, StepsFrames) {
  ep::Engine engine;
  engine.StepFrames(3);
  SUCCEED();
}
