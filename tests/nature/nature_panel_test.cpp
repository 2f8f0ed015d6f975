// The nature panel on the real scene: the weather cycle and its thunder, the cloud drift,
// the three toggles, the sound setting, the record button, the popup guard and the way
// back to the menu.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "menus/popup_panel.h"
#include "platform/audio/audio_system.h"
#include "platform/core/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/render/icon_painter.h"
#include "platform/render/light.h"
#include "platform/render/look_fade.h"
#include "platform/render/particle_system.h"
#include "support/nature_fixture.h"

using echopet::PopupPanel;
using echopet::VirtualRealityPanel;

namespace {

// Each helper goes through Panel() at the moment of the call, so a test has to run Enter() before
// using them.
class NaturePanel : public eptest::NatureTest {
 protected:
  // Not the opposite of AllCloudsActive(): with some clouds on and some off, this is true and the
  // other false. So the tests ask for all of them once clouds are due, and for not any once they
  // are gone.
  bool AnyCloudActive() {
    for (auto& c : Panel().clouds)
      if (c->gameObject().activeSelf()) return true;
    return false;
  }
  bool AllCloudsActive() {
    for (auto& c : Panel().clouds)
      if (!c->gameObject().activeSelf()) return false;
    // An empty list counts as a failure, or a panel without clouds would pass as fully clouded.
    return !Panel().clouds.empty();
  }
  ep::ParticleSystem& Rain() { return *Panel().rain.get(); }
  ep::ParticleSystem& Snow() { return *Panel().snow.get(); }
  // A flash is recognised by its log line. Tests watch this count rise instead of looking at the
  // bolts, which stay active after they have played.
  int Flashes() { return log.Count("lightningInt = "); }
};

TEST_F(NaturePanel, FourWeatherPressesGoCloudyRainySnowyAndClearAgain) {
  Enter();
  ASSERT_EQ(Panel().weather(), VirtualRealityPanel::kClear);
  EXPECT_FALSE(AnyCloudActive());

  ASSERT_TRUE(Click("Rain"));
  EXPECT_EQ(Panel().weather(), VirtualRealityPanel::kCloudy);
  EXPECT_TRUE(AllCloudsActive());
  EXPECT_FALSE(Rain().gameObject().activeSelf());

  ASSERT_TRUE(Click("Rain"));
  EXPECT_EQ(Panel().weather(), VirtualRealityPanel::kRain);
  EXPECT_TRUE(Rain().gameObject().activeSelf());
  EXPECT_TRUE(Rain().isPlaying());
  EXPECT_TRUE(SourceOf(Rain()).isPlaying());
  EXPECT_TRUE(Panel().IsSequenceRunning("Thunder"));
  EXPECT_TRUE(log.Contains("weather = 2"));
  // The rain keeps the clouds of the state before it; they go only at the next press.
  EXPECT_TRUE(AllCloudsActive());

  ASSERT_TRUE(Click("Rain"));
  EXPECT_EQ(Panel().weather(), VirtualRealityPanel::kSnow);
  // Leaving the rain has to undo all that it started: the object, its sound, the thunder sequence
  // and the clouds. Anything left behind would run on under the snow.
  EXPECT_FALSE(Rain().gameObject().activeSelf());
  EXPECT_FALSE(SourceOf(Rain()).isPlaying());
  EXPECT_FALSE(Panel().IsSequenceRunning("Thunder"));
  EXPECT_FALSE(AnyCloudActive()) << "the clouds go when the snow comes";
  EXPECT_TRUE(Snow().gameObject().activeSelf());
  EXPECT_TRUE(Snow().isPlaying());
  EXPECT_TRUE(SourceOf(Snow()).isPlaying());

  ASSERT_TRUE(Click("Rain"));
  EXPECT_EQ(Panel().weather(), VirtualRealityPanel::kClear);
  EXPECT_FALSE(Snow().gameObject().activeSelf());
  EXPECT_FALSE(VirtualRealityPanel::allowCloudMotion);
}

// Sky and sun ease into each weather's look together and end on it exactly within a few
// seconds: blue at 0.6 when clear, grey-blue at 0.5 under clouds, a dark storm at 0.36 for
// the rain, a pale winter grey at 0.5 for the snow.
TEST_F(NaturePanel, TheSkyAndSunEaseIntoEachWeathersLookAndSettleOnIt) {
  Enter();
  ep::Camera* camera = ep::Camera::main();
  ASSERT_NE(camera, nullptr);
  auto* fade = camera->gameObject().GetComponent<ep::LookFade>();
  ASSERT_NE(fade, nullptr);
  ep::Light* sun = ep::FindObject("Sun Light")->GetComponent<ep::Light>();
  ASSERT_NE(sun, nullptr);
  struct Look {
    int weather;
    ep::Color sky;
    float light;
  };
  // The rows follow the button's cycle starting from clear, because the loop presses once per row
  // and asserts the state it lands in. Clear comes last, which lets looks[3] double as the
  // starting look.
  const Look looks[] = {{VirtualRealityPanel::kCloudy, ep::Hex(0x9FBCD6), 0.5f},
                        {VirtualRealityPanel::kRain, ep::Hex(0x4A5A74), 0.36f},
                        {VirtualRealityPanel::kSnow, ep::Hex(0xC9D6E3), 0.5f},
                        {VirtualRealityPanel::kClear, ep::Hex(0x8FD3FF), 0.6f}};
  EXPECT_FALSE(fade->active()) << "the stage is built in the clear look";
  EXPECT_EQ(camera->backgroundColor.b, looks[3].sky.b);
  for (const Look& look : looks) {
    // Read before the press, since the share below is measured from the colour the fade starts at.
    const ep::Color before = camera->backgroundColor;
    ASSERT_TRUE(Click("Rain"));
    ASSERT_EQ(Panel().weather(), look.weather);
    StepSeconds(0.5f);
    ASSERT_TRUE(fade->active()) << "weather " << look.weather;
    // Half a second at 1.5 a second: a little over half of the way.
    const float share = (camera->backgroundColor.b - before.b) / (look.sky.b - before.b);
    // An exponential ease leaves e^(-1.5 * 0.5) = 0.472 of the way after half a second, so 0.528
    // is done. Blue alone is measured; it differs between each look and the next (FF, D6, 74, E3,
    // FF), so the divisor is never zero.
    EXPECT_NEAR(share, 1 - std::exp(-0.75f), 0.02f) << "weather " << look.weather;
    StepSeconds(5);
    EXPECT_FALSE(fade->active()) << "weather " << look.weather;
    // The comparison is exact on purpose. After 5.5 s a bare exponential would still be about 0.03
    // % of the way short, so the fade has to land on the target itself before it reports that it
    // is no longer active.
    EXPECT_EQ(camera->backgroundColor.r, look.sky.r) << "weather " << look.weather;
    EXPECT_EQ(camera->backgroundColor.g, look.sky.g) << "weather " << look.weather;
    EXPECT_EQ(camera->backgroundColor.b, look.sky.b) << "weather " << look.weather;
    EXPECT_EQ(sun->intensity, look.light) << "weather " << look.weather;
  }
}

TEST_F(NaturePanel, FlashesComeAfterOneAndAHalfSecondsThenEachGapGrowsByAThirdToFourPointEight) {
  Enter();
  ASSERT_TRUE(Click("Rain"));
  ASSERT_TRUE(Click("Rain"));
  // The gaps the thunder keeps, in frames of 1/60 s: 1.5, 1.8 ... 4.8, then 1.5 again.
  std::vector<float> wanted;
  // Twelve gaps, from 1.5 + 0.3 * 0 = 1.5 up to 1.5 + 0.3 * 11 = 4.8. The two pushed after the
  // loop check that the series starts over and grows again.
  for (int i = 0; i <= 11; ++i) wanted.push_back(1.5f + 0.3f * i);
  wanted.push_back(1.5f);
  wanted.push_back(1.8f);
  // With last at 0 the first gap is measured from the press that brought the rain; later ones run
  // from flash to flash.
  int frames = 0, seen = Flashes(), last = 0;
  std::vector<float> gaps;
  // The wanted gaps add up to 41.1 s, so the limit of 3600 frames (60 s) leaves room. If the
  // flashes stop, the loop still ends and the size check below reports it.
  while (gaps.size() < wanted.size() && frames < 60 * 60) {
    Step();
    ++frames;
    if (Flashes() != seen) {
      // Two flashes in one frame would be stored as a single gap and shift all later comparisons
      // by one.
      ASSERT_EQ(Flashes(), seen + 1) << "one flash at a time";
      seen = Flashes();
      gaps.push_back((frames - last) / 60.0f);
      last = frames;
    }
  }
  ASSERT_EQ(gaps.size(), wanted.size());
  // Gaps are whole frames, so a flash can land slightly off its due time. The tolerance of a frame
  // and a half is 0.025 s, far below the 0.3 s between neighbouring gaps.
  for (size_t i = 0; i < gaps.size(); ++i)
    EXPECT_NEAR(gaps[i], wanted[i], 1.5f / 60) << "gap " << i;
  bool anyBoltShown = false;
  for (auto& bolt : Panel().lightning) anyBoltShown |= bolt->gameObject().activeSelf();
  EXPECT_TRUE(anyBoltShown) << "flashes stay switched on after they play";
}

TEST_F(NaturePanel, AFlashShowsABoltAndPlaysItsThunder) {
  Enter();
  ASSERT_TRUE(Click("Rain"));
  ASSERT_TRUE(Click("Rain"));
  // Three frames past the first flash at 1.5 s, and well before the second at 3.3 s, so exactly
  // one bolt can be showing.
  StepSeconds(1.55f);
  ASSERT_EQ(Flashes(), 1);
  int bolts = 0, claps = 0;
  for (auto& bolt : Panel().lightning) {
    // Each comparison adds 0 or 1, so a total of 1 rules out both a missing bolt and several at
    // once.
    bolts += bolt->particleCount() > 0;
    claps += SourceOf(*bolt).isPlaying();
  }
  EXPECT_EQ(bolts, 1);
  EXPECT_EQ(claps, 1);
}

TEST_F(NaturePanel, AWeatherPressDuringTheRainStopsTheThunderBeforeItsNextFlash) {
  Enter();
  ASSERT_TRUE(Click("Rain"));
  ASSERT_TRUE(Click("Rain"));
  // The rain is left at about 2.6 s, while the next flash waits for 3.3 s. The six seconds that
  // follow run past the times of three more flashes (3.3, 5.4 and 7.8 s), so a sequence still
  // alive would show in the count.
  StepSeconds(1.6f);
  ASSERT_EQ(Flashes(), 1);
  StepSeconds(1.0f);  // the next flash is due 1.8 s after the first
  ASSERT_TRUE(Click("Rain"));
  StepSeconds(6);
  EXPECT_EQ(Flashes(), 1);
}

TEST_F(NaturePanel, CloudsDriftOnlyFromASecondAfterTheyAppearUntilTheWeatherClears) {
  Enter();
  ASSERT_TRUE(Click("Rain"));
  ep::Transform& cloud = Panel().clouds.front()->transform();
  // Taken right after the press, so that any drift shows as a change in local x: none at 0.9 s,
  // some by 1.4 s.
  const float start = cloud.localPosition().x;
  StepSeconds(0.9f);
  EXPECT_FLOAT_EQ(cloud.localPosition().x, start) << "only the slide-in moves it so far";
  EXPECT_FALSE(VirtualRealityPanel::allowCloudMotion);
  StepSeconds(0.5f);
  EXPECT_TRUE(VirtualRealityPanel::allowCloudMotion);
  EXPECT_NE(cloud.localPosition().x, start);
  ASSERT_TRUE(Click("Rain"));  // rain
  ASSERT_TRUE(Click("Rain"));  // snow: the clouds are hidden, the drift still allowed
  // The flag follows the weather state and not whether the clouds can be seen: hiding them for the
  // snow leaves it on, and only the return to clear takes it down.
  EXPECT_TRUE(VirtualRealityPanel::allowCloudMotion);
  ASSERT_TRUE(Click("Rain"));  // clear
  EXPECT_FALSE(VirtualRealityPanel::allowCloudMotion);
}

TEST_F(NaturePanel, EachToggleTwiceComesBackAndTheTreesRustleOnEveryPress) {
  Enter();
  auto& panel = Panel();
  ep::GameObject& fall = *panel.waterFall.get();
  ep::ParticleSystem& swarm = *panel.butterflies.front().get();
  ep::Transform& tree = panel.myTress.front()->transform();
  // The rustling source sits on the tree's parent, not on the tree itself.
  ep::AudioSource& rustle = *tree.parent()->gameObject().GetComponent<ep::AudioSource>();
  // A copy, because the tree's own scale changes with the presses below.
  const ep::Vec3 sapling = tree.localScale();

  ASSERT_TRUE(Click("Trees"));
  EXPECT_TRUE(panel.treesGrown());
  EXPECT_TRUE(rustle.isPlaying());
  StepSeconds(2);
  EXPECT_GT(tree.localScale().x, sapling.x * 2) << "the tree has grown";
  ASSERT_TRUE(Click("Trees"));
  EXPECT_FALSE(panel.treesGrown());
  EXPECT_TRUE(rustle.isPlaying());
  // By now the first rustle is two seconds old, so a low position means the press restarted it. At
  // 44,100 samples a second, 2000 samples are about 45 ms.
  EXPECT_LT(rustle.timeSamples(), 2000) << "the sound starts again";
  StepSeconds(2);
  // Shrinking has to end on the starting scale, or repeated presses would slowly change the tree's
  // size.
  EXPECT_NEAR(tree.localScale().x, sapling.x, 1e-4f);

  ASSERT_TRUE(Click("Butterflies"));
  EXPECT_TRUE(panel.butterfliesOn());
  EXPECT_TRUE(swarm.gameObject().activeSelf());
  // The object is active at once, but particles need some frames to be emitted before they can be
  // counted.
  StepSeconds(0.5f);
  EXPECT_GT(swarm.particleCount(), 0);
  ASSERT_TRUE(Click("Butterflies"));
  EXPECT_FALSE(panel.butterfliesOn());
  EXPECT_FALSE(swarm.gameObject().activeSelf());

  ASSERT_TRUE(Click("Waterfall"));
  EXPECT_TRUE(panel.waterfallOn());
  EXPECT_TRUE(fall.activeSelf());
  EXPECT_TRUE(fall.GetComponent<ep::AudioSource>()->isPlaying());
  // The sound has to loop to last as long as the waterfall is left on.
  EXPECT_TRUE(fall.GetComponent<ep::AudioSource>()->loop());
  StepSeconds(0.5f);
  EXPECT_GT(fall.GetComponent<ep::ParticleSystem>()->particleCount(), 0);
  ASSERT_TRUE(Click("Waterfall"));
  EXPECT_FALSE(panel.waterfallOn());
  EXPECT_FALSE(fall.activeSelf());
  EXPECT_FALSE(fall.GetComponent<ep::AudioSource>()->isPlaying());
}

TEST_F(NaturePanel, TheSceneIsSilentWithSoundAbsentOrOffAndAudibleWithItOn) {
  struct Case {
    int sound;
    float volume;
  };
  for (Case c : {Case{kNoSound, 0}, Case{0, 0}, Case{1, 1}}) {
    // A fresh store for each pass, so the absent case does not find a value from an earlier one.
    ep::PrefsStore::OpenInMemory();
    Enter(c.sound);
    EXPECT_EQ(ep::AudioListener::volume(), c.volume) << "Sound " << c.sound;
  }
}

TEST_F(NaturePanel, ARecordingFlagLeftByAnotherSceneIsCleared) {
  // The flag is static and outlives a scene, so it is set before Enter() to stand for what another
  // scene left.
  echopet::InitializePlugins::isRecording = true;
  Enter();
  EXPECT_FALSE(echopet::InitializePlugins::isRecording);
}

TEST_F(NaturePanel, TheRecordButtonSaysRecordingIsUnsupportedAndAnOpenPopupBlocksTheNatureButtons) {
  Enter();
  ASSERT_TRUE(Click("RecordVideo"));
  auto* popup = Panel().popUpPanel->GetComponent<PopupPanel>();
  ASSERT_TRUE(popup->gameObject().activeSelf());
  EXPECT_TRUE(PopupPanel::popupPanelActive);
  EXPECT_EQ(popup->poupLabel->text, "Recording not supported on this device!");
  // A plain message shows the single OK button, and the OK and Cancel pair stays hidden.
  EXPECT_TRUE(popup->individualOk->activeSelf());
  EXPECT_FALSE(popup->okCancelParent->activeSelf());

  // The results of these clicks are ignored: what counts is that no state has changed afterwards.
  for (const char* button : {"Rain", "Trees", "Butterflies", "Waterfall"}) Click(button);
  // Called directly and not through a button, so the method itself has to respect the open popup.
  Panel().CharacterSelection();
  EXPECT_EQ(Panel().weather(), VirtualRealityPanel::kClear);
  EXPECT_FALSE(Panel().treesGrown());
  EXPECT_FALSE(Panel().butterfliesOn());
  EXPECT_FALSE(Panel().waterfallOn());
  EXPECT_TRUE(Panel().uiPanel->activeSelf()) << "the carousel did not open";

  PressBack();  // closes the popup only
  EXPECT_FALSE(PopupPanel::popupPanelActive);
  Step();
  // The back key was used up by the popup. Had it also reached the panel, the scene would have
  // changed by this step, as it does in the next test.
  EXPECT_EQ(ep::scenes::ActiveName(), "VirtualReality");
  ASSERT_TRUE(Click("Rain"));
  // Cloudy is the first state after clear, so the press made under the popup was dropped and not
  // saved for later.
  EXPECT_EQ(Panel().weather(), VirtualRealityPanel::kCloudy);
}

TEST_F(NaturePanel, TheBackKeyAndTheBackButtonReturnToTheMenu) {
  Enter();
  PressBack();
  // The scene change gets a frame to happen before the active name is read.
  Step();
  EXPECT_EQ(ep::scenes::ActiveName(), "MainScene");
  Load("VirtualReality");
  Step();
  ASSERT_TRUE(Click("Back"));
  Step();
  EXPECT_EQ(ep::scenes::ActiveName(), "MainScene");
}

TEST_F(NaturePanel, TheRecallButtonBringsThePanelBack) {
  Enter();
  Panel().DeactivateUI();
  EXPECT_FALSE(Panel().uiPanel->activeSelf());
  // The back button stays visible while the panel is hidden, so the player can still leave.
  EXPECT_TRUE(Panel().backButton->activeSelf());
  ASSERT_TRUE(Click("ActivateUI"));
  EXPECT_TRUE(Panel().uiPanel->activeSelf());
}

}  // namespace
