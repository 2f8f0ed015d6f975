/*
 * Builds the game's interface under one root: menu, instructions, high score, run overlay, pause,
 * end of run and a fade layer. Each is made once, kept in a GameManager field so that the
 * controller can reach it, and left hidden, except for the menu and the transparent fade. Buttons
 * call GameManager methods, while the tap area calls the fairy directly. The framed screens and
 * the menu are laid out from the screen's centre, the run overlay and the fade from the lower left
 * corner of a 540 x 960 area.
 */
#include "scenes/fairy/fairy_screens.h"

#include <string>

#include "fairy/bird.h"
#include "fairy/game_manager.h"
#include "fairy/tap_control.h"
#include "platform/core/objects.h"
#include "platform/ui/ui_panel.h"
#include "scenes/fairy/fairy_art.h"
#include "scenes/ui_kit.h"

namespace echopet::fairy_scene {
namespace {

using ep::Color;
using ep::Vec2;

constexpr Color kTitle{1.0f, 0.62f, 0.86f, 1};
constexpr Color kInk{0.36f, 0.2f, 0.5f, 1};
constexpr Color kCream{1.0f, 0.98f, 0.92f, 1};
constexpr Color kShade{0.18f, 0.08f, 0.3f, 0.55f};
constexpr Vec2 kShadowOffset{2.5f, -2.5f};
// Higher depths lie over lower ones: pause and end of run cover the run's read-outs, and the fade
// covers everything.
constexpr int kScreenDepth = 10, kOverlayDepth = 5, kModalDepth = 20, kFadeDepth = 100;

using LabelRef = ep::Ref<ep::LabelWidget>;

// A read-out and its second copy: the copy sits just behind as the text's shadow.
void LabelPair(ep::Transform& parent, const std::string& name, const std::string& copyName, Vec2 at,
               Vec2 size, float fontSize, Color colour, LabelRef& label, LabelRef& copy) {
  // Both labels start empty and hold their own text, so whoever fills a read-out has to write the
  // same string to both. The copy's depth of 1 keeps it under the label's 2.
  copy = ui_kit::Label(parent, copyName, "", at + kShadowOffset, size, fontSize, 1, kShade);
  label = ui_kit::Label(parent, name, "", at, size, fontSize, 2, colour);
}

void Caption(ep::Transform& parent, const std::string& name, const std::string& text, Vec2 at,
             float fontSize = 24, Color colour = kInk) {
  ui_kit::Label(parent, name, text, at, {170, 40}, fontSize, 2, colour);
}

void Title(ep::Transform& parent, const std::string& text, Vec2 at, float fontSize) {
  // The text is fixed, so unlike LabelPair this keeps no references to the two labels.
  ui_kit::Label(parent, "titleShadow", text, at + Vec2(3, -3), {520, 100}, fontSize, 1, kShade);
  ui_kit::Label(parent, "title", text, at, {520, 100}, fontSize, 2, kTitle);
}

template <typename F>
ep::Button& ButtonTo(ep::Transform& parent, const std::string& name, const std::string& sprite,
                     Vec2 at, float size, GameManager& manager, F handler) {
  ep::Button& b = ui_kit::MakeButton(parent, name, sprite, at, {size, size}, 3);
  b.onClick.Add(manager, [&manager, handler] { (manager.*handler)(); });
  return b;
}

// A button with its caption below it.
template <typename F>
void CaptionedButton(ep::Transform& parent, const std::string& name, const std::string& sprite,
                     Vec2 at, const std::string& caption, Color colour, GameManager& manager,
                     F handler) {
  ButtonTo(parent, name, sprite, at, 110, manager, handler);
  // A 110 unit button reaches 55 below its centre; the 40 high caption centred at 78 starts at 58,
  // which leaves 3 between them.
  Caption(parent, name + "Caption", caption, at - Vec2(0, 78), 22, colour);
}

ep::GameObject& Screen(ep::Transform& root, const std::string& name, int depth, float shade) {
  ep::GameObject& s = ui_kit::ModalPanel(root, name, depth, {0.1f, 0.06f, 0.3f, shade});
  // Screens start hidden, so one that should show on opening has to be activated explicitly.
  s.SetActive(false);
  return s;
}

// A hidden screen with its frame, wired into the controller's field for it.
ep::Transform& FramedScreen(ep::Transform& root, const std::string& name, int depth, float shade,
                            ep::ObjectRef& field, Vec2 frameAt, Vec2 frameSize) {
  ep::GameObject& panel = Screen(root, name, depth, shade);
  // Written through the reference, so a caller fills its own GameManager field just by passing it
  // in.
  field = panel;
  ui_kit::Sprite(panel.transform(), name + "Frame", "panel-bg", frameAt, frameSize, 0);
  return panel.transform();
}

void Menu(ep::Transform& root, GameManager& m) {
  ep::GameObject& panel = Screen(root, "mainPanel", kScreenDepth, 0.12f);
  m.mainPanel = panel;
  ep::Transform& t = panel.transform();
  Title(t, "Fairy Jump", {0, 330}, 72);
  ui_kit::Label(t, "tagline", "Hop from nest to nest, win coins!", {0, 268}, {520, 40}, 26, 2,
                kCream);
  ui_kit::Sprite(t, "fairyPortrait", art::kFairyPortrait, {0, 90}, {320, 250}, 1);
  ButtonTo(t, "OnPlay", "play-btn", {0, -120}, 170, m, &GameManager::OnPlay);
  // Three buttons 170 apart match the 170 wide captions, so neighbouring captions meet without
  // overlapping.
  const float rowY = -300;
  CaptionedButton(t, "OnInstruction", "help-btn", {-170, rowY}, "How to play", kCream, m,
                  &GameManager::OnInstruction);
  CaptionedButton(t, "OnHighScore", "highscore-btn", {0, rowY}, "High score", kCream, m,
                  &GameManager::OnHighScore);
  CaptionedButton(t, "GoBackToGame", "home-btn", {170, rowY}, "Back to room", kCream, m,
                  &GameManager::GoBackToGame);
  panel.SetActive(true);  // the screen the game opens on
}

void Instructions(ep::Transform& root, GameManager& m) {
  ep::Transform& t = FramedScreen(root, "instructionPanel", kScreenDepth, 0.35f, m.instructionPanel,
                                  {0, 20}, {460, 560});
  Title(t, "How to play", {0, 230}, 54);
  ui_kit::Sprite(t, "instructionFairy", art::kFairyPortrait, {0, 120}, {150, 118}, 1);
  // This pair stays empty until the controller fills it; only the hint below has its text here.
  LabelPair(t, "instructionLabel", "instructionLabelBold", {0, -30}, {420, 180}, 34, kInk,
            m.instructionLabel, m.instructionLabelBold);
  ui_kit::Label(t, "instructionHint", "Land in the nest above. Miss it and she falls!", {0, -135},
                {400, 60}, 24, 2, kInk);
  ButtonTo(t, "OnBackToMain", "back-btn", {0, -210}, 100, m, &GameManager::OnBackToMain);
}

void HighScore(ep::Transform& root, GameManager& m) {
  ep::Transform& t = FramedScreen(root, "highScorePanel", kScreenDepth, 0.35f, m.highScorePanel,
                                  {0, 20}, {440, 500});
  // The menu's high score button picture serves here as a plain sprite, with no handler.
  ui_kit::Sprite(t, "trophy", "highscore-btn", {0, 170}, {140, 140}, 1);
  LabelPair(t, "hScoreLable", "hScoreLabelBold", {0, 10}, {400, 150}, 52, kInk, m.hScoreLable,
            m.hScoreLabelBold);
  ButtonTo(t, "OnBackToMain", "back-btn", {0, -170}, 100, m, &GameManager::OnBackToMain);
}

void Readout(ep::Transform& t, const std::string& prefix, const char* icon, Vec2 at,
             LabelRef& label, LabelRef& copy, const std::string& copyName) {
  ui_kit::Sprite(t, prefix + "Badge", art::kReadoutBadge, at, {190, 62}, 0);
  // Measured from the badge's centre, the icon covers -84 to -40 and the text's box -47 to 83,
  // both within the badge's -95 to 95.
  ui_kit::Sprite(t, prefix + "Icon", icon, at + Vec2(-62, 0), {44, 44}, 1);
  LabelPair(t, prefix + "Lable", copyName, at + Vec2(18, 0), {130, 50}, 32, kInk, label, copy);
}

void RunOverlay(ep::Transform& root, GameManager& m, Bird& fairy) {
  ep::GameObject& overlay = ui_kit::Group(root, "gamePlayUI");
  overlay.AddComponent<ep::UiPanel>().depth = kOverlayDepth;
  m.gamePlayUI = overlay;
  ep::Transform& t = overlay.transform();
  // The whole screen is the tap that makes the fairy jump.
  ep::GameObject& tap = ui_kit::Group(t, "OnTap", {270, 480});
  // The group stands at (270, 480), the middle of the 540 x 960 area, so the widget covers all of
  // it.
  tap.AddComponent<ep::Widget>().size = {540, 960};
  tap.AddComponent<TapControl>().onTap.Add(fairy, [&fairy] { fairy.OnTap(); });
  // Centres 112 and 428 with badges 190 wide leave 17 at either side of the 540 width, and a gap
  // from 207 to 333 for the 80 wide pause button.
  Readout(t, "time", art::kClock, {112, 910}, m.timeLable, m.timeLable2, "timeLable2");
  Readout(t, "distance", art::kHeight, {428, 910}, m.distanceLable, m.distanceLable2,
          "distanceLable2");
  ButtonTo(t, "OnPause", "pause-btn", {270, 906}, 80, m, &GameManager::OnPause);
  overlay.SetActive(false);
}

void Pause(ep::Transform& root, GameManager& m) {
  ep::Transform& t =
      FramedScreen(root, "gamePause", kModalDepth, 0.55f, m.gamePause, {0, 0}, {440, 400});
  Title(t, "Paused", {0, 120}, 60);
  // The captions, centred at y -88, lie inside the frame, which reaches down to -200, so they take
  // the dark ink colour.
  CaptionedButton(t, "OnContinue", "play-btn", {-135, -10}, "Continue", kInk, m,
                  &GameManager::OnContinue);
  CaptionedButton(t, "OnReplay", "replay-btn", {0, -10}, "Replay", kInk, m, &GameManager::OnReplay);
  CaptionedButton(t, "OnMenu", "menu-btn", {135, -10}, "Menu", kInk, m, &GameManager::OnMenu);
}

void EndOfRun(ep::Transform& root, GameManager& m) {
  ep::Transform& t =
      FramedScreen(root, "gameState", kModalDepth, 0.45f, m.gameState, {0, 10}, {450, 560});
  Title(t, "Game Over", {0, 220}, 62);
  LabelPair(t, "scoreLable", "scoreLabelBold", {0, 95}, {400, 130}, 44, kInk, m.scoreLable,
            m.scoreLabelBold);
  ui_kit::Sprite(t, "coinIcon", "coin", {-150, -40}, {70, 70}, 1);
  LabelPair(t, "coinsLabel", "coinsLabelBold", {20, -40}, {330, 120}, 40, kInk, m.coinsLabel,
            m.coinsLabelBold);
  // Replay and Menu call the same GameManager methods as on the pause screen, so those methods
  // have to cope with being called from either.
  CaptionedButton(t, "OnReplay", "replay-btn", {-85, -190}, "Replay", kCream, m,
                  &GameManager::OnReplay);
  CaptionedButton(t, "OnMenu", "menu-btn", {85, -190}, "Menu", kCream, m, &GameManager::OnMenu);
}

void Fade(ep::Transform& root, GameManager& m) {
  ep::GameObject& layer = ui_kit::Group(root, "fadePanel");
  layer.AddComponent<ep::UiPanel>().depth = kFadeDepth;
  // The tint's alpha of 0 keeps the layer invisible although it stays active. Raising it covers
  // the whole screen, since 1600 x 1600 around the middle reaches well past 540 x 960.
  m.FadeInFadeOutImage = ui_kit::Sprite(layer.transform(), "FadeInFadeOutImage", "white",
                                        {270, 480}, {1600, 1600}, 0, {0.09f, 0.07f, 0.24f, 0});
}

}  // namespace

// The handlers set up below keep plain references to manager and fairy, so both have to exist
// first and stay alive for as long as a click or tap can arrive.
void BuildScreens(GameManager& manager, Bird& fairy) {
  ep::GameObject& root = ui_kit::Root("UI Root");
  ep::Transform& t = root.transform();
  Menu(t, manager);
  Instructions(t, manager);
  HighScore(t, manager);
  RunOverlay(t, manager, fairy);
  Pause(t, manager);
  EndOfRun(t, manager);
  Fade(t, manager);
}

}  // namespace echopet::fairy_scene
