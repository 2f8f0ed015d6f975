// The fairy game's controller on one object of the "FairyGame" scene: its screens (menu,
// instructions, high score, run, pause, end of run) and the fades between them, the back
// key, the run timer and the distance readout, the rule that adds and spaces new nests,
// and the end of a run: score, high score and the coins won for the wallet.
#pragma once

#include <string>
#include <vector>

#include "common/game_state.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/per_run.h"
#include "platform/render/renderer.h"
#include "platform/ui/label_widget.h"
#include "platform/ui/sprite_widget.h"

namespace echopet {

class GameManager : public ep::Component {
  int count = 0;  // runs completed since the scene was loaded

 public:
  // Coins won in fairy-game runs since a room last showed them (display state only;
  // "MyCoins" already holds them).
  static inline ep::PerRun<int>& coinsGenerated = game_state::coinsGenerated;
  static inline ep::PerRun<ep::Ref<GameManager>> instance;
  // Scaled seconds since the fairy game's scene came up (its controller was created).
  static float SceneTime();

  ep::ObjectRef bird;
  ep::ObjectRef mainPanel;
  ep::ObjectRef gamePlayPanel;
  ep::ObjectRef gamePlayUI;
  ep::ObjectRef gamePause;
  ep::ObjectRef gameState;
  ep::ObjectRef instructionPanel;
  ep::ObjectRef highScorePanel;
  ep::Ref<ep::LabelWidget> timeLable, timeLable2;
  ep::Ref<ep::LabelWidget> distanceLable, distanceLable2;
  ep::Ref<ep::LabelWidget> scoreLable, coinsLabel, scoreLabelBold, coinsLabelBold;
  ep::Ref<ep::LabelWidget> hScoreLable, hScoreLabelBold;
  ep::Ref<ep::LabelWidget> instructionLabel, instructionLabelBold;
  // Covers the view; only its alpha is animated.
  ep::Ref<ep::SpriteWidget> FadeInFadeOutImage;
  std::vector<ep::ObjectRef> defaultList;
  std::vector<ep::ObjectRef> generatedNest;
  std::string nest;  // the object template copied for every new nest
  bool isPrevNestStatic = false;
  bool isGameRunning = false;
  float starTime = 0;

 private:
  bool isInstructionOrHighScore = false;
  bool isMainMenu = false;
  bool isGamePlay = false;
  bool isGamePaused = false;
  bool isFadding = false;
  bool isGameOver = false;

 public:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  void InitConfig();
  void UpdateTimer();
  void UpdateDistance();
  void GenerateNewNest();
  void GameComplete();
  void CheckForScoreUpdate(int score);

  // Buttons.
  void OnPlay();
  void OnInstruction();
  void OnPause();
  void OnMenu();
  void OnContinue();
  void OnReplay();
  void OnHighScore();
  void OnBackToMain();
  void GoBackToGame();

  // Read-outs of the screen flags, for tests.
  bool gamePlayShown() const { return isGamePlay; }
  bool gamePaused() const { return isGamePaused; }
  bool gameOverShown() const { return isGameOver; }
  bool instructionOrHighScoreShown() const { return isInstructionOrHighScore; }
  bool fading() const { return isFadding; }
  int runsCompleted() const { return count; }

 private:
  void BackButton();
  void AwardCoins(int coins);
  void ReleaseFairyFromGeneratedNests();
  void StartFade(std::vector<ep::ObjectRef> oldScreens, std::vector<ep::ObjectRef> newScreens,
                 bool isOnPlay);
  ep::Sequence FadeIn(std::vector<ep::ObjectRef> oldScreens, std::vector<ep::ObjectRef> newScreens,
                      bool isOnPlay);
  ep::Sequence FadeOut(bool isOnPlay);
  void SetFadeAlpha(float alpha);
  void SetFadeBlocksInput(bool blocks);

  static inline ep::PerRun<double> sceneStart{0};
};

}  // namespace echopet
