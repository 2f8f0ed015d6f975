// Which cameras are left out of a frame because their view cannot show: the blank ones
// before a camera that draws over the whole picture, never a cover's camera nor one over
// the canvas, and none when the first camera that draws keeps what lies below it.
#include "platform/render/lead_camera.h"

#include <gtest/gtest.h>

#include <vector>

namespace ep {
namespace {

TEST(LeadCamera, BlankCamerasBeforeOneThatClearsAreLeftOut) {
  // Each camera: draws, clears the colour, over the canvas, hides below.
  constexpr CameraInFrame kBlank{false, true, false, false};
  constexpr CameraInFrame kBlankNoClear{false, false, false, false};
  constexpr CameraInFrame kDraws{true, true, false, false};
  constexpr CameraInFrame kDrawsOver{true, false, false, false};  // keeps what is below
  constexpr CameraInFrame kOverCanvas{true, true, true, false};
  constexpr CameraInFrame kBlankCover{false, true, false, true};
  constexpr CameraInFrame kBlankOverCanvas{false, true, true, false};
  struct Case {
    const char* what;
    std::vector<CameraInFrame> cameras;
    size_t leftOut;
  };
  const Case cases[] = {
      {"no camera", {}, 0},
      {"one camera that draws", {kDraws}, 0},
      {"one blank camera: its background is the picture", {kBlank}, 0},
      {"only blank cameras", {kBlank, kBlank}, 0},
      {"a room's blank camera under a panel's stage", {kBlank, kDraws}, 1},
      {"two blank ones, even one that would not clear", {kBlank, kBlankNoClear, kDraws}, 2},
      {"the stage draws over the room's colour: it shows", {kBlank, kDrawsOver}, 0},
      {"the first one draws: all stay", {kDraws, kDraws}, 0},
      {"a later blank one is no matter", {kBlank, kDraws, kBlank}, 1},
      {"blank before the camera over the canvas: the canvas lies between",
       {kBlank, kOverCanvas},
       0},
      {"a blank camera over the canvas after the stage", {kBlank, kDraws, kBlankOverCanvas}, 1},
      {"a blank cover's camera first", {kBlankCover, kDraws}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CamerasThatCannotShow(c.cameras), c.leftOut) << c.what;
}

}  // namespace
}  // namespace ep
