/*
 * Drives buttons and UI hit testing through a running Engine. Each test builds a small widget
 * tree, queues pointer events itself or through Tap, steps the engine, and then checks callbacks,
 * sprite names and the press flags of the input state. Queued events are checked only after a
 * Step, while ui::Click and SetIsEnabled are checked straight after the call. Callbacks record
 * into locals captured by reference, so a count or list of names shows which handlers ran and in
 * what order.
 */
#include "platform/ui/button.h"
#include "platform/core/input_state.h"

#include <gtest/gtest.h>

#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_service.h"
#include "ui_test_rig.h"

namespace ep {
namespace {

using testing::MakeButton;
using testing::MakeRoot;
using testing::MakeSprite;
using testing::Tap;

TEST(Button, AClickRunsTheListAndTheListCanBeEmptiedAndReplaced) {
  Engine engine;
  GameObject& root = MakeRoot();
  Button& ok = MakeButton("okButton", root, {270, 480}, {100, 50});
  std::vector<std::string> ran;
  ok.onClick.Add([&] { ran.push_back("wired in the scene"); });
  Tap(engine, {270, 480});
  EXPECT_EQ(ran, std::vector<std::string>{"wired in the scene"});

  ok.onClick.Clear();
  ok.onClick.Add([&] { ran.push_back("BuyCharacter"); });
  // Set discards BuyCharacter, which was added just before. If it appended instead, the next tap
  // would record both names.
  ok.onClick.Set([&] { ran.push_back("BuyRoom"); });  // a later confirmation replaces it
  // The list still holds the entry from the first tap, which would otherwise spoil the comparison
  // below.
  ran.clear();
  Tap(engine, {270, 480});
  EXPECT_EQ(ran, std::vector<std::string>{"BuyRoom"});
}

TEST(Button, ACallbackBoundToADestroyedComponentDoesNotRun) {
  Engine engine;
  GameObject& root = MakeRoot();
  Button& ok = MakeButton("okButton", root, {270, 480}, {100, 50});
  GameObject& carousel = CreateObject("carousel");
  Component& owner = carousel.AddComponent<Component>();
  int calls = 0;
  // Passing the owner ties the callback to that component, so destroying the carousel is enough
  // and nobody has to remove the entry from the button's list.
  ok.onClick.Add(owner, [&] { ++calls; });
  Destroy(carousel);
  // A frame passes between the destruction and the tap, so this covers clicks in later frames, not
  // one made in the same frame as Destroy.
  engine.Step();
  Tap(engine, {270, 480});
  EXPECT_EQ(calls, 0);
}

TEST(Button, TheClickSourceNamesTheClickedWidgetOnlyDuringTheClick) {
  Engine engine;
  GameObject& root = MakeRoot();
  std::vector<std::string> seen;
  for (int star = 1; star <= 5; ++star) {
    // Centres lie at x = 60, 120, 180, 240 and 300 and each star is 50 wide, so neighbours leave a
    // gap of 10 and a tap at 180 can hit only star 3.
    Button& b = MakeButton(std::to_string(star), root, {60.0f * star, 700}, {50, 50});
    // All five handlers are identical and learn which star was hit only from the click source. It
    // is dereferenced unchecked, which relies on it being set while a handler runs.
    b.onClick.Add([&] { seen.push_back(ui::CurrentClickSource()->name()); });
  }
  Tap(engine, {180, 700});
  Tap(engine, {60, 700});
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "1"}));
  EXPECT_EQ(ui::CurrentClickSource(), nullptr);
}

