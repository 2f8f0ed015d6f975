// The drawing-state log: what counts as a new state, and in which frame it was first met;
// which frames under a screen cover show the colour alone; and which of the device's own
// states the covered frames meet ahead of use.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/draw_state_log.h"
#include "platform/render/mesh_look.h"
#include "platform/render/state_warmup.h"

namespace {

TEST(DrawStateLogTest, EachFieldMakesAStateOfItsOwn) {
  // The fields in order are program, blending, depth writes, stencil, texture and whether the
  // still picture is the target; each case below changes exactly one of them.
  const ep::DrawState base{3, false, true, false, 7, false};
  struct Case {
    const char* what;
    ep::DrawState state;
  };
  const Case cases[] = {
      {"program", {4, false, true, false, 7, false}},
      {"blending", {3, true, true, false, 7, false}},
      {"depth writes", {3, false, false, false, 7, false}},
      {"stencil", {3, false, true, true, 7, false}},
      {"texture", {3, false, true, false, 8, false}},
      {"target", {3, false, true, false, 7, true}},
  };
  for (const Case& c : cases) {
    // A fresh log for each case, so that the size of 2 at the end stands for the base and the one
    // changed state, with nothing carried over from the case before.
    ep::DrawStateLog log;
    ASSERT_TRUE(log.Note(base, 1));
    EXPECT_TRUE(log.Note(c.state, 1)) << c.what;
    // Noting a known state gives false in a later frame too, and adds no second entry.
    EXPECT_FALSE(log.Note(c.state, 2)) << c.what;
    EXPECT_FALSE(log.Note(base, 2)) << c.what;
    EXPECT_EQ(log.firstUses().size(), 2u) << c.what;
  }
}

TEST(DrawStateLogTest, CountsTheStatesNewInEachFrameAndKeepsTheirFirstFrame) {
  ep::DrawStateLog log;
  const ep::DrawState a{1, false, true, false, 0, false}, b{2, true, false, false, 5, false},
      c{2, true, false, false, 5, true};
  // Asking about a frame in which nothing was noted is allowed and gives 0.
  EXPECT_EQ(log.NewIn(1), 0);
  log.Note(a, 1);
  log.Note(b, 1);
  log.Note(a, 1);
  // State a was noted twice in this frame but counts once: a and b make 2.
  EXPECT_EQ(log.NewIn(1), 2);
  log.Note(a, 2);
  log.Note(b, 2);
  EXPECT_EQ(log.NewIn(2), 0) << "met before";
  // c differs from b in its target alone, and that is enough to make it new in frame 3.
  log.Note(c, 3);
  EXPECT_EQ(log.NewIn(3), 1);
  EXPECT_EQ(log.NewIn(1), 2) << "an earlier frame keeps its count";
  EXPECT_EQ(log.firstUses().at(a), 1u);
  EXPECT_EQ(log.firstUses().at(b), 1u);
  EXPECT_EQ(log.firstUses().at(c), 3u);
}

TEST(CoverStepTest, OnlyTheFirstCoveredFrameIsTheColourAlone) {
  struct Case {
    bool covered;
    // How many covered frames were shown before this one: 0 gives the colour alone, 1 and above
    // the scene under the cover. Without a cover the count makes no difference.
    int before;
    ep::CoverStep step;
  };
  const Case cases[] = {
      {false, 0, ep::CoverStep::None},       {false, 5, ep::CoverStep::None},
      {true, 0, ep::CoverStep::ColourOnly},  {true, 1, ep::CoverStep::SceneUnder},
      {true, 30, ep::CoverStep::SceneUnder},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ep::CoverStepFor(c.covered, c.before), c.step) << c.covered << " " << c.before;
}

// The device of the cases below: mesh variants as MeshPrograms builds them (plain 0, lit 1,
// lit with highlights 3, their textured forms 4, 5 and 7, and the forms without point
// lights 9, 11, 13 and 15), the world quad program, and the canvas variants (glyphs 1,
// filled 2, solid 4; glyphs never solid).
ep::DeviceDrawNames SomeDevice() {
  ep::DeviceDrawNames n;
  // The variant numbers add up from 1 for lit, 2 for highlights, 4 for textured and 8 for no point
  // lights, so 13 is 8 + 4 + 1. Each program is named 100 plus its variant, which lets a case
  // below be read back: 111 is variant 11, lit with highlights and without point lights.
  for (int i : {0, 1, 3, 4, 5, 7, 9, 11, 13, 15}) n.mesh[static_cast<size_t>(i)] = 100 + i;
  n.quad = 200;
  // Variants 5 and 7 are left out, as they would be solid glyphs. Names are 300 plus the variant.
  for (int i : {0, 1, 2, 3, 4, 6}) n.canvas[static_cast<size_t>(i)] = 300 + i;
  n.white = 1;
  n.atlas = 2;
  n.fonts = {3, 4};
  // The canvas font is the second of the two world fonts, so texture 4 is expected with both the
  // quad program and the canvas glyphs, while texture 3 goes with the quad program alone.
  n.canvasFont = 4;
  return n;
}

bool Lists(const std::vector<ep::LatentDraw>& draws, const ep::DrawState& s) {
  // Only the state is compared, not the kind of draw; tests that care about the kind check it
  // themselves.
  return std::any_of(draws.begin(), draws.end(),
                     [&s](const ep::LatentDraw& d) { return d.state == s; });
}

TEST(LatentDrawsTest, TheDevicesOwnProgramsWithTheTexturesTheyAreDrawnWith) {
  const std::vector<ep::LatentDraw> draws = ep::LatentDraws(SomeDevice());
  struct Case {
    const char* what;
    ep::DrawState state;
    bool listed;
  };
  // The cases not listed differ from a listed draw in a field or two, such as the target,
  // blending, or a font in place of the atlas, so a list that is too generous fails here by name.
  const Case cases[] = {
      {"plain mesh, opaque", {100, false, true, false, 1, false}, true},
      {"lit mesh, opaque", {101, false, true, false, 1, false}, true},
      {"highlights without point lights, opaque", {111, false, true, false, 1, false}, true},
      {"plain mesh into the still picture: the scene's", {100, false, true, false, 1, true}, false},
      {"plain mesh, blended: the scene's", {100, true, false, false, 1, false}, false},
      {"plain mesh, see-through unblended: the scene's",
       {100, false, false, false, 1, false},
       false},
      {"a texture of its own: the scene's", {104, false, true, false, 1, false}, false},
      {"lit textured: the scene's", {113, false, true, false, 1, false}, false},
      {"stencil: only covering runs of the scene", {100, false, true, true, 1, false}, false},
      {"world sprites and particles", {200, true, false, false, 2, false}, true},
      {"world text, regular", {200, true, false, false, 3, false}, true},
      {"world text, bold", {200, true, false, false, 4, false}, true},
      {"world quads never join the still picture", {200, true, false, false, 2, true}, false},
      {"canvas sprites", {300, true, false, false, 2, false}, true},
      {"canvas filled gauge", {302, true, false, false, 2, false}, true},
      {"canvas solid", {304, true, false, false, 2, false}, true},
      {"canvas solid and filled", {306, true, false, false, 2, false}, true},
      {"canvas text with its font", {301, true, false, false, 4, false}, true},
      {"canvas text with the atlas", {301, true, false, false, 2, false}, false},
      {"canvas sprites with a font", {300, true, false, false, 4, false}, false},
      {"canvas text is never filled", {303, true, false, false, 4, false}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Lists(draws, c.state), c.listed) << c.what;
  // Five plain mesh variants, three quads, five canvas variants.
  EXPECT_EQ(draws.size(), 5u + 3 + 5);
}

TEST(LatentDrawsTest, NothingIsListedForWhatTheDeviceHasNotMade) {
  ep::DeviceDrawNames n = SomeDevice();
  // A draw needs both its program and its texture. The canvas programs still exist here, but
  // without an atlas or a font all five of their draws drop out.
  n.atlas = 0;  // no sprite packed yet
  n.fonts = {0, 0};
  n.canvasFont = 0;
  n.quad = 0;
  const std::vector<ep::LatentDraw> draws = ep::LatentDraws(n);
  EXPECT_EQ(draws.size(), 5u) << "only the plain meshes are left";
  for (const ep::LatentDraw& d : draws) {
    EXPECT_EQ(d.kind, ep::LatentKind::Mesh);
    EXPECT_NE(d.state.program, 0u);
    EXPECT_NE(d.state.texture, 0u);
  }
}

TEST(LatentDrawsTest, TheStillPictureIsLaidOverTheWindowOnceItExists) {
  ep::DeviceDrawNames n = SomeDevice();
  n.picture = 400;
  // The picture goes over the window blended and without depth writes, with the picture program
  // and the still picture as its texture.
  const ep::DrawState over{400, true, false, false, 9, false};
  EXPECT_FALSE(Lists(ep::LatentDraws(n), over)) << "no picture yet";
  n.stillPicture = 9;
  const std::vector<ep::LatentDraw> draws = ep::LatentDraws(n);
  EXPECT_TRUE(Lists(draws, over));
  EXPECT_EQ(draws.size(), 5u + 3 + 5 + 1);
  // Compares two truths for each draw, so the picture's kind must belong to this state and to no
  // other draw in the list.
  for (const ep::LatentDraw& d : draws)
    EXPECT_EQ(d.kind == ep::LatentKind::Picture, d.state == over) << "drawn as a picture";
  // The texture 9 is still set, so this shows that the program is needed as well.
  n.picture = 0;
  EXPECT_FALSE(Lists(ep::LatentDraws(n), over)) << "nor without its program";
}

TEST(PictureStandInTest, AStandInHasThePicturesShapeWhateverItsSize) {
  // Window pictures of both kinds of side, and the smallest ones.
  for (const int side : {1, 2, 3, 4, 5, 64, 540, 600, 960, 1024, 1080, 2048}) {
    SCOPED_TRACE(side);
    const int standIn = ep::PictureStandIn::SideFor(side);
    EXPECT_LE(standIn, 4) << "tiny";
    EXPECT_EQ(ep::ShapeOf(standIn, standIn, false, false), ep::ShapeOf(side, side, false, false));
    EXPECT_EQ(ep::ShapeOf(standIn, 960, false, false), ep::ShapeOf(side, 960, false, false));
  }
}

TEST(WarmTargetTest, ClearsAPartAsARedrawDoesAndThenTheWholeTarget) {
  // The driver clears a whole buffer in memory but a part by drawing: both are met.
  const auto areas = ep::WarmTarget::ClearAreas();
  constexpr int side = ep::WarmTarget::kSide;
  const ep::PixelArea& whole = areas[1];
  EXPECT_EQ(whole.x0, 0);
  EXPECT_EQ(whole.y0, 0);
  EXPECT_EQ(whole.x1, side);
  EXPECT_EQ(whole.y1, side);
  const ep::PixelArea& part = areas[0];
  EXPECT_FALSE(part.empty());
  // Fewer pixels than the whole, together with the bounds below, makes it a true part: not empty,
  // not everything, and nowhere outside the target.
  EXPECT_LT(part.pixels(), whole.pixels());
  EXPECT_GE(part.x0, 0);
  EXPECT_GE(part.y0, 0);
  EXPECT_LE(part.x1, side);
  EXPECT_LE(part.y1, side);
}

TEST(LatentDrawsTest, UnmetLeavesOutWhatAFrameMetAndKeepsTheOrder) {
  const std::vector<ep::LatentDraw> all = ep::LatentDraws(SomeDevice());
  ep::DrawStateLog log;
  // An empty log leaves the list as it was.
  EXPECT_EQ(ep::Unmet(all, log).size(), all.size());
  log.Note(all[0].state, 1);
  log.Note(all[7].state, 2);
  log.Note({999, false, true, false, 1, false}, 2);  // a scene's own state changes nothing
  const std::vector<ep::LatentDraw> unmet = ep::Unmet(all, log);
  // Two of the thirteen were met. State 999 is in the log but not in the list, so it takes nothing
  // away.
  ASSERT_EQ(unmet.size(), all.size() - 2);
  EXPECT_FALSE(Lists(unmet, all[0].state));
  EXPECT_FALSE(Lists(unmet, all[7].state));
  // With the first draw and one from the middle gone, the list must now begin at the second draw
  // and still end with the last.
  EXPECT_TRUE(unmet.front().state == all[1].state);
  EXPECT_TRUE(unmet.back().state == all.back().state);
  // Two of these were noted before; noting them again does no harm, and with every state met
  // nothing remains.
  for (const ep::LatentDraw& d : all) log.Note(d.state, 3);
  EXPECT_TRUE(ep::Unmet(all, log).empty());
}

}  // namespace
