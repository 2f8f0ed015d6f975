// The controller's screens: the button handlers, the high-score screen, the way back to
// the room, and the fades between screens.
#include <string>

#include "common/game_state.h"
#include "common/prefs_keys.h"
#include "common/scene_names.h"
#include "fairy/bird.h"
#include "fairy/game_manager.h"
#include "fairy/main_camera.h"
#include "platform/core/prefs_store.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace echopet {
namespace {

constexpr float kFadeRate = 3;  // each half of a fade takes about a third of a second
const ep::Vec3 kCameraHome{0, 0, -10};

void SetActive(const ep::ObjectRef& ref, bool active) {
  if (auto* o = ref.get()) o->SetActive(active);
}

// Moving the camera also ends a running slide: MoveCamera gives up when it finds the camera away
// from where it last put it.
void CameraHome() {
  if (MainCamera* camera = MainCamera::instance.get()) camera->transform().SetPosition(kCameraHome);
}

}  // namespace

// The camera, the clock and the nests are reset at once, while the fade is only starting. Placing
// the fairy and setting isGameRunning wait for FadeOut, when the play screens are active and the
// cover is opaque. OnReplay comes through here too.
void GameManager::OnPlay() {
  isGamePlay = true;
  isGameOver = false;
  StartFade({mainPanel}, {gamePlayPanel, gamePlayUI}, true);
  CameraHome();
  starTime = ep::Time::time();
  InitConfig();
}

void GameManager::OnInstruction() {
  isInstructionOrHighScore = true;
  StartFade({mainPanel}, {instructionPanel}, false);
}

void GameManager::OnHighScore() {
  isInstructionOrHighScore = true;
  isMainMenu = false;
  const std::string text =
      ep::PrefsStore::HasKey(prefs::kScore)
          ? "High Score:\n" + std::to_string(ep::PrefsStore::GetInt(prefs::kScore))
          : "High Score: " + std::to_string(0);
  if (auto* l = hScoreLable.get()) l->text = text;
  if (auto* l = hScoreLabelBold.get()) l->text = text;
  StartFade({mainPanel}, {highScorePanel}, false);
}

void GameManager::OnBackToMain() {
  isGamePlay = false;
  isGamePaused = false;
  isInstructionOrHighScore = false;
  isMainMenu = true;
  // Both panels are closed, since isInstructionOrHighScore does not tell which of them is open.
  StartFade({highScorePanel, instructionPanel}, {mainPanel}, false);
}

// Switches screens directly, without a fade: FadeIn advances by frame time, which stands still at
// time scale 0.
void GameManager::OnPause() {
  isGamePlay = false;
  isGamePaused = true;
  SetActive(gamePlayPanel, false);
  ep::Time::SetTimeScale(0);
  SetActive(gamePause, true);
}

void GameManager::OnContinue() {
  isGamePlay = true;
  ep::Time::SetTimeScale(1);
  SetActive(gamePause, false);
  SetActive(gamePlayPanel, true);
}

void GameManager::OnMenu() {
  isGamePlay = false;
  isGamePaused = false;
  isGameOver = false;
  isInstructionOrHighScore = false;
  isMainMenu = true;
  // The menu can be reached from a pause, and the fade below needs time to run again before it can
  // finish.
  ep::Time::SetTimeScale(1);
  CameraHome();
  StartFade({gameState, gamePlayPanel, gamePlayUI, gamePause}, {mainPanel}, false);
}

void GameManager::OnReplay() {
  ep::Time::SetTimeScale(1);
  if (Bird* fairy = Bird::instance.get()) fairy->StopCo();
  // Hidden directly, because the fade that OnPlay starts takes away only mainPanel.
  SetActive(gameState, false);
  SetActive(gamePause, false);
  OnPlay();
}

void GameManager::GoBackToGame() {
  const std::string& room = game_state::previousLoadedLevel;
  // Opened straight from the command line, the game has no room to go back to: the main
  // room stands in.
  ep::scenes::Load(room.empty() ? std::string(scene_names::kMainRoom) : room);
}

// ---- fades ----

void GameManager::StartFade(std::vector<ep::ObjectRef> oldScreens,
                            std::vector<ep::ObjectRef> newScreens, bool isOnPlay) {
  // The lists are handed over by value so that the sequence owns them across its waits; references
  // could outlive the caller's temporaries.
  StartSequence("FadeIn", FadeIn(std::move(oldScreens), std::move(newScreens), isOnPlay));
}

void GameManager::SetFadeAlpha(float alpha) {
  if (auto* fade = FadeInFadeOutImage.get()) fade->color.a = alpha;
}

// While a fade runs the fade sprite takes every press, so no second screen change can
// start under it.
void GameManager::SetFadeBlocksInput(bool blocks) {
  if (auto* fade = FadeInFadeOutImage.get()) fade->acceptsInput = blocks;
}

// Raises the cover to full alpha, swaps the screens behind it and hands over to FadeOut, with
// isFadding set throughout. With frames of 0.1 s, t goes 0.3, 0.6, 0.9, 1.2, and the clamp makes
// the last alpha exactly 1.
ep::Sequence GameManager::FadeIn(std::vector<ep::ObjectRef> oldScreens,
                                 std::vector<ep::ObjectRef> newScreens, bool isOnPlay) {
  isFadding = true;
  SetFadeBlocksInput(true);
  for (float t = 0; t < 1;) {
    t += ep::Time::deltaTime() * kFadeRate;
    SetFadeAlpha(ep::Clamp01(t));
    co_await ep::NextFrame{};
  }
  // Hiding comes first, so a screen named in both lists ends up shown.
  for (const ep::ObjectRef& screen : oldScreens) SetActive(screen, false);
  for (const ep::ObjectRef& screen : newScreens) SetActive(screen, true);
  StartSequence("FadeOut", FadeOut(isOnPlay));
  co_await ep::NextFrame{};
}

ep::Sequence GameManager::FadeOut(bool isOnPlay) {
  if (isOnPlay) {
    // Done before the first lowering of the alpha, so the fairy's move stays behind the cover.
    if (Bird* fairy = Bird::instance.get()) fairy->SetDefaultPosition();
    isGameRunning = true;
  }
  for (float t = 0; t < 1;) {
    t += ep::Time::deltaTime() * kFadeRate;
    SetFadeAlpha(1 - ep::Clamp01(t));
    co_await ep::NextFrame{};
  }
  // The cover goes on taking presses for one more frame after it has turned transparent.
  co_await ep::NextFrame{};
  isFadding = false;
  SetFadeBlocksInput(false);
}

}  // namespace echopet
