// A texture's shape, as the software rasterizer tells textures apart: which sides are
// powers of two, wrapping and filtering; not its size.
#include <gtest/gtest.h>

#include "platform/render/mesh_look.h"

namespace {

TEST(MeshLookTest, AShapeTellsPowerOfTwoSidesApartAndNothingElseOfTheSize) {
  struct Case {
    int width, height;
    bool potWidth, potHeight;
  };
  const Case cases[] = {{1, 1, true, true},     {128, 128, true, true}, {128, 96, true, false},
                        {96, 128, false, true}, {6, 3, false, false},   {256, 64, true, true},
                        {0, 4, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const ep::TextureShape shape = ep::ShapeOf(c.width, c.height, false, true);
    EXPECT_EQ(shape.potWidth, c.potWidth);
    EXPECT_EQ(shape.potHeight, c.potHeight);
  }
  EXPECT_EQ(ep::ShapeOf(128, 128, false, true), ep::ShapeOf(4, 4, false, true));
  EXPECT_NE(ep::ShapeOf(64, 64, true, true), ep::ShapeOf(64, 64, false, true));
  EXPECT_NE(ep::ShapeOf(1, 1, true, false), ep::ShapeOf(1, 1, true, true));
  // The device's plain white texture: one nearest level, repeating by GL's default.
  EXPECT_EQ(ep::TextureShape{}, ep::ShapeOf(1, 1, true, false));
}

}  // namespace
