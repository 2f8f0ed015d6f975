// The fairy game's screens: the menu and its buttons, the high-score and instructions
// screens, pause and continue, the fades, the back key on every screen, the sound switch
// and the way back to the room.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/fairy_fixture.h"

using echopet::GameManager;
using ep::PrefsStore;

namespace {

// Cases here begin on the game's menu. Most screen changes fade, so a case has to finish the fade
// before it checks the new screen or clicks on it.
class FairyScreens : public eptest::FairyTest {
 protected:
  // Find does not return hidden objects, so a screen that exists but is switched off counts as not
  // shown.
  bool Shows(const char* screen) { return Find(screen) != nullptr; }
  void FinishFade() {
    // A failed ASSERT in a helper leaves only the helper; the test itself goes on with its next
    // line.
    ASSERT_TRUE(StepUntil([&] { return !Manager().fading(); }, 120));
  }
  float FadeAlpha() { return Manager().FadeInFadeOutImage->color.a; }
};

TEST_F(FairyScreens, TheGameOpensOnItsMenuWithTheInstructionText) {
  EXPECT_TRUE(Shows("mainPanel"));
  for (const char* hidden : {"gamePlayPanel", "gamePlayUI", "gamePause", "gameState",
                             "instructionPanel", "highScorePanel"})
    EXPECT_FALSE(Shows(hidden)) << hidden;
  EXPECT_EQ(Text(Manager().instructionLabel), "TAP ON THE SCREEN \n TO MAKE THE FAIRY \n JUMP.");
  EXPECT_EQ(Text(Manager().instructionLabelBold), Text(Manager().instructionLabel));
  EXPECT_FALSE(Manager().isGameRunning);
  // The starting nests are already there while the menu shows, before any run.
  EXPECT_EQ(Manager().generatedNest.size(), 3u);
}

TEST_F(FairyScreens, TheHighScoreScreenShowsTheStoredRecord) {
  PrefsStore::DeleteKey("Score");
  ASSERT_TRUE(Click("OnHighScore"));
  FinishFade();
  EXPECT_TRUE(Shows("highScorePanel"));
  EXPECT_FALSE(Shows("mainPanel"));
  // Without a record the 0 stands on the same line; a stored one goes on a line of its own, as
  // checked at the end of this case.
  EXPECT_EQ(Text(Manager().hScoreLable), "High Score: 0");
  EXPECT_EQ(Text(Manager().hScoreLabelBold), "High Score: 0");
  ASSERT_TRUE(Click("OnBackToMain"));
  FinishFade();
  EXPECT_TRUE(Shows("mainPanel"));
  // After a run of 57 the record reads on its own line.
  EndRunAt("5.7");
  Click("OnMenu");
  FinishFade();
  ASSERT_TRUE(Click("OnHighScore"));
  FinishFade();
  EXPECT_EQ(Text(Manager().hScoreLable), "High Score:\n57");
}

TEST_F(FairyScreens, PlayFadesIntoARunThatStartsAsTheFadeTurns) {
  ASSERT_TRUE(Click("OnPlay"));
  EXPECT_TRUE(Manager().fading());
  EXPECT_FALSE(Manager().isGameRunning) << "the run starts when the fade-out begins";
  int frames = 0;
  // Kept from frame to frame, so the loop can tell that the view gets darker or stays equal but
  // does not flicker back.
  float lastAlpha = 0;
  while (!Manager().isGameRunning) {
    ASSERT_LT(++frames, 60);
    EXPECT_GE(FadeAlpha(), lastAlpha) << "the view darkens";
    lastAlpha = FadeAlpha();
    Step();
  }
  // The screens change at the darkest point, 20 frames after the click at 60 frames a second, so
  // the player does not see the swap.
  EXPECT_NEAR(frames, 20, 2) << "about a third of a second";
  EXPECT_GT(FadeAlpha(), 0.9f) << "the view is dark as the run comes up";
  EXPECT_TRUE(Shows("gamePlayPanel"));
  EXPECT_TRUE(Shows("gamePlayUI"));
  EXPECT_FALSE(Shows("mainPanel"));
  EXPECT_EQ(FairyY(), Fairy().initPos.y);
  EXPECT_TRUE(Body().isKinematic());
  // The normal value for a run. A crash lowers it to 0.2, so a run has to begin with it restored.
  EXPECT_FLOAT_EQ(Body().gravityScale(), 1.3f);
  FinishFade();
  EXPECT_FLOAT_EQ(FadeAlpha(), 0);
  EXPECT_TRUE(Manager().gamePlayShown());
  ep::Vec3 camera = CameraTransform().position();
  EXPECT_EQ(camera, ep::Vec3(0, 0, -10));
}

TEST_F(FairyScreens, PauseFreezesTheGameAndContinueResumesIt) {
  StartRun();
  ASSERT_TRUE(Click("OnPause"));
  EXPECT_FALSE(Manager().fading()) << "pause has no fade";
  EXPECT_TRUE(Shows("gamePause"));
  // The field is switched off as well as time being stopped, so nothing in it can be tapped while
  // paused.
  EXPECT_FALSE(Shows("gamePlayPanel"));
  EXPECT_EQ(ep::Time::timeScale(), 0);
  EXPECT_TRUE(Manager().gamePaused());
  // Because the run still counts as running, Continue can go on with it instead of starting a new
  // one.
  EXPECT_TRUE(Manager().isGameRunning) << "pausing does not end the run";
  ASSERT_TRUE(Click("OnContinue"));
  EXPECT_FALSE(Shows("gamePause"));
  EXPECT_TRUE(Shows("gamePlayPanel"));
  EXPECT_EQ(ep::Time::timeScale(), 1);
  EXPECT_TRUE(Manager().gamePlayShown());
}

TEST_F(FairyScreens, AClickDuringAFadeStartsNoSecondScreenChange) {
  ASSERT_TRUE(Click("OnPlay"));
  Step(3);
  ep::GameObject* help = Find("OnInstruction");
  ASSERT_TRUE(help) << "the menu still shows under the fade";
  const ep::Vec2 at = help->GetComponent<ep::Widget>()->ScreenCenter();
  // The press is spread over two frames, down in one and up in the next, at the place where the
  // button stands under the fade.
  engine->input().PushPointerMove(at);
  engine->input().PushPointerDown(at);
  Step();
  engine->input().PushPointerUp(at);
  Step();
  FinishFade();
  EXPECT_FALSE(Shows("instructionPanel"));
  // Checked apart from the panel, as the manager keeps this state itself and a refused click must
  // leave it unchanged too.
  EXPECT_FALSE(Manager().instructionOrHighScoreShown());
  EXPECT_TRUE(Shows("gamePlayPanel"));
}

enum class Screen { Menu, Instructions, HighScore, Run, Pause, EndOfRun };

// One row: the screen where back is pressed, the object that must show afterwards, and whether the
// manager then counts the play screen as shown.
struct BackCase {
  const char* name;
  Screen from;
  const char* shownAfter;
  bool runShownAfter;
};

class FairyBackKey : public FairyScreens, public testing::WithParamInterface<BackCase> {
 protected:
  // Brings the game to the given screen by the player's own route and waits out the fade, since
  // the back key does nothing during one. The menu needs no step, as the scene opens on it.
  void Open(Screen s) {
    switch (s) {
      case Screen::Menu:
        return;
      case Screen::Instructions:
        ASSERT_TRUE(Click("OnInstruction"));
        break;
      case Screen::HighScore:
        ASSERT_TRUE(Click("OnHighScore"));
        break;
      case Screen::Run:
        StartRun();
        break;
      case Screen::Pause:
        StartRun();
        ASSERT_TRUE(Click("OnPause"));
        break;
      case Screen::EndOfRun:
        StartRun();
        Crash();
        // The end screen comes one second after the crash, about 60 frames; 120 leave room for it.
        ASSERT_TRUE(StepUntil([&] { return Shows("gameState"); }, 120));
        break;
    }
    FinishFade();
  }
};

TEST_P(FairyBackKey, TheBackKeyLeavesEachScreenTheWayThePlayerExpects) {
  const BackCase& c = GetParam();
  Open(c.from);
  PressBack();
  FinishFade();
  Step();
  EXPECT_TRUE(Shows(c.shownAfter)) << c.shownAfter;
  EXPECT_EQ(Manager().gamePlayShown(), c.runShownAfter);
  // Screens must not pile up, so all the others in this list have to be hidden. The play panel is
  // left out, as the manager's flag above covers it.
  for (const char* screen :
       {"mainPanel", "instructionPanel", "highScorePanel", "gamePause", "gameState"})
    if (std::string(screen) != c.shownAfter) {
      EXPECT_FALSE(Shows(screen)) << screen;
    }
  // Only a press during a run leaves time stopped, because it pauses. A press on the pause screen
  // must set time going again.
  EXPECT_EQ(ep::Time::timeScale(), c.from == Screen::Run ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FairyBackKey,
    testing::Values(BackCase{"menuStays", Screen::Menu, "mainPanel", false},
                    BackCase{"instructionsToMenu", Screen::Instructions, "mainPanel", false},
                    BackCase{"highScoreToMenu", Screen::HighScore, "mainPanel", false},
                    BackCase{"runPauses", Screen::Run, "gamePause", false},
                    BackCase{"pauseContinues", Screen::Pause, "gamePlayPanel", true},
                    BackCase{"endOfRunToMenu", Screen::EndOfRun, "mainPanel", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FairyScreens, TheBackKeyDoesNothingDuringAFade) {
  struct During {
    const char* button;
    const char* target;
  };
  // The order matters: the instructions row ends back on the menu, where the next row finds its
  // button, while the play row ends paused.
  for (During d : {During{"OnInstruction", "instructionPanel"}, During{"OnPlay", "gamePlayUI"}}) {
    SCOPED_TRACE(d.button);
    ASSERT_TRUE(Click(d.button));
    for (int frame = 0; Manager().fading(); ++frame) {
      ASSERT_LT(frame, 120);
      // Presses are spread over the whole fade, so both the darkening and the clearing half get
      // some.
      if (frame % 7 == 0)
        PressBack();
      else
        Step();
    }
    // A press that was stored up instead of dropped would act within these frames.
    Step(5);
    EXPECT_TRUE(Shows(d.target)) << "the fade's own screen stays";
    EXPECT_FALSE(Shows("gamePause"));
    PressBack();  // now the key counts
    FinishFade();
    if (std::string(d.button) == "OnPlay") {
      EXPECT_TRUE(Shows("gamePause"));
    } else {
      EXPECT_TRUE(Shows("mainPanel"));
    }
  }
}

TEST_F(FairyScreens, MenuFromThePauseScreenGoesBackToTheMenuAndPutsTheCameraHome) {
  StartRun();
  // As if the player had climbed: without the move, a camera that was not reset would pass the
  // check below.
  CameraTransform().SetPosition({0, 22, -10});
  ASSERT_TRUE(Click("OnPause"));
  ASSERT_TRUE(Click("OnMenu"));
  // Time and camera are back at once on the click, before the fade has ended.
  EXPECT_EQ(ep::Time::timeScale(), 1);
  EXPECT_EQ(CameraTransform().position(), ep::Vec3(0, 0, -10));
  FinishFade();
  EXPECT_TRUE(Shows("mainPanel"));
  for (const char* hidden : {"gamePlayPanel", "gamePlayUI", "gamePause", "gameState"})
    EXPECT_FALSE(Shows(hidden)) << hidden;
}

TEST_F(FairyScreens, TheWayBackLoadsTheRoomThatOpenedTheGame) {
  // With no room remembered, the way back falls back to the main room.
  const std::pair<const char*, const char*> cases[] = {{"BathRoom", "BathRoom"}, {"", "MainRoom"}};
  for (auto [came, goes] : cases) {
    SCOPED_TRACE(came);
    Load("FairyGame");
    Step();
    echopet::RoomUIManager::previousLoadedLevel = came;
    ASSERT_TRUE(Click("GoBackToGame"));
    Step(2);
    EXPECT_EQ(ep::scenes::ActiveName(), goes);
  }
}

// Starts from the plain game fixture, because this case has to reach the fairy game through the
// room and not load it directly.
class FairyEntry : public eptest::GameTest {};

TEST_F(FairyEntry, TheRoomsMiniGamesButtonOpensTheGameAndRemembersTheRoom) {
  Load("BedRoom");
  Step();
  ASSERT_TRUE(Click("MiniGames"));
  // The wait is bounded; if the game does not open within a second, the check of the scene's name
  // below fails.
  for (int i = 0; i < 60 && ep::scenes::ActiveName() != "FairyGame"; ++i) Step();
  Step();
  EXPECT_EQ(ep::scenes::ActiveName(), "FairyGame");
  EXPECT_EQ(echopet::RoomUIManager::previousLoadedLevel, "BedRoom");
  EXPECT_TRUE(Find("mainPanel"));
}

// Music, flaps and the jingle follow the stored switch ("Sound" absent counts as on).
class FairySound : public eptest::FairyTest,
                   public testing::WithParamInterface<std::optional<int>> {
 protected:
  // The setting has to be stored before the scene loads, as the music starts or stays silent from
  // then on. An empty parameter leaves the key absent.
  void BeforeLoad() override {
    if (GetParam()) PrefsStore::SetInt("Sound", *GetParam());
  }
};

TEST_P(FairySound, TheStoredSwitchDecidesWhetherAnythingPlays) {
  // An empty optional is not equal to 0, so an absent setting gives true, 1 gives true, and only a
  // stored 0 gives false.
  const bool heard = GetParam() != 0;
  auto& sound = *echopet::SoundManager::instance.get();
  EXPECT_EQ(sound.isSoundOn, heard);
  EXPECT_EQ(sound.bgMusic->isPlaying(), heard) << "the tune";
  StartRun();
  Tap();
  EXPECT_EQ(sound.birdFly->isPlaying(), heard) << "the flaps";
  EndRunAt("30");
  EXPECT_EQ(sound.winState->isPlaying(), heard) << "the jingle";
  // This source stays silent with the sounds on as well: a jump is heard through the flaps.
  EXPECT_FALSE(sound.jump->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Stored, FairySound, testing::Values(std::nullopt, 1, 0),
                         [](const auto& info) {
                           // The parameter is optional, so it is read only when it is set; the
                           // absent case gets a name of its own.
                           return info.param ? "Sound" + std::to_string(*info.param)
                                             : std::string("SoundAbsent");
                         });

}  // namespace
