// The pet's seven action buttons outdoors, clicked on the real nature scene: the head-hit
// count and its stars, the three-hop jump and what cuts it short, the sleep effect on each
// pet, the fart puff, the sound rule and the popup guard.
#include <gtest/gtest.h>

#include <string>

#include "menus/popup_panel.h"
#include "nature/outdoor_offsets.h"
#include "platform/audio/audio_system.h"
#include "platform/render/particle_system.h"
#include "support/nature_fixture.h"

using echopet::kOutdoorOffsets;
using echopet::kOutdoorPlace;
using echopet::PopupPanel;
using echopet::VirtualAnimationHandler;

namespace {

// Compares the straight-line distance, so the tolerance covers the three axes together and not
// each one alone.
void ExpectNear(ep::Vec3 seen, ep::Vec3 wanted, float tolerance = 1e-3f) {
  EXPECT_LT(glm::distance(seen, wanted), tolerance)
      << "(" << seen.x << ", " << seen.y << ", " << seen.z << ") is not (" << wanted.x << ", "
      << wanted.y << ", " << wanted.z << ")";
}

// The position in this list is the pet's number, the same one that EnterAndShow() takes and that
// indexes kOutdoorOffsets. The order has to match both.
const char* const kPets[] = {"dog", "owl", "turtle", "cat"};

class OutdoorActions : public eptest::NatureTest {
 protected:
  // The clip's own length, regardless of playback speed. A test of a clip that plays faster has to
  // divide by the speed itself.
  float ClipLength(const std::string& clip) { return PetClips().State(clip)->length(); }
  float PetY() { return Pet().transform().localPosition().y; }
  bool StarsPlaying() {
    // There is no stars object before the first knock-out, hence the null check. Later the object
    // may still exist with its effect stopped, so emission is what decides.
    ep::GameObject* stars = Actions().starParticles();
    return stars && stars->GetComponent<ep::ParticleSystem>()->isEmitting();
  }
  ep::ParticleSystem& SleepEffect() { return *Actions().sleepParticles.get(); }
  // Puffs of the fart under the pet.
  int Puffs() {
    // Looks at the pet's direct children only, and each name match adds 1.
    int n = 0;
    const ep::Transform& pet = Pet().transform();
    for (int i = 0; i < pet.childCount(); ++i) n += pet.GetChild(i).gameObject().name() == "poofV";
    return n;
  }
  // The first puff found, or null when there is none, so check Puffs() before following the
  // pointer.
  ep::GameObject* Puff() {
    const ep::Transform& pet = Pet().transform();
    for (int i = 0; i < pet.childCount(); ++i)
      if (pet.GetChild(i).gameObject().name() == "poofV") return &pet.GetChild(i).gameObject();
    return nullptr;
  }
  // Steps until the jump is in its second hop's fall.
  void JumpIntoSecondFall() {
    ASSERT_TRUE(Click("Jump"));
    // Waits for the hop number and the clip together, because every hop has a fall of its own. The
    // limit of 600 frames is ten seconds.
    for (int i = 0; i < 600 && !(Actions().countOfJump() == 2 && Plays("Fall")); ++i) Step();
    ASSERT_EQ(Actions().countOfJump(), 2);
    ASSERT_TRUE(Plays("Fall"));
    Step(5);
    // Well above the rest height of 10, so that a return to rest is a clear jump in position and
    // not the end of the fall.
    ASSERT_GT(PetY(), 12.0f) << "high in the air";
  }
};

// The parameter is the pet's number, 0 to 3.
class ActionsOfEachPet : public OutdoorActions, public testing::WithParamInterface<int> {};

std::string PetName(const testing::TestParamInfo<int>& info) {
  return kPets[info.param];
}

TEST_P(ActionsOfEachPet, ThreeHeadHitsGiveTwoBonksThenTheKnockOutWithStarsAQuarterIn) {
  const int n = GetParam();
  EnterAndShow(1, n);
  ASSERT_TRUE(Click("HeadHit"));
  EXPECT_TRUE(Plays("Hitstart"));
  EXPECT_FLOAT_EQ(PetClips().Speed("Hitstart"), 2.5f);
  EXPECT_EQ(VoicePlaying(), "punch");
  EXPECT_EQ(Actions().consecutiveHitCount(), 1);
  // Three frames are 0.05 s, so these are quick hits in a row.
  Step(3);
  ASSERT_TRUE(Click("HeadHit"));
  EXPECT_TRUE(Plays("Hitstart"));
  EXPECT_EQ(Actions().consecutiveHitCount(), 2);
  Step(3);
  ASSERT_TRUE(Click("HeadHit"));
  EXPECT_TRUE(Plays("Hit"));
  // The knock-out plays at normal speed, so a quarter of the clip's length is also that many
  // seconds on the clock.
  EXPECT_FLOAT_EQ(PetClips().Speed("Hit"), 1);
  // The count runs 1, 2, 0: it is reset by the third hit itself and not when the clip ends.
  EXPECT_EQ(Actions().consecutiveHitCount(), 0);

  const float quarter = ClipLength("Hit") / 4;
  // The checks stand 0.05 s before and after the quarter mark, which pins the moment the stars
  // appear.
  StepSeconds(quarter - 0.05f);
  EXPECT_FALSE(StarsPlaying()) << "no stars before a quarter of the clip";
  StepSeconds(0.1f);
  ASSERT_TRUE(StarsPlaying());
  EXPECT_EQ(VoicePlaying(), "headhit");
  const ep::Vec3 from = Actions().transform().position();
  const ep::Vec2 offset = kOutdoorOffsets[n].headStars;
  // Only x and y follow the pet; the stars' depth is fixed at 0 wherever the pet stands.
  ExpectNear(Actions().starParticles()->transform().position(),
             {from.x + offset.x, from.y + offset.y, 0});

  ASSERT_TRUE(Click("HeadHit"));
  EXPECT_TRUE(Plays("Hitstart")) << "the fourth hit starts the count again";
  EXPECT_EQ(Actions().consecutiveHitCount(), 1);
  EXPECT_FALSE(StarsPlaying()) << "the next reaction ends the stars";
}

TEST_P(ActionsOfEachPet, SleepPutsTheEffectOnThePetAndIdlesAfterTenSeconds) {
  const int n = GetParam();
  EnterAndShow(1, n);
  ASSERT_TRUE(Click("Sleep"));
  EXPECT_TRUE(Plays("Sleep"));
  // The effect has to hang under the pet being shown, because its offset is given in that pet's
  // local space.
  EXPECT_EQ(SleepEffect().transform().parent(), &Pet().transform());
  ExpectNear(SleepEffect().transform().localPosition(), kOutdoorOffsets[n].sleepEffect, 1e-5f);
  EXPECT_TRUE(SleepEffect().isEmitting());
  EXPECT_EQ(VoicePlaying(), "snoring");
  // The snoring loops to fill the whole sleep, and so has to be stopped when the pet idles.
  EXPECT_TRUE(Voice().loop());
  // Checked at 9.8 s and again at 10.1 s, on both sides of the ten-second end.
  StepSeconds(9.8f);
  EXPECT_TRUE(Plays("Sleep"));
  EXPECT_TRUE(SleepEffect().isEmitting());
  StepSeconds(0.3f);
  EXPECT_TRUE(Plays("Idle"));
  EXPECT_FALSE(SleepEffect().isEmitting());
  EXPECT_EQ(VoicePlaying(), "");
}

INSTANTIATE_TEST_SUITE_P(Outdoors, ActionsOfEachPet, testing::Values(0, 1, 2, 3), PetName);

TEST_F(OutdoorActions, TheOwlsSleepEffectSitsAtItsPlace) {
  EnterAndShow(1, echopet::kOwl);
  ASSERT_TRUE(Click("Sleep"));
  // The test for each pet compares with kOutdoorOffsets and would follow a change to that table.
  // These literal numbers hold the owl's entry in place.
  ExpectNear(SleepEffect().transform().localPosition(), {-1, 3, 1.486676f}, 1e-5f);
}

TEST_F(OutdoorActions, AJumpIsThreeHopsUpToTwentyTwoAndEndsAtRest) {
  EnterAndShow();
  ASSERT_TRUE(Click("Jump"));
  EXPECT_TRUE(Actions().isJumping);
  EXPECT_TRUE(Plays("Jump"));
  float highest = 0;
  int falls = 0;
  bool falling = false;
  for (int i = 0; i < 60 * 8 && Actions().isJumping; ++i) {
    Step();
    highest = std::max(highest, PetY());
    // Counts the start of a fall, not its frames: Fall, Fall, Jump, Fall gives 2. The flag has to
    // be updated after this check, or no start would ever be seen.
    if (Plays("Fall") && !falling) ++falls;
    falling = Plays("Fall");
  }
  EXPECT_FALSE(Actions().isJumping);
  EXPECT_EQ(falls, 3);
  // The count keeps its last value after the jump is over.
  EXPECT_EQ(Actions().countOfJump(), 3);
  // The height is sampled once per frame, so the peak is held to a band around 22 and not to the
  // exact value.
  EXPECT_GT(highest, 21.0f);
  EXPECT_LT(highest, 23.5f);
  EXPECT_TRUE(Plays("Idle"));
  EXPECT_LT(PetY(), 10.2f) << "it ends where the last fall stopped";
  EXPECT_GT(PetY(), 8.0f);
}

TEST_F(OutdoorActions, JumpPressedDuringAJumpIsIgnored) {
  EnterAndShow();
  JumpIntoSecondFall();
  const float y = PetY();
  ASSERT_TRUE(Click("Jump"));
  EXPECT_EQ(Actions().countOfJump(), 2);
  EXPECT_TRUE(Plays("Fall")) << "the fall goes on";
  // One more frame has to bring the pet lower, which shows that the ignored press did not restart
  // the hop or freeze it.
  Step();
  EXPECT_LT(PetY(), y);
}

// Any action but the jump cuts a jump short and puts the pet back at its place.
class CutsTheJump : public OutdoorActions, public testing::WithParamInterface<const char*> {};

TEST_P(CutsTheJump, BackAtRestHeight) {
  EnterAndShow();
  JumpIntoSecondFall();
  ASSERT_TRUE(Click(GetParam()));
  EXPECT_FALSE(Actions().isJumping);
  // The pet is back right after the press, with no glide down. The second check, half a second
  // later, shows that the old jump does not move it again.
  ExpectNear(Pet().transform().localPosition(), {-12.3f, 10, -15});
  Step(30);
  ExpectNear(Pet().transform().localPosition(), kOutdoorPlace);
}

// Jump is not in the list because a press on it during a jump is ignored.
INSTANTIATE_TEST_SUITE_P(Outdoors, CutsTheJump,
                         testing::Values("Dance", "Fart", "Tickling", "HeadHit", "Slap", "Sleep"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

TEST_F(OutdoorActions, TheFartPuffComesAtHalfTheClipAndGoesASecondLater) {
  EnterAndShow();
  ASSERT_TRUE(Click("Fart"));
  EXPECT_TRUE(Plays("Fart"));
  const float half = ClipLength("Fart") / 2;
  StepSeconds(half - 0.05f);
  EXPECT_EQ(Puffs(), 0);
  EXPECT_EQ(VoicePlaying(), "");
  StepSeconds(0.1f);
  ASSERT_EQ(Puffs(), 1);
  ExpectNear(Puff()->transform().localPosition(), {0, 0.93f, -0.56f}, 1e-5f);
  EXPECT_TRUE(Puff()->GetComponent<ep::ParticleSystem>()->isPlaying());
  EXPECT_EQ(VoicePlaying(), "fart");
  // The puff came at half the clip. It is checked about 0.95 s after that, still there, and at
  // about 1.15 s, gone.
  StepSeconds(0.9f);
  EXPECT_EQ(Puffs(), 1);
  StepSeconds(0.2f);
  EXPECT_EQ(Puffs(), 0) << "gone a second after it came";
}

TEST_F(OutdoorActions, NoPuffWhenTheFartIsOverByHalfItsLength) {
  EnterAndShow();
  ASSERT_TRUE(Click("Fart"));
  // With a clip of 2 s, the tickle would come at 0.5 s and the check at 1.5 s, past the moment at
  // 1 s when the puff was due.
  StepSeconds(ClipLength("Fart") / 4);
  ASSERT_TRUE(Click("Tickling"));
  StepSeconds(ClipLength("Fart") / 2);
  EXPECT_EQ(Puffs(), 0);
  EXPECT_NE(VoicePlaying(), "fart");
}

TEST_F(OutdoorActions, ADanceLoopsItsMusicForTenSecondsThenIdles) {
  EnterAndShow();
  ASSERT_TRUE(Click("Dance"));
  EXPECT_TRUE(Plays("Dance"));
  EXPECT_EQ(VoicePlaying(), "dance");
  EXPECT_TRUE(Voice().loop());
  StepSeconds(9.9f);
  EXPECT_TRUE(Plays("Dance"));
  EXPECT_EQ(VoicePlaying(), "dance");
  StepSeconds(0.2f);
  EXPECT_TRUE(Plays("Idle"));
  EXPECT_EQ(VoicePlaying(), "");
}

TEST_F(OutdoorActions, ASlapGoesBackToIdleAfterItsShortenedLength) {
  EnterAndShow();
  ASSERT_TRUE(Click("Slap"));
  // Either side may come up. If neither plays, this falls to SlapR and the next line fails.
  const std::string side = Plays("SlapL") ? "SlapL" : "SlapR";
  ASSERT_TRUE(Plays(side)) << "one side or the other";
  EXPECT_FLOAT_EQ(PetClips().Speed(side), 5.5f);
  EXPECT_TRUE(Actions().isPlayingSlapAnim());
  EXPECT_EQ(VoicePlaying(), "slap");
  // At 5.5 times the speed a clip of 1.1 s is over in 0.2 s; three frames are added as a margin.
  StepSeconds(ClipLength(side) / 5.5f + 0.05f);
  EXPECT_FALSE(Actions().isPlayingSlapAnim());
  EXPECT_TRUE(Plays("Idle"));
}

TEST_F(OutdoorActions, BothSlapSidesComeUp) {
  EnterAndShow();
  bool left = false, right = false;
  // If the sides were drawn evenly, 40 presses would miss one of them about twice in a trillion
  // runs. The loop stops as soon as both have been seen.
  for (int i = 0; i < 40 && !(left && right); ++i) {
    ASSERT_TRUE(Click("Slap"));
    left |= Plays("SlapL");
    right |= Plays("SlapR");
    Step();
  }
  EXPECT_TRUE(left);
  EXPECT_TRUE(right);
}

// The sound rule: the pet's sounds play only with "Sound" 1, except the jump's cheer.
struct SoundCase {
  const char* action;
  const char* sound;
  bool playsWithSoundOff;
};

class SoundRule : public OutdoorActions, public testing::WithParamInterface<SoundCase> {};

TEST_P(SoundRule, OnlyTheJumpCheersWithTheSoundOff) {
  const SoundCase& c = GetParam();
  for (int stored : {1, 0}) {
    SCOPED_TRACE(stored);
    EnterAndShow();
    // Written after entering, because the scene start changes the stored value itself. It also
    // shows that the setting is read at the press.
    ep::PrefsStore::SetInt("Sound", stored);
    ASSERT_TRUE(Click(c.action));
    // The condition groups as (stored == 1 || playsWithSoundOff) ? sound : "". With 0 stored, Jump
    // still expects "yippee" and Dance expects silence.
    EXPECT_EQ(VoicePlaying(), stored == 1 || c.playsWithSoundOff ? c.sound : "");
  }
}

// Fart has no row, since its sound comes at half the clip and not at the press.
INSTANTIATE_TEST_SUITE_P(
    Outdoors, SoundRule,
    testing::Values(SoundCase{"Dance", "dance", false}, SoundCase{"Tickling", "tickling", false},
                    SoundCase{"HeadHit", "punch", false}, SoundCase{"Slap", "slap", false},
                    SoundCase{"Sleep", "snoring", false}, SoundCase{"Jump", "yippee", true}),
    [](const testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.action); });

TEST_F(OutdoorActions, TheSceneStartSwitchesTheStoredSoundOnButStaysSilent) {
  EnterAndShow(0);
  EXPECT_EQ(ep::PrefsStore::GetInt("Sound"), 1) << "switched on for the next scene";
  // The volume was settled from the old value 0, so the stored 1 takes effect only at a later
  // scene start.
  EXPECT_FLOAT_EQ(ep::AudioListener::volume(), 0) << "this visit stays silent";
}

// Under a popup only the head hit and the slap still act.
struct PopupCase {
  const char* action;
  const char* clip;
  bool acts;
};

class UnderAPopup : public OutdoorActions, public testing::WithParamInterface<PopupCase> {};

TEST_P(UnderAPopup, TheGuardedActionsDoNothing) {
  const PopupCase& c = GetParam();
  EnterAndShow();
  // Only the flag is set and no popup is opened, so the clicks still land and the guard in each
  // action is what gets tested.
  PopupPanel::popupPanelActive = true;
  ASSERT_TRUE(Click(c.action));
  EXPECT_EQ(Plays(c.clip), c.acts);
  // A blocked action must leave nothing half started: the pet stays in Idle and no jump begins.
  if (!c.acts) {
    EXPECT_TRUE(Plays("Idle"));
    EXPECT_FALSE(Actions().isJumping);
  }
}

// Slap has no row, because it may play either of two clips and a row names just one.
INSTANTIATE_TEST_SUITE_P(
    Outdoors, UnderAPopup,
    testing::Values(PopupCase{"Dance", "Dance", false}, PopupCase{"Fart", "Fart", false},
                    PopupCase{"Tickling", "Tickling", false}, PopupCase{"Jump", "Jump", false},
                    PopupCase{"Sleep", "Sleep", false}, PopupCase{"HeadHit", "Hitstart", true}),
    [](const testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.action); });

TEST_F(OutdoorActions, EveryPetReachesAllSevenActionButtons) {
  const char* actions[] = {"Dance", "Fart", "Tickling", "HeadHit", "Slap", "Jump", "Sleep"};
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(kPets[n]);
    EnterAndShow(1, n);
    // The cat has a button group of its own, and the other three pets share one.
    ep::GameObject& group = *(n == echopet::kCat ? Panel().catAnimations : Panel().otherAnimations);
    ASSERT_TRUE(group.activeInHierarchy());
    for (const char* a : actions) {
      ep::GameObject* button = Find(a);
      ASSERT_TRUE(button) << a;
      EXPECT_TRUE(button->activeInHierarchy()) << a;
      // Makes sure that the button found by name belongs to this pet's group and not to the other.
      EXPECT_TRUE(button->transform().IsChildOf(group.transform())) << a;
    }
  }
}

}  // namespace
