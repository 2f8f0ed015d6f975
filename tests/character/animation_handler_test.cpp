// The action controller's own buttons and its room preparations.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/core/objects.h"
#include "platform/core/world.h"
#include "support/room_fixture.h"

using ep::PrefsStore;

namespace {

class Controller : public eptest::RoomTest {};

TEST_F(Controller, TheDanceLoopsItsClipEvenWithSoundOffAndEndsAfterTenSeconds) {
  PrefsStore::SetInt("Sound", 0);
  Enter("MainRoom");
  ASSERT_TRUE(Click("Dance"));
  EXPECT_EQ(EffectPlaying(), "dance");
  EXPECT_TRUE(Effects().loop());
  EXPECT_TRUE(log.Contains("sound = 0"));
  EXPECT_EQ(Handler().count, 1);
  // Set by hand so that the last check can see the end of the dance clear it.
  Handler().isPlayingSlapAnim = true;
  // The two steps add up to 10.1 s and stand on either side of the 10 s mark, so an end that came
  // too early or too late is caught.
  StepSeconds(9.9f);
  EXPECT_TRUE(Effects().isPlaying());
  StepSeconds(0.2f);
  EXPECT_TRUE(log.Contains("Called"));
  EXPECT_FALSE(Effects().isPlaying());
  EXPECT_FALSE(Effects().loop());
  EXPECT_FALSE(Handler().isPlayingSlapAnim) << "the end of a dance ends the slap state";
}

TEST_F(Controller, TheFartPuffsOnlyWhileItsClipStillPlays) {
  PrefsStore::SetInt("Sound", 1);
  Enter("MainRoom");
  const float fart = Clips().State("Fart")->length();
  ASSERT_TRUE(Click("Fart"));
  EXPECT_TRUE(Plays("Fart"));
  EXPECT_TRUE(Handler().suspendActions);
  EXPECT_FALSE(Find("poof"));
  // The puff is due halfway through the clip, and the extra 0.05 s steps just past that moment.
  StepSeconds(fart / 2 + 0.05f);
  ep::GameObject* poof = Find("poof");
  ASSERT_TRUE(poof);
  eptest::ExpectNear(poof->transform().position(),
                     Pet().transform().position() + ep::Vec3(0, 1.82f, 1));
  EXPECT_EQ(EffectPlaying(), "fart");
  StepSeconds(1.05f);
  EXPECT_FALSE(ep::Engine::Get().world().FindIncludingInactive("poof")) << "gone after 1 s";
  // A second fart cut short by a tickle makes no puff.
  StepSeconds(fart);
  ASSERT_TRUE(Click("Fart"));
  // The tickle replaces the clip before its halfway point, so when the puff's moment comes the
  // fart no longer plays.
  Handler().PlayAnim("Tickling", 1.3f, 1);
  StepSeconds(fart / 2 + 0.05f);
  EXPECT_FALSE(Find("poof"));
}

TEST_F(Controller, DanceAndFartWaitWhileAPopupIsOpen) {
  Enter("MainRoom");
  // Opens the popup. Dance and Fart are then called directly, so the refusal must come from the
  // methods and not from a button that cannot be clicked.
  Manager().RecordVideo();
  Handler().Dance();
  Handler().Fart();
  EXPECT_FALSE(Effects().isPlaying());
  EXPECT_FALSE(Plays("Fart"));
  EXPECT_EQ(Handler().count, 0);
}

TEST_F(Controller, ThePlaybackSourceIsRaisedOutsideTheBedroomOnly) {
  Enter("MainRoom");
  EXPECT_FLOAT_EQ(Handler().audioPlayingSource->pitch(), 1.4f);
  Enter("BedRoom");
  EXPECT_FLOAT_EQ(Handler().audioPlayingSource->pitch(), 1);
}

TEST_F(Controller, TheTowelShowsExactlyForTheTowelReaction) {
  Enter("BathRoom");
  ep::GameObject& towel = *Actions().myTowel.get();
  Handler().PlayAnim("TowelDry", 1, 1);
  EXPECT_TRUE(towel.activeSelf());
  // Starting any other reaction must hide the towel at once, without waiting for the towel
  // reaction to run out.
  Handler().PlayAnim("Tickling", 1.3f, 1);
  EXPECT_FALSE(towel.activeSelf());
  Handler().PlayAnim("TowelDry", 1, 1);
  // Just past the reaction's 1 s, when the pet goes back to rest and actions are allowed again.
  StepSeconds(1.05f);
  EXPECT_FALSE(towel.activeSelf()) << "rest takes it off";
  EXPECT_FALSE(Handler().suspendActions);
}

}  // namespace
