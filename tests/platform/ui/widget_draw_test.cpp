/*
 * Builds small widget trees, steps the engine and reads the canvas draw list to check what was
 * drawn, where and in what order. Items are looked up by name, which is the sprite name for a
 * sprite and the text for a label. The list describes one frame, so a changed widget needs another
 * Step before it is looked up again. The wrapping test needs no frame: it asks the label itself
 * for its broken text and its shrunk font size.
 */
#include <gtest/gtest.h>

#include "platform/core/input_state.h"
#include "platform/ui/ui_panel.h"
#include "ui_test_rig.h"

namespace ep {
namespace {

using testing::MakeRoot;
using testing::MakeSprite;

std::vector<std::string> DrawnNames() {
  std::vector<std::string> names;
  for (const CanvasItem& item : canvas::DrawList()) names.push_back(item.name);
  return names;
}

// Gives the first item drawn under that name, or null when there is none, so callers assert on it
// before reading fields.
const CanvasItem* Drawn(const std::string& name) {
  for (const CanvasItem& item : canvas::DrawList())
    if (item.name == name) return &item;
  return nullptr;
}

TEST(UiDraw, WidgetsDrawByPanelDepthThenDepthThenCreation) {
  Engine engine;
  GameObject& root = MakeRoot();
  // Created out of depth order, so creation alone cannot give the expected list. Only the two
  // sprites at depth 2 fall back on it.
  MakeSprite("front", root, {100, 100}, {10, 10}, 3);
  MakeSprite("back", root, {100, 100}, {10, 10}, 1);
  MakeSprite("middle", root, {100, 100}, {10, 10}, 2);
  MakeSprite("middle too", root, {100, 100}, {10, 10}, 2);
  GameObject& popup = CreateObject("popup", &root.transform());
  popup.AddComponent<UiPanel>().depth = 5;
  // Panel depth outranks widget depth: -10 inside panel 5 still draws last, and 50 inside panel -1
  // draws first. Sprites outside both panels come between them.
  MakeSprite("popup backdrop", popup, {100, 100}, {10, 10}, -10);
  GameObject& under = CreateObject("under", &root.transform());
  under.AddComponent<UiPanel>().depth = -1;
  MakeSprite("under everything", under, {100, 100}, {10, 10}, 50);
  engine.Step();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"under everything", "back", "middle",
                                                    "middle too", "front", "popup backdrop"}));
}

TEST(UiDraw, HiddenTransparentAndDisabledWidgetsAreNotDrawn) {
  Engine engine;
  GameObject& root = MakeRoot();
  MakeSprite("shown", root, {100, 100}, {10, 10});
  MakeSprite("inactive", root, {100, 100}, {10, 10}).gameObject().SetActive(false);
  MakeSprite("clear", root, {100, 100}, {10, 10}).SetAlpha(0);
  MakeSprite("off", root, {100, 100}, {10, 10}).SetEnabled(false);
  // Cleared afterwards because MakeSprite replaces an empty sprite argument with the object's
  // name.
  MakeSprite("no sprite", root, {100, 100}, {10, 10}).spriteName.clear();
  // A zero y scale leaves the rectangle without height, which is enough to keep it off the list.
  MakeSprite("flat", root, {100, 100}, {10, 10}).transform().SetLocalScale({1, 0, 1});
  engine.Step();
  EXPECT_EQ(DrawnNames(), std::vector<std::string>{"shown"});
}

