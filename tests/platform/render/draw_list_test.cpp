/*
 * Checks which renderers reach the frame's draw list and in what order, then the bounds,
 * materials, shaders, text probe and primitive hook around them. The fixture sets up a main camera
 * at the origin; its tests place objects along +z, so that z is the distance, step one frame and
 * read the list back from the render service. The later tests use no fixture, and those that need
 * an engine create their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/core/probes.h"
#include "platform/render/camera.h"
#include "platform/render/primitives.h"
#include "platform/render/render_service.h"
#include "platform/render/text_mesh.h"

namespace {

// A camera at the origin looking along +z, and helpers that place renderers in front.
class DrawListTest : public ::testing::Test {
 protected:
  // The engine member already exists when this runs, so the camera is created within it.
  void SetUp() override {
    ep::GameObject& cam = ep::CreateObject("Main Camera");
    cam.SetTag(ep::Camera::kMainTag);
    cam.AddComponent<ep::Camera>();
  }
  ep::SpriteRenderer& Sprite(const std::string& name, float z, int order) {
    ep::GameObject& o = ep::CreateObject(name);
    o.transform().SetPosition({0, 0, z});
    auto& s = o.AddComponent<ep::SpriteRenderer>("white");
    s.sortingOrder = order;
    return s;
  }
  ep::MeshRenderer& Box(const std::string& name, float z) {
    ep::GameObject& o = ep::CreatePrimitive(ep::PrimitiveType::Cube, name);
    o.transform().SetPosition({0, 0, z});
    return *o.GetComponent<ep::MeshRenderer>();
  }
  // Runs exactly one frame and copies the names out, so the result does not depend on the list
  // once another frame is drawn.
  std::vector<std::string> Drawn() {
    engine.Step();
    std::vector<std::string> names;
    for (const auto& d : ep::RenderService::Get().drawList()) names.push_back(d.objectName);
    return names;
  }
  ep::Engine engine;
};

using Names = std::vector<std::string>;

TEST_F(DrawListTest, SortingOrderWinsOverDistance) {
  Sprite("near high", 2, 5);
  Sprite("far low", 9, -1);
  Sprite("middle zero", 5, 0);
  EXPECT_EQ(Drawn(), (Names{"far low", "middle zero", "near high"}));
}

TEST_F(DrawListTest, TransparentThingsOfOneOrderDrawBackToFront) {
  Sprite("near", 2, 0);
  Sprite("far", 8, 0);
  // A cube counts as opaque until it gets a transparent material; without the next line it would
  // be drawn ahead of everything else here. Sprite, mesh and text then share one sort by distance:
  // 8, 5, 3, 2.
  ep::MeshRenderer& glass = Box("glass", 5);
  glass.SetSharedMaterial(std::make_shared<ep::Material>("Transparent/Diffuse"));
  auto& label = ep::CreateObject("label").AddComponent<ep::TextMesh>("hi");
  label.transform().SetPosition({0, 0, 3});
  EXPECT_EQ(Drawn(), (Names{"far", "glass", "label", "near"}));
}

TEST_F(DrawListTest, OpaqueMeshesComeFirstNearestFirst) {
  Sprite("sprite", 1, -10);
  Box("far box", 9);
  Box("near box", 3);
  const Names drawn = Drawn();
  // Opaque boxes go from near to far, which lets the depth test reject hidden pixels early. The
  // sprite comes last in spite of being nearest and having order -10: sorting order does not lift
  // it over the opaque group.
  EXPECT_EQ(drawn, (Names{"near box", "far box", "sprite"}));
  const auto& list = ep::RenderService::Get().drawList();
  EXPECT_FALSE(list[0].transparent);
  EXPECT_TRUE(list[2].transparent);
  EXPECT_EQ(list[2].sortingOrder, -10);
}

TEST_F(DrawListTest, DisabledHiddenAndCulledRenderersAreLeftOut) {
  Sprite("shown", 4, 0);
  Sprite("disabled", 4, 0).SetEnabled(false);
  Sprite("inactive", 4, 0).gameObject().SetActive(false);
  Sprite("culled", 4, 0).gameObject().SetLayer(5);
  // Clears bit 5 and leaves the other layers visible. Each of the three missing sprites is left
  // out for a different reason.
  ep::FindComponentOfType<ep::Camera>()->cullingMask = ~(1u << 5);
  EXPECT_EQ(Drawn(), (Names{"shown"}));
}

TEST_F(DrawListTest, EachCameraDrawsInDepthOrder) {
  ep::GameObject& second = ep::CreateObject("Overlay Camera");
  auto& overlay = second.AddComponent<ep::Camera>();
  overlay.depth = -1;  // draws first
  Box("box", 4);
  engine.Step();
  const auto& list = ep::RenderService::Get().drawList();
  // The one box is listed once for each camera, which makes two entries.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].camera, 0);
  EXPECT_EQ(list[1].camera, 1);
  EXPECT_EQ(ep::RenderService::Get().stats().cameras, 2);
}

// Has a suite name of its own because GoogleTest does not allow TEST and TEST_F to share one, and
// the fixture would bring a camera along.
TEST(DrawListNoCamera, DrawsNothingButKeepsRenderers) {
  ep::Engine engine;
  ep::GameObject& o = ep::CreatePrimitive(ep::PrimitiveType::Sphere);
  engine.Step();
  EXPECT_TRUE(ep::RenderService::Get().drawList().empty());
  EXPECT_EQ(o.name(), "Sphere");
  // Visible here means enabled and active, not drawn: the list is empty, yet this holds.
  EXPECT_TRUE(o.GetComponent<ep::MeshRenderer>()->isVisible());
}

TEST(Renderers, BoundsAreWorldBoxes) {
  ep::Engine engine;
  ep::GameObject& o = ep::CreatePrimitive(ep::PrimitiveType::Capsule);
  o.transform().SetPosition({1, 2, 3});
  o.transform().SetLocalScale({2, 1, 2});
  const ep::Bounds b = o.GetComponent<ep::MeshRenderer>()->bounds();
  EXPECT_NEAR(b.center.x, 1, 1e-5f);
  // The plain capsule is 1 wide and 2 high, so the scale (2, 1, 2) makes it 2 along each axis.
  EXPECT_NEAR(b.size().x, 2, 1e-4f);
  EXPECT_NEAR(b.size().y, 2, 1e-4f);
  EXPECT_NEAR(b.size().z, 2, 1e-4f);
}

TEST(Renderers, OwnMaterialIsCopiedOnlyWhenShared) {
  ep::Engine engine;
  auto shared = std::make_shared<ep::Material>();
  auto& a = *ep::CreatePrimitive(ep::PrimitiveType::Cube, "a").GetComponent<ep::MeshRenderer>();
  auto& b = *ep::CreatePrimitive(ep::PrimitiveType::Cube, "b").GetComponent<ep::MeshRenderer>();
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);
  // material() replaces the shared material with a copy before returning it, so the red reaches a
  // alone and b still reads white.
  a.material().color = {1, 0, 0, 1};
  EXPECT_EQ(b.sharedMaterial()->color, (ep::Color{1, 1, 1, 1}));
  EXPECT_NE(a.sharedMaterial(), shared);
  ep::Material* own = &a.material();
  EXPECT_EQ(own, &a.material());  // already its own: no second copy
}

// No engine is created, so the lookup has to work without one.
TEST(Renderers, ShadersAreFoundByName) {
  const ep::Shader* s = ep::Shader::Find("Transparent/Diffuse");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->transparent());
  EXPECT_TRUE(s->lit());
  EXPECT_FALSE(ep::Shader::Find("Diffuse")->transparent());
  EXPECT_EQ(ep::Shader::Find("No/Such"), nullptr);
}

TEST(Renderers, TextProbeReadsThreeDText) {
  ep::Engine engine;
  // Called for its effect, as the result is dropped; it has to come before the probes are read.
  ep::RenderService::Get();
  ep::GameObject& o = ep::CreateObject("Counter");
  o.AddComponent<ep::TextMesh>("12");
  std::optional<std::string> seen;
  for (auto& p : engine.probes().text)
    if ((seen = p(o))) break;
  // Stays empty if no probe answered, and an empty optional is unequal to any text.
  EXPECT_EQ(seen, "12");
}

TEST(Primitives, ColliderHookAddsToEveryPrimitiveObject) {
  ep::Engine engine;
  int calls = 0;
  ep::SetPrimitiveColliderHook([&](ep::GameObject& o, ep::PrimitiveType t) {
    ++calls;
    EXPECT_EQ(t, ep::PrimitiveType::Cube);
    EXPECT_EQ(o.name(), "Cube");
  });
  ep::CreatePrimitive(ep::PrimitiveType::Cube);
  // The hook outlives this test unless it is removed, and it holds a reference to the local calls.
  // The cube made afterwards must leave the count at 1.
  ep::SetPrimitiveColliderHook(nullptr);
  ep::CreatePrimitive(ep::PrimitiveType::Cube);
  EXPECT_EQ(calls, 1);
}

}  // namespace
