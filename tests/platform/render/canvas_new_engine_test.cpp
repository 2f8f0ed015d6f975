#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/canvas.h"

namespace ep {
namespace {

// A new engine counts frames from 0 again; its first frame must not add to the list of
// an earlier engine's frame of the same number.
TEST(CanvasDrawList, EachEnginesFramesStartFreshLists) {
  {
    Engine first;
    first.Step();
    canvas::DrawSprite("old", {0, 0, 1, 1});
  }
  Engine second;
  second.Step();
  canvas::DrawSprite("new", {0, 0, 1, 1});
  ASSERT_EQ(canvas::DrawList().size(), 1u);
  EXPECT_EQ(canvas::DrawList()[0].name, "new");
}

}  // namespace
}  // namespace ep