TEST(UiDraw, SpritesCarryScreenRectangleTintRotationAndFill) {
  testing::ScreenGuard guard;
  Screen::SetSize(1080, 1920);  // twice the reference canvas
  Engine engine;
  GameObject& root = MakeRoot();
  SpriteWidget& gauge = MakeSprite("run-fill", root, {270, 100}, {200, 40});
  gauge.fillAmount = 0.25f;
  gauge.fillMethod = FillMethod::Horizontal;
  gauge.color = {1, 0.5f, 0, 0.5f};
  SpriteWidget& star = MakeSprite("star", root, {100, 800}, {50, 50});
  star.transform().SetLocalEulerAngles({0, 0, 30});
  engine.Step();
  const CanvasItem* g = Drawn("run-fill");
  ASSERT_TRUE(g);
  EXPECT_FLOAT_EQ(g->fill, 0.25f);
  // On the canvas the gauge spans 270 - 100 = 170 from the left and 100 - 20 = 80 from the bottom;
  // doubled, that is 340 and 160. The quarter fill travels separately and leaves the width at 400.
  EXPECT_FLOAT_EQ(g->rect.x, 340);
  EXPECT_FLOAT_EQ(g->rect.y, 160);
  EXPECT_FLOAT_EQ(g->rect.width, 400);
  EXPECT_FLOAT_EQ(g->rect.height, 80);
  EXPECT_EQ(g->color, (Color{1, 0.5f, 0, 0.5f}));
  const CanvasItem* s = Drawn("star");
  ASSERT_TRUE(s);
  EXPECT_NEAR(s->rotation, 30, 1e-3);
  EXPECT_NEAR(s->rect.width, 100, 1e-3);  // rotation does not stretch it
  // An amount above 1 is accepted by the widget and limited to 1 in the drawn item.
  gauge.fillAmount = 1.7f;
  engine.Step();
  EXPECT_FLOAT_EQ(Drawn("run-fill")->fill, 1);
}

TEST(UiDraw, LabelsDrawTheirTextAlignedInTheirRectangle) {
  Engine engine;
  GameObject& root = MakeRoot();
  GameObject& o = CreateObject("myCoinsLabel", &root.transform());
  o.transform().SetLocalPosition({270, 900, 0});
  auto& label = o.AddComponent<LabelWidget>();
  label.size = {300, 40};
  label.text = "100";
  label.fontSize = 30;
  label.alignment = TextAlign::Left;
  label.color = {1, 1, 0, 1};
  engine.Step();
  const CanvasItem* t = Drawn("100");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->kind, CanvasItem::Kind::Text);
  EXPECT_FLOAT_EQ(t->rect.x, 120);  // the rectangle's left edge
  EXPECT_FLOAT_EQ(t->rect.center().y, 900);
  EXPECT_FLOAT_EQ(t->textSize, 30);
  EXPECT_EQ(t->color, (Color{1, 1, 0, 1}));
  label.alignment = TextAlign::Right;
  engine.Step();
  // The right edge is the centre plus half the width, 270 + 150 = 420.
  EXPECT_FLOAT_EQ(Drawn("100")->rect.x + Drawn("100")->rect.width, 420);
}

TEST(UiDraw, WrappedLabelsBreakBetweenWordsAndShrunkOnesFit) {
  Engine engine;
  GameObject& o = CreateObject("poupLabel");
  auto& label = o.AddComponent<LabelWidget>();
  label.size = {400, 200};
  label.fontSize = 30;
  label.text = "Do you want to buy the room for 300 coins?";
  label.overflow = LabelWidget::Overflow::Wrap;
  const std::string shown = label.DisplayedText();
  EXPECT_NE(shown.find('\n'), std::string::npos);
  std::istringstream lines(shown);
  std::string line, joined;
  while (std::getline(lines, line)) {
    EXPECT_LE(canvas::MeasureText(line, 30).x, 400) << line;
    // Joining the lines with single spaces must give back the text, so a break replaces one space
    // and no word is split or lost.
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, label.text);
  label.overflow = LabelWidget::Overflow::Shrink;
  EXPECT_LT(label.DisplayedFontSize(), 30);
  // Shrinking keeps the text on one line and picks the size at which it just fills the 400 width.
  EXPECT_NEAR(canvas::MeasureText(label.text, label.DisplayedFontSize()).x, 400, 1e-2);
}

TEST(UiDraw, APressedButtonDrawsWithItsPressedTint) {
  Engine engine;
  GameObject& root = MakeRoot();
  Button& b = testing::MakeButton("Dance", root, {270, 480}, {100, 100});
  b.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  // The press is queued before the Step, so the same frame both handles it and draws the tint.
  engine.input().PushPointerDown({270, 480});
  engine.Step();
  EXPECT_EQ(Drawn("Dance")->color, (Color{0.5f, 0.5f, 0.5f, 1}));
  engine.input().PushPointerUp({270, 480});
  engine.Step();
  EXPECT_EQ(Drawn("Dance")->color, (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace ep