TEST(Button, ADisabledButtonIgnoresClicksShowsItsDisabledLookAndStillTakesThePress) {
  Engine engine;
  GameObject& root = MakeRoot();
  Button& buy = MakeButton("Purchase", root, {270, 480}, {100, 50});
  buy.normalSprite = "buy-btn";
  buy.disabledSprite = "buy-btn-grey";
  int calls = 0;
  buy.onClick.Add([&] { ++calls; });
  // The sprite names must be set before this call, because the grey look is expected at once,
  // without a Step.
  buy.SetIsEnabled(false);
  EXPECT_EQ(buy.target()->spriteName, "buy-btn-grey");
  EXPECT_EQ(buy.state(), ButtonState::Disabled);

  // Down and up go into separate steps so that the press flag can be read while the pointer is
  // still held.
  engine.input().PushPointerDown({270, 480});
  engine.Step();
  EXPECT_TRUE(engine.input().pressTakenByUi());
  engine.input().PushPointerUp({270, 480});
  engine.Step();
  // The result tells whether the object has a button, not whether a callback ran: it is true here
  // although calls stays 0.
  EXPECT_TRUE(ui::Click(buy.gameObject()));  // it is a button, so the probe answers
  EXPECT_EQ(calls, 0);

  buy.SetIsEnabled(true);
  EXPECT_EQ(buy.target()->spriteName, "buy-btn");
  EXPECT_TRUE(ui::Click(buy.gameObject()));
  EXPECT_EQ(calls, 1);
}

TEST(Button, StatesSwapSpritesAndEmptyNamesLeaveTheSpriteAlone) {
  Engine engine;
  GameObject& root = MakeRoot();
  Button& sound = MakeButton("Sound", root, {270, 480}, {100, 50});
  sound.normalSprite = "volume-btn";
  sound.pressedSprite = "mute-btn";
  // The names are plain field assignments, so a Step comes before the target is expected to show
  // them.
  engine.Step();
  EXPECT_EQ(sound.target()->spriteName, "volume-btn");
  engine.input().PushPointerMove({270, 480});
  engine.input().PushPointerDown({270, 480});
  engine.Step();
  EXPECT_EQ(sound.state(), ButtonState::Pressed);
  EXPECT_EQ(sound.target()->spriteName, "mute-btn");
  engine.input().PushPointerMove({10, 10});  // dragged off: back to the normal look
  engine.Step();
  EXPECT_EQ(sound.target()->spriteName, "volume-btn");
  engine.input().PushPointerUp({10, 10});
  engine.Step();
  EXPECT_EQ(sound.state(), ButtonState::Normal);

  // A star has no sprite names: its click handler sets the sprite and nothing undoes it.
  Button& star = MakeButton("2", root, {100, 100}, {50, 50});
  star.target()->spriteName = "unactive-star-rate";
  star.onClick.Add([&] { star.target()->spriteName = "active-star-rate"; });
  Tap(engine, {100, 100});
  // Moving away gives the button another chance to change its look. If an empty normal name were
  // applied, the star's sprite would be lost here.
  engine.input().PushPointerMove({300, 300});
  engine.Step();
  EXPECT_EQ(star.target()->spriteName, "active-star-rate");
}

TEST(UiHitTest, TheTopmostWidgetThatTakesInputGetsThePress) {
  Engine engine;
  GameObject& root = MakeRoot();
  std::vector<std::string> clicks;
  // Every button gets the same centre and size, so depth alone decides who is hit. The name is
  // copied into the callback because the parameter is a reference that may not outlive the call.
  auto button = [&](const std::string& name, GameObject& parent, int depth) -> Button& {
    Button& b = MakeButton(name, parent, {270, 480}, {200, 200}, depth);
    b.onClick.Add([&clicks, name] { clicks.push_back(name); });
    return b;
  };
  button("low", root, 1);
  button("high", root, 5);
  MakeSprite("label on top", root, {270, 480}, {200, 200}, 9);  // draws on top, takes nothing
  Tap(engine, {270, 480});
  EXPECT_EQ(clicks, std::vector<std::string>{"high"});

  // A panel's depth ranks before the widgets' own depth.
  GameObject& popup = CreateObject("popUpPanel", &root.transform());
  popup.AddComponent<UiPanel>().depth = 10;
  // Its own depth of 0 is below the 5 of "high", yet it wins through its panel's depth of 10.
  button("popupOk", popup, 0);
  clicks.clear();
  Tap(engine, {270, 480});
  EXPECT_EQ(clicks, std::vector<std::string>{"popupOk"});

  // An invisible backdrop that takes input blocks what lies below it.
  popup.SetActive(false);
  GameObject& modal = CreateObject("modal", &root.transform());
  modal.AddComponent<UiPanel>().depth = 20;
  // Centred at (270, 480), the backdrop spans 0 to 540 by 0 to 960 and so covers all the buttons.
  // Setting acceptsInput is what makes it block, unlike the label above.
  MakeSprite("backdrop", modal, {270, 480}, {540, 960}).acceptsInput = true;
  clicks.clear();
  Tap(engine, {270, 480});
  EXPECT_TRUE(clicks.empty());
  modal.SetActive(false);
  Tap(engine, {270, 480});
  EXPECT_EQ(clicks, std::vector<std::string>{"high"});
}

