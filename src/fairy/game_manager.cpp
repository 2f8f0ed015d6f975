// The controller's run: set-up, the timer and distance read-outs, nest generation, and the
// end of a run with its score, high score and coins. The screens are in
// game_manager_screens.cpp.
#include "fairy/game_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/prefs_keys.h"
#include "fairy/bird.h"
#include "fairy/nest.h"
#include "fairy/readout_text.h"
#include "fairy/sound_manager.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace echopet {
namespace {

// The camera step in nest.cpp has the same value, so a landing on a camera point aims the view one
// nest spacing higher.
constexpr float kNestSpacing = 5.5f;
constexpr float kStaticNestHalfRange = 4;
constexpr float kMovingNestDisplacement = 4;
constexpr float kLowestTopSpeed = 0.5f, kHighestTopSpeed = 5, kSlowestSpeed = 0.4f;
constexpr float kRunGravityScale = 1.3f;
// Entries of generatedNest from this index on are copies that InitConfig destroys; the ones before
// it belong to the scene. The split holds as long as defaultList has three entries.
constexpr size_t kDefaultNests = 3;
constexpr int kCoinScore = 100;  // every full 100 points win a coin

void SetText(const ep::Ref<ep::LabelWidget>& label, const ep::Ref<ep::LabelWidget>& copy,
             const std::string& text) {
  if (auto* l = label.get()) l->text = text;
  if (auto* l = copy.get()) l->text = text;
}

// a + b within the int range; says so when the sum had to stop at a limit.
int32_t SaturatingAdd(int32_t a, int32_t b, const char* what) {
  // Widened to 64 bits first, because overflow of a signed 32-bit sum is undefined.
  const int64_t sum = int64_t{a} + b;
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  if (sum > kMax || sum < kMin) {
    const int32_t kept = sum > kMax ? static_cast<int32_t>(kMax) : static_cast<int32_t>(kMin);
    ep::Log(std::string(what) + " would pass the limit of the counter; kept at " +
            std::to_string(kept));
    return kept;
  }
  return static_cast<int32_t>(sum);
}

}  // namespace

float GameManager::SceneTime() {
  // The subtraction is done in double and only the difference is narrowed, which keeps small time
  // steps exact enough for the swinging nests.
  return static_cast<float>(ep::Time::timeAsDouble() - sceneStart);
}

void GameManager::OnCreate() {
  instance = *this;
  sceneStart = ep::Time::timeAsDouble();
  InitConfig();
}

void GameManager::OnStart() {
  SetText(instructionLabel, instructionLabelBold,
          "TAP ON THE SCREEN \n TO MAKE THE FAIRY \n JUMP.");
}

void GameManager::OnUpdate() {
  if (isGameRunning) {
    UpdateTimer();
    UpdateDistance();
  }
  // The fade sprite takes presses but not the back key, so the key is ignored here until FadeOut
  // clears isFadding.
  if (ep::input::BackKeyDown() && !isFadding) BackButton();
}

void GameManager::InitConfig() {
  if (auto* fairy = bird.get()) fairy->SetActive(true);
  ReleaseFairyFromGeneratedNests();
  for (size_t i = kDefaultNests; i < generatedNest.size(); ++i)
    if (auto* old = generatedNest[i].get()) ep::Destroy(*old);
  generatedNest.clear();
  for (const ep::ObjectRef& ref : defaultList) {
    generatedNest.push_back(ref);
    // Default nests are reused from run to run; with the flag cleared, their first landing in the
    // new run asks for a nest again.
    if (auto* n = ref.get())
      if (auto* component = n->GetComponent<Nest>()) component->isNestGenerated = false;
  }
  if (Bird* fairy = Bird::instance.get())
    if (auto* body = fairy->body()) body->SetGravityScale(kRunGravityScale);
}

// A fairy seated in a nest that is about to go would go with it: it moves back under the
// play field first.
void GameManager::ReleaseFairyFromGeneratedNests() {
  Bird* fairy = Bird::instance.get();
  ep::GameObject* field = gamePlayPanel.get();
  if (!fairy || !field) return;
  for (size_t i = kDefaultNests; i < generatedNest.size(); ++i)
    if (auto* n = generatedNest[i].get(); n && fairy->transform().IsChildOf(n->transform())) {
      fairy->transform().SetParent(&field->transform(), true);
      return;
    }
}

