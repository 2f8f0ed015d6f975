/*
 * Checks the parts that make up a scrolling strip of pages: a spring that eases an object to a
 * target, a grid that places children in cells, and a scroll view that clips, drags and springs
 * back. Tests advance the engine frame by frame and compare local positions. Carousel joins the
 * parts: the frame stays put, the strip below it moves, and the grid lays the pages out on the
 * strip. It creates objects as it is constructed, so an Engine is set up before it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/input_state.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/spring_move.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_panel.h"
#include "ui_test_rig.h"

namespace ep {
namespace {

using testing::MakeButton;
using testing::MakeRoot;
using testing::MakeSprite;
using testing::Tap;

TEST(SpringMove, ItClosesInWithoutOvershootArrivesExactlyAndFinishesOnce) {
  Engine engine;
  GameObject& panel = CreateObject("panel");
  panel.transform().SetLocalPosition({0, 10, 0});
  int finished = 0;
  SpringMove& spring = SpringMove::Begin(panel, {-540, 10, 0}, 8);
  spring.onFinished.Add([&] { ++finished; });
  float gap = 540;
  int frames = 0;
  // The frame cap keeps a spring that never settles from hanging the test; the check after the
  // loop then fails instead.
  while (spring.enabled() && frames < 600) {
    engine.Step();
    ++frames;
    const float now = std::fabs(panel.transform().localPosition().x + 540);
    EXPECT_LT(now, gap);
    gap = now;
  }
  EXPECT_FALSE(spring.enabled());
  // The comparison is exact, so the spring has to snap to its target: exponential decay alone only
  // gets ever closer.
  EXPECT_EQ(panel.transform().localPosition(), Vec3(-540, 10, 0));
  EXPECT_EQ(finished, 1);
  // e^(-8 t) of 540 falls under 0.05 after about 1.16 s.
  EXPECT_GT(frames, 60);
  // At 60 steps a second 1.16 s is about 70 frames, so the bounds leave ten frames on either side.
  EXPECT_LT(frames, 80);
  engine.StepFrames(5);
  EXPECT_EQ(finished, 1);
}

TEST(SpringMove, StrongerSpringsArriveSooner) {
  // Each run gets its own Engine, so the two measurements share no objects. If neither spring
  // settled, both would return 1000 and the comparison would fail.
  auto framesFor = [](float strength) {
    Engine engine;
    GameObject& panel = CreateObject("panel");
    SpringMove& spring = SpringMove::Begin(panel, {100, 0, 0}, strength);
    int frames = 0;
    while (spring.enabled() && frames < 1000) {
      engine.Step();
      ++frames;
    }
    return frames;
  };
  EXPECT_LT(framesFor(16), framesFor(8));
}

struct GridCase {
  UiGrid::Arrangement arrangement;
  // Zero means no limit: the line never wraps.
  int maxPerLine;
  Vec2 fourth;  // where the fourth visible cell goes
};

TEST(UiGrid, RepositionLaysTheActiveChildrenOutInCells) {
  // The fourth visible cell has index 3. With cells of 100 by 50, a horizontal grid of two per
  // line puts it in column 1 of row 1, at (100, -50), as rows grow downwards. A vertical grid of
  // three per line fills the first column and starts the next, at (100, 0).
  for (const GridCase& c : std::vector<GridCase>{{UiGrid::Arrangement::Horizontal, 0, {300, 0}},
                                                 {UiGrid::Arrangement::Horizontal, 2, {100, -50}},
                                                 {UiGrid::Arrangement::Vertical, 0, {0, -150}},
                                                 {UiGrid::Arrangement::Vertical, 3, {100, 0}}}) {
    Engine engine;
    GameObject& root = MakeRoot();
    GameObject& gridObject = CreateObject("grid", &root.transform());
    auto& grid = gridObject.AddComponent<UiGrid>();
    grid.arrangement = c.arrangement;
    grid.maxPerLine = c.maxPerLine;
    grid.cellWidth = 100;
    grid.cellHeight = 50;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&CreateObject("cell", &gridObject.transform()));
    // With this one skipped, cells[4] becomes the fourth visible cell.
    cells[1]->SetActive(false);  // takes no cell
    engine.Step();               // lays out on start
    EXPECT_EQ(Vec2(cells[4]->transform().localPosition()), c.fourth)
        << static_cast<int>(c.arrangement) << " / " << c.maxPerLine;
    EXPECT_EQ(Vec2(cells[0]->transform().localPosition()), Vec2(0, 0));
  }
}

TEST(UiGrid, ANewCellWidthTakesEffectOnReposition) {
  Engine engine;
  GameObject& gridObject = CreateObject("grid");
  auto& grid = gridObject.AddComponent<UiGrid>();
  GameObject& a = CreateObject("Cat", &gridObject.transform());
  GameObject& b = CreateObject("Dog", &gridObject.transform());
  a.transform().SetLocalPosition({0, 0, 4});
  engine.Step();
  // The width has not been set yet, so 200 is the grid's default.
  EXPECT_FLOAT_EQ(b.transform().localPosition().x, 200);
  grid.cellWidth = 540;
  // Requests a new layout, which the next Step carries out.
  grid.repositionNow = true;
  engine.Step();
  EXPECT_FLOAT_EQ(b.transform().localPosition().x, 540);
  EXPECT_FLOAT_EQ(a.transform().localPosition().z, 4);  // depth kept
}

// A carousel: a scroll view's panel under a fixed frame, holding a grid of pages.
struct Carousel {
  // Members are initialised in the order of declaration and each object is the parent of a later
  // one, so this order must be kept.
  GameObject& root = MakeRoot();
  GameObject& frame = CreateObject("frame", &root.transform());
  GameObject& strip = CreateObject("scrollView", &frame.transform());
  ScrollView& scroll = strip.AddComponent<ScrollView>();
  GameObject& gridObject = CreateObject("grid", &strip.transform());
  UiGrid& grid = gridObject.AddComponent<UiGrid>();
  std::vector<SpriteWidget*> pages;
  Carousel() {
    // Puts the strip's origin at (270, 480). The clip is centred there and covers x from 0 to 540
    // and y from 280 to 680.
    frame.transform().SetLocalPosition({270, 480, 0});
    scroll.panel().SetClip({540, 400});
    // One cell is as wide as the viewport, so the pages stand at 0, 540, 1080 and 1620 and one
    // fills the view at a time.
    grid.cellWidth = 540;
    for (const char* name : {"Cat", "Dog", "Owl", "Turtle"})
      pages.push_back(&MakeSprite(name, gridObject, {0, 0}, {500, 380}));
  }
};

TEST(ScrollView, TheViewportClipsDrawingAndPresses) {
  Engine engine;
  Carousel c;
  Button& play = MakeButton("Play", c.pages[1]->gameObject(), {0, 0}, {100, 60});
  int plays = 0;
  play.onClick.Add([&] { ++plays; });
  // Until the grid has laid them out, all pages lie on top of each other at 0.
  engine.Step();
  std::vector<std::string> drawn;
  for (const CanvasItem& item : canvas::DrawList()) drawn.push_back(item.name);
  EXPECT_EQ(drawn, std::vector<std::string>{"Cat"});  // the others lie outside the viewport
  Tap(engine, {270 + 540, 480});                      // where the Dog page's Play button would be
  EXPECT_EQ(plays, 0);
  // Shifting the strip by one page width brings Dog from 540 to 0, the centre of the view. The 120
  // frames are well beyond the roughly 70 this spring needs.
  SpringMove::Begin(c.strip, {-540, 0, 0}, 8);
  engine.StepFrames(120);
  Tap(engine, {270, 480});
  EXPECT_EQ(plays, 1);
}

TEST(ScrollView, ADragMovesThePanelAlongItsAxisAndCancelsTheClick) {
  Engine engine;
  Carousel c;
  // Otherwise the release could pull the strip back and change the offset checked below.
  c.scroll.restrictWithinBounds = false;
  int clicks = 0;
  MakeButton("Buy", c.pages[0]->gameObject(), {0, 0}, {100, 60}).onClick.Add([&] { ++clicks; });
  engine.Step();
  engine.input().PushPointerMove({270, 480});
  engine.input().PushPointerDown({270, 480});
  engine.Step();
  for (int x = 250; x >= 150; x -= 20) {
    engine.input().PushPointerMove({static_cast<float>(x), 500});
    engine.Step();
  }
  // The button has moved with the strip and is now centred at (150, 480), so this release still
  // lands on it. It is the drag that cancels the click, not a release elsewhere.
  engine.input().PushPointerUp({150, 500});
  engine.Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(c.strip.transform().localPosition().x, -120);
  EXPECT_FLOAT_EQ(c.strip.transform().localPosition().y, 0);  // horizontal only
}

TEST(ScrollView, AfterADragTheContentSpringsBackInsideTheViewport) {
  Engine engine;
  Carousel c;
  engine.Step();
  engine.input().PushPointerMove({100, 480});
  engine.input().PushPointerDown({100, 480});  // on the page: a widget without a button
  engine.Step();
  EXPECT_TRUE(engine.input().pressTakenByUi());  // inside the viewport
  engine.input().PushPointerMove({300, 480});
  engine.Step();
  EXPECT_FLOAT_EQ(c.strip.transform().localPosition().x, 200);  // past the first page
  // The strip may be pulled past its bounds while held; the way back is checked only after this
  // release.
  engine.input().PushPointerUp({300, 480});
  engine.Step();
  engine.StepFrames(120);
  // Pages run from -250 (the first page's left edge) on: that edge returns to the
  // viewport's left edge at -270.
  EXPECT_NEAR(c.strip.transform().localPosition().x, -20, 0.06);
}

}  // namespace
}  // namespace ep