TEST(UiHitTest, APressOnAWidgetIsTakenByTheUiAndAPressElsewhereIsNot) {
  Engine engine;
  GameObject& root = MakeRoot();
  MakeButton("Play", root, {270, 480}, {100, 50});
  engine.input().PushPointerMove({270, 480});
  engine.input().PushPointerDown({270, 480});
  engine.Step();
  EXPECT_TRUE(engine.input().pressTakenByUi());
  EXPECT_TRUE(engine.input().pointerOverUi());
  // The two flags part here: the press keeps its owner from the moment it went down, while
  // pointerOverUi follows the pointer, now 180 below the centre of a button only 50 high.
  engine.input().PushPointerMove({270, 300});  // still the UI's press while it lasts
  engine.Step();
  EXPECT_TRUE(engine.input().pressTakenByUi());
  EXPECT_FALSE(engine.input().pointerOverUi());
  engine.input().PushPointerUp({270, 300});
  engine.Step();
  engine.input().PushPointerDown({100, 100});
  engine.Step();
  EXPECT_FALSE(engine.input().pressTakenByUi());
  EXPECT_FALSE(engine.input().pointerOverUi());
  // WidgetAt answers for any point without a press or a pointer there.
  EXPECT_EQ(engine.Service<UiService>().WidgetAt({270, 480})->gameObject().name(), "Play");
}

TEST(UiHitTest, AReleaseAwayFromThePressedButtonIsNoClick) {
  Engine engine;
  GameObject& root = MakeRoot();
  int a = 0, b = 0;
  MakeButton("a", root, {100, 100}, {80, 80}).onClick.Add([&] { ++a; });
  MakeButton("b", root, {300, 100}, {80, 80}).onClick.Add([&] { ++b; });
  engine.input().PushPointerDown({100, 100});
  engine.Step();
  // Button a spans x 60 to 140 and b spans 260 to 340, so the press lands on one and the release
  // on the other. Neither may count it.
  engine.input().PushPointerMove({300, 100});
  engine.input().PushPointerUp({300, 100});
  engine.Step();
  EXPECT_EQ(a + b, 0);
}

TEST(UiHitTest, HiddenOrDisabledWidgetsTakeNoPress) {
  Engine engine;
  GameObject& root = MakeRoot();
  int calls = 0;
  Button& b = MakeButton("Gym", root, {270, 480}, {100, 100});
  b.onClick.Add([&] { ++calls; });
  b.gameObject().SetActive(false);
  Tap(engine, {270, 480});
  b.gameObject().SetActive(true);
  // The object is active again and the Button component is untouched. Disabling just the sprite
  // widget is enough to stop the click.
  b.gameObject().GetComponent<SpriteWidget>()->SetEnabled(false);
  Tap(engine, {270, 480});
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(engine.input().pressTakenByUi());
}

}  // namespace
}  // namespace ep
