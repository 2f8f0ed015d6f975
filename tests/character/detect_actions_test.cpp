// The pet's touch reactions in the rooms, through real input on the real room scenes.
#include <gtest/gtest.h>

#include "common/characters.h"
#include "scenes/ui_kit.h"
#include "support/room_fixture.h"
#include "support/zone_cases.h"

using echopet::LoaderPanel;
using echopet::ObjectMotion;
using echopet::PopupPanel;
using ep::PrefsStore;

namespace {

class TouchTest : public eptest::RoomTest {
 protected:
  // Sound is switched on before the room is entered, so tests can tell a reaction by its effect as
  // well as by its clip. The last two checks make sure the handler drives the very object found in
  // the scene.
  void SetUp() override {
    PrefsStore::SetInt("Sound", 1);
    Enter("MainRoom");
    ASSERT_TRUE(Find("Cactus"));
    ASSERT_EQ(Handler().myCharacter.get(), Find("Cactus"));
  }

  // The clip the pet plays now (one of the reaction clips), or "" at rest.
  std::string Reaction() {
    // The first clip found playing is returned. Clips outside this list, such as "Fart" or "Idle",
    // count as rest here.
    for (const char* clip : {"Hitstart", "Hit", "Tickling", "SlapL", "SlapR"})
      if (Plays(clip)) return clip;
    return "";
  }
};

using zone_cases::Phase;
using zone_cases::ZoneCase;
using zone_cases::ZoneCaseName;

class ZoneTable : public TouchTest, public testing::WithParamInterface<ZoneCase> {};

// Runs one table row: brings the finger to the zone in the row's phase, then compares the clip,
// the effect and the slap state in that same frame, before time can change them.
TEST_P(ZoneTable, EachZoneAnswersOnlyItsFrame) {
  const ZoneCase& c = GetParam();
  const ep::Vec2 zone = ZonePoint(c.zone);
  switch (c.phase) {
    case Phase::Press:
      Down(zone);
      break;
    case Phase::Held:
      // The swipe starts off the pet, far away, and the finger comes onto the zone.
      Down(kAway);
      // The move, not the press, has to reach the zone. A press straight on the zone would be the
      // Press case.
      MoveTo(zone);
      break;
    case Phase::Release:
      // Straight from far away to the zone in the frame the finger lifts.
      Down(kAway);
      Up(zone);
      break;
  }
  EXPECT_EQ(Reaction(), c.reaction);
  EXPECT_EQ(EffectPlaying(), c.sound);
  // "SlapL" and "SlapR" both count as slaps, while "Tickling" and the empty reaction must leave
  // the slap state off.
  const bool slap = std::string(c.reaction).starts_with("Slap");
  EXPECT_EQ(Handler().isPlayingSlapAnim, slap);
  if (slap) {
    EXPECT_EQ(Actions().initialPos, ep::Vec2(0, 0)) << "a slap resets the swipe start";
  }
}

constexpr const char* kHead = "Bip01 Head";
constexpr const char* kSpine = "Bip01 Spine1";
constexpr const char* kLeftEar = "Bip01 L Ear 1";
constexpr const char* kRightEar = "Bip01 R Ear 1";
constexpr const char* kLeftEye = "Eye Left";
constexpr const char* kRightEye = "Eye Right";

// The head and spine answer only a press, and the ears and eyes only a finger arriving from
// elsewhere. On release the ears still answer but the eyes do not. Sides are crossed: a zone on
// the left plays SlapR, one on the right SlapL.
INSTANTIATE_TEST_SUITE_P(Rooms, ZoneTable,
                         testing::Values(ZoneCase{kHead, Phase::Press, "Hitstart", "punch"},
                                         ZoneCase{kSpine, Phase::Press, "Tickling", "tickling"},
                                         ZoneCase{kLeftEar, Phase::Press, "", ""},
                                         ZoneCase{kRightEar, Phase::Press, "", ""},
                                         ZoneCase{kLeftEye, Phase::Press, "", ""},
                                         ZoneCase{kRightEye, Phase::Press, "", ""},
                                         ZoneCase{kHead, Phase::Held, "", ""},
                                         ZoneCase{kSpine, Phase::Held, "", ""},
                                         ZoneCase{kLeftEar, Phase::Held, "SlapR", "slap"},
                                         ZoneCase{kLeftEye, Phase::Held, "SlapR", "slap"},
                                         ZoneCase{kRightEar, Phase::Held, "SlapL", "slap"},
                                         ZoneCase{kRightEye, Phase::Held, "SlapL", "slap"},
                                         ZoneCase{kHead, Phase::Release, "", ""},
                                         ZoneCase{kSpine, Phase::Release, "", ""},
                                         ZoneCase{kLeftEar, Phase::Release, "SlapR", "slap"},
                                         ZoneCase{kRightEar, Phase::Release, "SlapL", "slap"},
                                         ZoneCase{kLeftEye, Phase::Release, "", ""},
                                         ZoneCase{kRightEye, Phase::Release, "", ""}),
                         ZoneCaseName);

// Brackets the limit from both sides: 69.9 pixels must do nothing and 70.1 must slap. The start
// lies straight above the ear, so the swipe's length is exactly the offset.
TEST_F(TouchTest, ASwipeMustBeLongerThanSeventyPixels) {
  const ep::Vec2 ear = ZonePoint(kLeftEar);
  for (float length : {69.9f, 70.1f}) {
    SCOPED_TRACE(length);
    const ep::Vec2 start = ear + ep::Vec2(0, length);  // above the ear, off the pet
    Down(start);
    ASSERT_EQ(Reaction(), "");
    ASSERT_EQ(Actions().initialPos, start) << "a press off the pet starts the swipe";
    MoveTo(ear);
    EXPECT_EQ(Reaction(), length > 70 ? "SlapR" : "");
    // Lifting the finger ends this swipe, so the next length begins with a press of its own.
    Up(start);
  }
}

TEST_F(TouchTest, EveryThirdHeadTapIsTheFullHitWithStarsAQuarterOfTheClipLater) {
  const float hitLength = Clips().State("Hit")->length();
  // The short hit plays at 2.5 times its normal speed, so it is over after its length divided by
  // 2.5: a clip of 1 s would take 0.4 s.
  const float shortHit = Clips().State("Hitstart")->length() / 2.5f;
  for (int tap = 1; tap <= 2; ++tap) {
    TapZone(kHead);
    EXPECT_EQ(Reaction(), "Hitstart") << "tap " << tap;
    EXPECT_FLOAT_EQ(Clips().Speed("Hitstart"), 2.5f);
    EXPECT_EQ(Handler().consecutiveHitCount, tap);
    // A tap while the pet is still busy is ignored, so without this wait the second tap would not
    // be counted.
    StepSeconds(shortHit);  // taps count once the pet is back at rest
  }
  TapZone(kHead);
  EXPECT_EQ(Reaction(), "Hit");
  EXPECT_FLOAT_EQ(Clips().Speed("Hit"), 1);
  // The third tap resets the count, which is why the fourth starts again with the short hit.
  EXPECT_EQ(Handler().consecutiveHitCount, 0);
  EXPECT_EQ(EffectPlaying(), "punch");
  EXPECT_FALSE(Find("Headstars")) << "the stars wait a quarter of the clip";
  // Stops 0.1 s before the quarter mark. The next step of 0.15 s ends 0.05 s after it, so the
  // stars must appear between the two checks.
  StepSeconds(hitLength / 4 - 0.1f);
  EXPECT_FALSE(Find("Headstars"));
  StepSeconds(0.15f);
  ep::GameObject* stars = Find("Headstars");
  ASSERT_TRUE(stars);
  EXPECT_TRUE(stars->GetComponent<ep::ParticleSystem>()->isPlaying());
  EXPECT_EQ(EffectPlaying(), "headhit");
  // The cat's stars stand at its struck head, 0.85 right of and 3.38 above it, at depth 0.
  const ep::Vec3 pet = Pet().transform().position();
  EXPECT_NEAR(stars->transform().position().x, pet.x + 0.85f, 1e-4f);
  EXPECT_NEAR(stars->transform().position().y, pet.y + 3.38f, 1e-4f);
  EXPECT_EQ(stars->transform().position().z, 0);
  // The next reaction stops them and the fourth tap starts over.
  StepSeconds(hitLength);
  // Clearing the log here means the "stop star" line found below can only come from the fourth
  // tap.
  log.Clear();
  TapZone(kHead);
  EXPECT_EQ(Reaction(), "Hitstart");
  EXPECT_FALSE(stars->GetComponent<ep::ParticleSystem>()->isEmitting());
  EXPECT_TRUE(log.Contains("stop star"));
}

TEST_F(TouchTest, StarsComeOnlyIfTheFullHitStillPlays) {
  for (int tap = 0; tap < 2; ++tap) {
    TapZone(kHead);
    StepSeconds(1);  // back at rest
  }
  TapZone(kHead);
  ASSERT_EQ(Reaction(), "Hit");
  // The button works although the pet is busy, whereas a touch would be ignored until it is at
  // rest.
  ASSERT_TRUE(Click("Fart"));  // another reaction takes over before the stars are due
  // Half the clip is well past the quarter at which the stars were due, so their absence shows
  // they were dropped and not merely late.
  StepSeconds(Clips().State("Hit")->length() / 2);
  EXPECT_FALSE(Find("Headstars"));
}

// Follows two overlapping reactions. The tickle would end its busy time after 1.3 s, but the fart
// starts 0.5 s in and must replace that end with its own, or the pet would be freed in the middle
// of the second clip.
TEST_F(TouchTest, ASecondReactionCancelsTheFirstsReturnToRest) {
  TapZone(kSpine);
  ASSERT_EQ(Reaction(), "Tickling");
  StepSeconds(0.5f);
  EXPECT_TRUE(Handler().suspendActions);
  // Touches wait while the pet is busy; the fart button starts a second reaction.
  TapZone(kHead);
  EXPECT_EQ(Reaction(), "Tickling");
  ASSERT_TRUE(Click("Fart"));
  const float fart = Clips().State("Fart")->length();
  ASSERT_TRUE(Plays("Fart"));
  // This is 1.5 s after the tickle began, so its return to rest would have come 0.2 s ago.
  StepSeconds(1.0f);  // past the tickle's 1.3 s
  EXPECT_TRUE(Handler().suspendActions) << "the tickle's return to rest was cancelled";
  // Brings the time since the fart began to its length less 0.05 s. The 0.1 s step after it
  // crosses the end.
  StepSeconds(fart - 1.0f - 0.05f);
  EXPECT_TRUE(Handler().suspendActions);
  StepSeconds(0.1f);
  EXPECT_FALSE(Handler().suspendActions) << "rest comes the fart's length after it began";
}

TEST_F(TouchTest, RestComesWhenTheReactionsClipEnds) {
  TapZone(kHead);
  // The wait is the clip's length at its playing speed of 2.5. The checks fall 0.05 s before and
  // 0.05 s after that moment.
  const float rest = Clips().State("Hitstart")->length() / 2.5f;
  StepSeconds(rest - 0.05f);
  EXPECT_TRUE(Handler().suspendActions);
  StepSeconds(0.1f);
  EXPECT_FALSE(Handler().suspendActions);
  EXPECT_FALSE(Effects().isPlaying()) << "rest stops the effect";
}

// Unlike a head tap or a tickle, a slap does not make the pet busy, so further touches are
// accepted at once. The price is that no timer clears isPlayingSlapAnim; the next reaction has to
// do it.
TEST_F(TouchTest, ASlapLeavesSuspendActionsUnchangedAndSchedulesNoRest) {
  ASSERT_FALSE(Handler().suspendActions);
  Down(kAway);
  MoveTo(ZonePoint(kRightEar));
  ASSERT_EQ(Reaction(), "SlapL");
  EXPECT_FALSE(Handler().suspendActions);
  EXPECT_FALSE(Handler().IsInvoking("RevertToIdle"));
  EXPECT_FLOAT_EQ(Clips().Speed("SlapL"), 5.5f);
  Up(ZonePoint(kRightEar));
  StepSeconds(2);
  EXPECT_TRUE(Handler().isPlayingSlapAnim) << "only a later reaction ends the slap state";
  // This tap is accepted only because the slap left suspendActions false. It ends the slap state
  // and makes the pet busy as usual.
  TapZone(kSpine);
  EXPECT_FALSE(Handler().isPlayingSlapAnim);
  EXPECT_TRUE(Handler().suspendActions);
}

// A slap resets the swipe start to the screen origin, so in the next frame the resting finger is
// measured from there. An ear more than 70 pixels from the origin therefore slaps again, and so on
// for as long as the finger stays.
TEST_F(TouchTest, HoldingTheFingerOnAnEarRepeatsTheSlapEachFrame) {
  const ep::Vec2 ear = ZonePoint(kLeftEar);
  ASSERT_GT(glm::length(ear), 70) << "the repeat needs the ear away from the screen origin";
  Down(kAway);
  // Cleared after the press, so the count below covers the move and the three steps: 1 + 3 = 4
  // slaps.
  log.Clear();
  MoveTo(ear);
  for (int i = 0; i < 3; ++i) {
    Step();
    EXPECT_EQ(Reaction(), "SlapR");
    // At speed 5.5 and 60 frames a second a frame advances the clip by about 0.09 s. Without
    // restarts the third repeat would stand near 0.28 s and fail.
    EXPECT_LT(Clips().State("SlapR")->time(), 0.2) << "each repeat restarts the clip";
  }
  EXPECT_EQ(log.Count("moving -- "), 4);
}

// The setting is changed after SetUp entered the room with sound on, so it has to be read when a
// reaction starts and not once on entry.
TEST_F(TouchTest, WithSoundOffEveryReactionStartsSilently) {
  PrefsStore::SetInt("Sound", 0);
  TapZone(kSpine);
  EXPECT_EQ(Reaction(), "Tickling");
  EXPECT_FALSE(Effects().isPlaying());
  // Longer than the tickle's 1.3 s, so the pet is at rest and the swipe is not ignored as a touch
  // on a busy pet.
  StepSeconds(1.5f);
  Down(kAway);
  MoveTo(ZonePoint(kLeftEye));
  EXPECT_EQ(Reaction(), "SlapR");
  EXPECT_FALSE(Effects().isPlaying());
}

// One condition that blocks touches. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores. The function is a plain pointer, so the lambdas in the table
// must capture nothing.
struct Guard {
  const char* name;
  void (*set)(echopet::AnimationHandler&);
};

class GuardTable : public TouchTest, public testing::WithParamInterface<Guard> {};

// Tries a head tap, a tickle and a slap swipe under one guard. The hit count is checked too,
// because a blocked tap that was still counted would bring the full hit too early later on.
TEST_P(GuardTable, TouchesAreIgnoredWhile) {
  GetParam().set(Handler());
  TapZone(kHead);
  TapZone(kSpine);
  Down(kAway);
  MoveTo(ZonePoint(kLeftEar));
  EXPECT_EQ(Reaction(), "");
  EXPECT_EQ(Handler().consecutiveHitCount, 0);
}

// Each row sets one flag and leaves the others alone, so every guard has to block touches by
// itself. Two flags belong to the handler and are set through the argument; the other three are
// static.
INSTANTIATE_TEST_SUITE_P(
    Rooms, GuardTable,
    testing::Values(
        Guard{"PropDragged",
              [](echopet::AnimationHandler&) { ObjectMotion::bathroomObjectsDragged = true; }},
        Guard{"SoapOnBody", [](echopet::AnimationHandler& h) { h.isSoapOnBody = true; }},
        Guard{"CoinsPanel", [](echopet::AnimationHandler& h) { h.coinsPanelActive = true; }},
        Guard{"Loader", [](echopet::AnimationHandler&) { LoaderPanel::loaderActive = true; }},
        Guard{"Popup", [](echopet::AnimationHandler&) { PopupPanel::popupPanelActive = true; }}),
    [](const testing::TestParamInfo<Guard>& info) { return info.param.name; });

TEST_F(TouchTest, APressOnAButtonOverThePetIsTheButtons) {
  // A widget lying over the head takes the press.
  ep::GameObject& root = *Find("UI Root");
  const ep::Vec2 head = ZonePoint(kHead);
  auto& cover = echopet::ui_kit::Sprite(root.transform(), "cover", "white", head, {60, 60}, 5);
  // The sprite is centred on the head's screen point, and this flag lets it take the press that
  // would otherwise reach the pet.
  cover.acceptsInput = true;
  TapZone(kHead);
  EXPECT_EQ(Reaction(), "");
}

// ---- the bedroom ----

class BedroomTouch : public eptest::RoomTest {
 protected:
  // Waits until the snoring has begun, so a test can see it stop on waking.
  void SetUp() override {
    PrefsStore::SetInt("Sound", 1);
    Enter("BedRoom");
    StepSeconds(1);  // the snoring starts half a second in
  }
};

// Follows one wake-up to its end. The pet is still awake 2.9 s after the tap and asleep at 3.1 s,
// with pose, light, particles and snoring all back as before.
TEST_F(BedroomTouch, AHeadTapWakesThePetSilentlyAndItSleepsAgainThreeSecondsLaterInTheDark) {
  ASSERT_TRUE(Plays("Sleep"));
  ASSERT_EQ(EffectPlaying(), "snoring");
  // Starting from a lit room makes the later check for 0 meaningful, since falling asleep has to
  // switch the light off itself.
  RoomLight().intensity = 0.5f;  // someone switched the light on meanwhile
  TapZone(kHead);
  EXPECT_TRUE(Plays("Idle"));
  EXPECT_FALSE(Effects().isPlaying()) << "waking stops the snoring and makes no sound";
  eptest::ExpectNear(Pet().transform().position(), Actions().myPosAwakeInBed);
  EXPECT_FALSE(Handler().sleepParticles->gameObject().activeSelf());
  EXPECT_EQ(Handler().consecutiveHitCount, 0) << "a wake-up is no hit";
  StepSeconds(2.9f);
  EXPECT_TRUE(Plays("Idle"));
  StepSeconds(0.2f);
  EXPECT_TRUE(Plays("Sleep"));
  eptest::ExpectNear(Pet().transform().position(), echopet::kSleepingPoses[echopet::kCat].position);
  EXPECT_EQ(RoomLight().intensity, 0);
  EXPECT_EQ(Manager().lightSprite->spriteName, "light-off");
  EXPECT_TRUE(Handler().sleepParticles->isPlaying());
  EXPECT_EQ(EffectPlaying(), "snoring");
  EXPECT_TRUE(Effects().loop());
}

// The first tap schedules sleep 3 s later. The second comes at 1 s and must not move it: the check
// at 3.1 s finds the pet asleep, while a restarted wait would last until 4 s.
TEST_F(BedroomTouch, AHeadTapOnTheAwakePetDoesNothing) {
  TapZone(kHead);
  ASSERT_TRUE(Plays("Idle"));
  StepSeconds(1);
  TapZone(kHead);
  EXPECT_TRUE(Plays("Idle"));
  StepSeconds(2.1f);
  EXPECT_TRUE(Plays("Sleep")) << "the one pending sleep came on time";
}

TEST_F(BedroomTouch, TheDogWakesWithItsOwnClip) {
  // SetUp has already entered the room with another pet, so the choice is stored first and the
  // room entered again to bring the dog in.
  PrefsStore::SetInt("Character", 0);
  Enter("BedRoom");
  TapZone(kHead);
  EXPECT_TRUE(Plays("Idle2"));
}

}  // namespace