void GameManager::UpdateTimer() {
  // OnPlay sets starTime before its fade, so the first reading already includes the fade-in. A
  // difference of 12.349 shows as 12.34.
  const float t = readout::CutToHundredths(ep::Time::time() - starTime);
  SetText(timeLable, timeLable2, readout::Text(t));
}

void GameManager::UpdateDistance() {
  const Bird* fairy = Bird::instance.get();
  if (!fairy) return;
  // This is the present distance from the start height, not the best one reached, so it shrinks as
  // the fairy drops back towards the start.
  const float d =
      readout::CutToHundredths(std::fabs(fairy->transform().position().y - fairy->initPos.y));
  SetText(distanceLable, distanceLable2, readout::Text(d));
}

void GameManager::GenerateNewNest() {
  if (generatedNest.empty()) return;
  const ep::GameObject* last = generatedNest.back().get();
  const float lastY = last ? last->transform().position().y : 0;
  // A static nest is refused right after another one. It keeps the Nest settings of the template;
  // only the moving case below overwrites them.
  const bool makeStatic = ep::Random::Range(0, 2) == 0 && !isPrevNestStatic;
  float x = 0;
  if (makeStatic) {
    x = ep::Random::Range(-kStaticNestHalfRange, kStaticNestHalfRange);
    isPrevNestStatic = true;
  }
  ep::GameObject* copy = ep::Instantiate(nest, {x, lastY + kNestSpacing, 0}, ep::Quat(1, 0, 0, 0));
  if (!copy) return;
  Nest* component = copy->GetComponent<Nest>();
  if (!makeStatic) {
    isPrevNestStatic = false;
    if (component) {
      component->isStaticNest = false;
      component->amountOfDisplacement = kMovingNestDisplacement;
      // The upper speed grows with height: 0.5 up to y = 50, 3 at y = 300, and 5 from y = 500 on.
      component->speed = ep::Random::Range(
          kSlowestSpeed, std::clamp(lastY / 100, kLowestTopSpeed, kHighestTopSpeed));
      component->isMovingRight = ep::Random::Range(0, 2) == 0;
    }
  }
  if (auto* field = gamePlayPanel.get()) copy->transform().SetParent(&field->transform(), true);
  generatedNest.emplace_back(*copy);
  // With three default nests the sizes after adding run 4, 5, 6, 7, so every second copy, starting
  // with the second, becomes a camera point.
  if (generatedNest.size() % 2 == 1 && component) component->isCameraPoint = true;
}

// Clearing isGameRunning stops the distance label from changing, and the score is then read from
// its text so that it agrees with the number shown: "25.09" gives 250 points and 2 coins. A
// missing label gives 0.
void GameManager::GameComplete() {
  isGameRunning = false;
  isGamePlay = false;
  isGameOver = true;
  const int score = readout::TenTimes(distanceLable ? distanceLable->text : std::string());
  SetText(scoreLable, scoreLabelBold, "You Score :\n " + std::to_string(score));
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayLevelComplete();
  if (auto* screen = gameState.get()) screen->SetActive(true);
  if (auto* overlay = gamePlayUI.get()) overlay->SetActive(false);
  CheckForScoreUpdate(score);
  const int coins = score / kCoinScore;
  SetText(coinsLabel, coinsLabelBold, "Coins Won : \n" + std::to_string(coins));
  AwardCoins(coins);
  ++count;
}

// One write of the new balance, also when nothing was won.
void GameManager::AwardCoins(int coins) {
  const int32_t balance = ep::PrefsStore::GetInt(prefs::kMyCoins, 0);
  ep::PrefsStore::SetInt(prefs::kMyCoins, SaturatingAdd(balance, coins, "\"MyCoins\""));
  coinsGenerated = SaturatingAdd(coinsGenerated, coins, "The coins won to show");
}

void GameManager::CheckForScoreUpdate(int score) {
  // Without a stored score even a 0 is written, and the high-score screen finds the key from then
  // on.
  if (!ep::PrefsStore::HasKey(prefs::kScore) || ep::PrefsStore::GetInt(prefs::kScore) < score)
    ep::PrefsStore::SetInt(prefs::kScore, score);
}

void GameManager::BackButton() {
  // OnPause sets isGamePaused, so the else keeps one press from pausing and resuming at once.
  // isGamePlay is tested first because OnContinue leaves isGamePaused set.
  if (isGamePlay)
    OnPause();
  else if (isGamePaused)
    OnContinue();
  if (isInstructionOrHighScore) OnBackToMain();
  if (isGameOver) OnMenu();
}

}  // namespace echopet
