/*
 * Checks screen transitions that run for a while and then remove their own object. In
 * TransitionTest, Holder() creates an object, Make() adds the component while the object is
 * inactive, the test sets its fields, and SetActive(true) runs the startup that reads them.
 * StepUntilGone() then counts frames to the removal. The sliding transition moves the fixture's
 * camera and has to bring it back. EntryTransitionTest instead loads the real scenes and inspects
 * the draw list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects/fade_in_script.h"
#include "effects/large_shape_transition.h"
#include "effects/small_shape_transition.h"
#include "effects/translation_transition_script.h"
#include "platform/core/app_services.h"
#include "platform/core/objects.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/render/renderer.h"
#include "scenes/effects/entry_transitions.h"
#include "support/game_fixture.h"

using echopet::FadeDirection;
using echopet::FadeInScript;
using echopet::LargeShapeTransition;
using echopet::SmallShapeTransition;
using echopet::TranslationTransitionScript;
using Direction = TranslationTransitionScript::TRASLATION_DIRECTION;

// Transitions on their own, over an orthographic main camera away from the origin.
class TransitionTest : public eptest::GameTest {
 protected:
  TransitionTest() {
    ep::GameObject& cam = ep::CreateObject("Main Camera");
    cam.SetTag(ep::Camera::kMainTag);
    camera = &cam.AddComponent<ep::Camera>();
    camera->orthographic = true;
    cam.transform().SetPosition({0, 0, -10});
  }
  // An inactive object to configure; Go() switches it on (creation runs then).
  ep::GameObject& Holder() { return ep::CreateObject("Transition"); }
  // The object is switched off before the component is added, which holds its startup back until
  // the caller activates the object. Fields set after that point would miss the startup that reads
  // them.
  template <typename T>
  T& Make(ep::GameObject& o) {
    o.SetActive(false);
    return o.AddComponent<T>();
  }
  // Returns the frame, counted from 1, in which the object disappeared, or -1 if it is still there
  // after limit frames.
  int StepUntilGone(ep::GameObject& o, int limit = 2000) {
    // The reference yields null once the object is destroyed, which the plain reference o cannot
    // show.
    ep::ObjectRef ref = o;
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (!ref.get()) return i;
    }
    return -1;
  }
  ep::Camera* camera;
};

TEST_F(TransitionTest, ZeroSceneValuesMeanTenSecondsAndFadeIn) {
  ep::GameObject& a = Holder();
  // The fade changes the alpha of the renderer on its own object, so the object gets one before
  // the script is added.
  a.AddComponent<ep::MeshRenderer>(ep::PrimitiveType::Quad);
  auto& fade = Make<FadeInScript>(a);
  ep::GameObject& b = Holder();
  auto& large = Make<LargeShapeTransition>(b);
  ep::GameObject& c = Holder();
  auto& small = Make<SmallShapeTransition>(c);
  for (ep::GameObject* o : {&a, &b, &c}) o->SetActive(true);
  EXPECT_EQ(fade.TimeLimit, 10);
  EXPECT_EQ(fade.FadeType, FadeDirection::FADE_IN);
  EXPECT_EQ(large.TimeLimit, 10);
  EXPECT_EQ(large.FadeType, FadeDirection::FADE_IN);
  // The FADE_IN starting scales differ: 3 for the large shape, 5 for the small squares.
  EXPECT_EQ(large.scale(), 3);
  EXPECT_EQ(small.TimeLimit, 10);
  EXPECT_EQ(small.FadeType, FadeDirection::FADE_IN);
  EXPECT_EQ(small.scale(), 5);
  // Ten seconds of 1/60 s frames: gone on the 600th.
  EXPECT_EQ(StepUntilGone(b), 600);
}

TEST_F(TransitionTest, ZeroSpeedMeansTenAndNoDirectionMeansFromTheLeft) {
  ep::GameObject& o = Holder();
  auto& slide = Make<TranslationTransitionScript>(o);
  slide.Speed = 0;
  o.SetActive(true);
  EXPECT_EQ(slide.Speed, 10);
  EXPECT_EQ(slide.TranslationDirection, Direction::LEFT);
  EXPECT_TRUE(log.Contains("Speed=10"));
  EXPECT_LT(camera->transform().position().x, 0) << "the camera starts one screen to the left";
}

TEST_F(TransitionTest, FadeInShapeShrinksToZeroAndHoldsThereUntilItsTimeRunsOut) {
  ep::GameObject& o = Holder();
  ep::GameObject& shape = ep::CreateObject("Shape");
  auto& iris = Make<LargeShapeTransition>(o);
  iris.TimeLimit = 2;
  iris.Shape = shape;
  o.SetActive(true);
  float last = iris.scale();
  int zeroFrames = 0;
  ep::ObjectRef ref = o;
  while (ref.get()) {
    Step();
    // The step may have destroyed the object and iris with it, so this test comes before anything
    // reads iris again.
    if (!ref.get()) break;
    EXPECT_LE(iris.scale(), last);
    EXPECT_GE(iris.scale(), 0) << "never inside out";
    zeroFrames += iris.scale() == 0;
    // The large shape is scaled in x and z with y kept at 1, whereas the small squares are scaled
    // in x and y.
    EXPECT_EQ(shape.transform().localScale(), ep::Vec3(iris.scale(), 1, iris.scale()));
    last = iris.scale();
  }
  // The scale reaches 0 well before the two seconds are over, and the object stays until they are;
  // an end tied to the scale would leave hardly any zero frames.
  EXPECT_GT(zeroFrames, 10) << "held at 0 for the rest of the time";
  EXPECT_EQ(last, 0);
}

TEST_F(TransitionTest, FadeOutShapesStartAtZeroAndGrowWithoutLimit) {
  ep::GameObject& a = Holder();
  auto& large = Make<LargeShapeTransition>(a);
  large.TimeLimit = 1;
  large.FadeType = FadeDirection::FADE_OUT;
  ep::GameObject& b = Holder();
  auto& small = Make<SmallShapeTransition>(b);
  small.TimeLimit = 1;
  small.FadeType = FadeDirection::FADE_OUT;
  a.SetActive(true);
  b.SetActive(true);
  EXPECT_EQ(large.scale(), 0);
  EXPECT_EQ(small.scale(), 0);
  // Stopping one frame short of the limit of one second keeps both components alive for the reads
  // below.
  Step(59);  // the 60th frame ends them
  EXPECT_GT(large.scale(), 3) << "past the FADE_IN start: no limit";
  EXPECT_FLOAT_EQ(small.scale(), large.scale()) << "the same law at the same rate";
  ASSERT_FALSE(small.squares().empty());
  EXPECT_EQ(small.squares().front()->transform().localScale(),
            ep::Vec3(small.scale(), small.scale(), 1));
}

TEST_F(TransitionTest, TheFrameThatEndsTheTimeRemovesTheObjectWithoutALastChange) {
  ep::GameObject& o = Holder();
  auto& quad = o.AddComponent<ep::MeshRenderer>(ep::PrimitiveType::Quad);
  auto& fade = Make<FadeInScript>(o);
  fade.TimeLimit = 0.5f;
  o.SetActive(true);
  // Reads the overlay's alpha after every frame's updates, before the end-of-frame removal.
  struct Watch : ep::Component {
    // This turns false once the renderer is destroyed, so nothing is recorded after the removal.
    ep::Ref<ep::MeshRenderer> quad;
    std::vector<float> seen;
    void OnLateUpdate() override {
      if (quad) seen.push_back(quad->material().color.a);
    }
  };
  auto& watch = ep::CreateObject("probe").AddComponent<Watch>();
  watch.quad = quad;
  const int frames = StepUntilGone(o);
  // Half a second is 30 frames. Entry i holds the alpha after frame i + 1, so entry 28 belongs to
  // the last frame that fades and entry 29 to the one that only removes.
  EXPECT_EQ(frames, 30);
  ASSERT_EQ(watch.seen.size(), 30u);
  EXPECT_LT(watch.seen[28], watch.seen[27]) << "it fades until the end";
  EXPECT_EQ(watch.seen[29], watch.seen[28]) << "the last frame only removes it";
}

TEST_F(TransitionTest, FadeOutOverlayStartsTransparent) {
  ep::GameObject& o = Holder();
  o.AddComponent<ep::MeshRenderer>(ep::PrimitiveType::Quad);
  auto& fade = Make<FadeInScript>(o);
  fade.FadeType = FadeDirection::FADE_OUT;
  o.SetActive(true);
  EXPECT_EQ(fade.alpha(), 0);
  Step(30);
  EXPECT_GT(fade.alpha(), 0);
}

TEST_F(TransitionTest, TheCameraEndsExactlyWhereItStartedFromEveryDirection) {
  // A start away from zero on both axes tells a true return from a reset to the origin.
  camera->transform().SetPosition({1.3f, -0.7f, -10});
  const ep::Vec3 start = camera->transform().position();
  for (Direction d : {Direction::LEFT, Direction::RIGHT, Direction::UP, Direction::DOWN}) {
    SCOPED_TRACE(static_cast<int>(d));
    ep::GameObject& o = Holder();
    auto& slide = Make<TranslationTransitionScript>(o);
    slide.Speed = 7.3f;  // steps that do not land on the start
    slide.TranslationDirection = d;
    slide.MaskTexture = "white";
    o.SetActive(true);
    EXPECT_NE(camera->transform().position(), start);
    ASSERT_NE(slide.maskObject(), nullptr);
    // The camera looks along +z, so the mask stands one unit in front of it, at -9 here.
    EXPECT_EQ(slide.maskObject()->transform().position().z, start.z + 1);
    EXPECT_GT(StepUntilGone(o), 10);
    // Compared without tolerance: since the steps do not land on the start, the camera has to be
    // set there at the end. Any remainder would also shift the start of the next direction.
    EXPECT_EQ(camera->transform().position(), start);
  }
}

TEST_F(TransitionTest, WithoutAMaskPictureTheCameraStillTravelsOverAnEmptyMask) {
  ep::GameObject& o = Holder();
  auto& slide = Make<TranslationTransitionScript>(o);
  slide.Speed = 20;
  o.SetActive(true);
  ASSERT_NE(slide.maskObject(), nullptr);
  EXPECT_EQ(slide.maskObject()->name(), "Mask");
  EXPECT_TRUE(slide.maskObject()->GetComponent<ep::SpriteRenderer>()->sprite.empty());
  EXPECT_GT(StepUntilGone(o), 1);
  EXPECT_EQ(camera->transform().position(), ep::Vec3(0, 0, -10));
}

TEST_F(TransitionTest, SquaresCoverTheScreenFromItsBottomLeftCorner) {
  ep::GameObject& o = Holder();
  auto& squares = Make<SmallShapeTransition>(o);
  o.SetActive(true);
  ASSERT_EQ(squares.squares().size(), 144u);
  // This is the top right corner in world space. The camera is centred on x = y = 0, so negating
  // it gives the bottom left one.
  const ep::Vec3 corner = camera->ScreenToWorldPoint(
      {static_cast<float>(ep::Screen::width()), static_cast<float>(ep::Screen::height()), 0});
  const ep::Vec3 first = squares.squares().front()->transform().position();
  EXPECT_FLOAT_EQ(first.x, -corner.x);
  EXPECT_FLOAT_EQ(first.y, -corner.y);
  EXPECT_EQ(first.z, 0);
  const ep::Vec3 last = squares.squares().back()->transform().position();
  // Twelve squares a side, 2 units apart, put the last centre 11 * 2 = 22 from the first on both
  // axes.
  EXPECT_FLOAT_EQ(last.x, -corner.x + 22);
  EXPECT_FLOAT_EQ(last.y, -corner.y + 22);
}

// The game's entry transitions: drawn by their own camera over the UI, by no other.
class EntryTransitionTest : public eptest::GameTest {};

TEST_F(EntryTransitionTest, EveryEntryPlaysOverEverythingAndRemovesItself) {
  struct Case {
    const char* scene;
    bool hasTransition;
  };
  // The order matters: the final MainScene expects no transition because the first entry has
  // already shown the menu in the same run.
  const Case cases[] = {{"MainScene", true}, {"MainRoom", true},  {"BathRoom", true},
                        {"BedRoom", true},   {"FairyGame", true}, {"VirtualReality", true},
                        {"MainScene", false}};  // the menu's first appearance only
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Load(c.scene);
    Step(2);
    ep::GameObject* t = Find("Transition");
    ASSERT_EQ(t != nullptr, c.hasTransition);
    if (!t) continue;
    const auto& list = ep::RenderService::Get().drawList();
    bool ownCamera = false;
    for (const ep::DrawRecord& d : list) {
      // A record without a renderer has no object whose layer could be checked.
      if (!d.renderer) continue;
      const bool transitional =
          d.renderer->gameObject().layer() == echopet::entry_transitions::kTransitionLayer;
      // The overlay camera is the last one drawn, hence the highest index. Comparing the two flags
      // for equality checks both directions: no other camera draws the transition, and this one
      // draws nothing else.
      const bool byOverlay = d.camera == ep::RenderService::Get().stats().cameras - 1;
      EXPECT_EQ(transitional, byOverlay) << d.objectName;
      ownCamera |= transitional;
    }
    // Without this, a transition that drew nothing at all would pass the loop above.
    EXPECT_TRUE(ownCamera) << "something of the transition is drawn";
    Step(120);
    EXPECT_FALSE(Find("Transition")) << "gone after two seconds";
  }
}
