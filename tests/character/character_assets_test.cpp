// What the pet template brings into each room: its soap patches, its colliders, its body.
#include <gtest/gtest.h>

#include "character/my_colliders.h"
#include "character/my_soap.h"
#include "platform/core/objects.h"
#include "platform/physics/rigid_body.h"
#include "props/paste.h"
#include "support/room_fixture.h"
#include "voice/voice_recognition_repeating.h"

namespace {

// Shares the room fixture's entered room and pet. Each test enters the rooms it needs itself,
// since this class adds no setup of its own.
class PetAssets : public eptest::RoomTest {};

TEST_F(PetAssets, InTheBathroomEverySoapPatchIsRegisteredHiddenWithItsCollider) {
  Enter("BathRoom");
  auto* bank = echopet::CharacterSoap::_instance.get();
  ASSERT_TRUE(bank);
  auto patches = Pet().GetComponentsInChildren<ep::SpriteRenderer>(true);
  ASSERT_GE(patches.size(), 4u);
  // The loop below runs over patches.size() but indexes mySoap, so equal sizes are what keep that
  // index in range.
  ASSERT_EQ(bank->mySoap.size(), patches.size());
  for (size_t i = 0; i < patches.size(); ++i) {
    ep::SpriteRenderer* patch = bank->mySoap[i].get();
    ASSERT_TRUE(patch);
    EXPECT_EQ(patch->gameObject().name(), "paste");
    EXPECT_FALSE(patch->enabled()) << "patches start hidden";
    auto* paste = patch->gameObject().GetComponent<echopet::Paste>();
    ASSERT_TRUE(paste);
    // The paste must hold the collider of its own object. A reference to a neighbour's collider
    // would soap the wrong patch.
    EXPECT_EQ(paste->myCollider.get(), patch->gameObject().GetComponent<ep::BoxCollider>());
    EXPECT_TRUE(paste->myCollider->enabled()) << "a hidden patch can still be soaped";
    // Layer 8 is the one the touch zone rays are cast against, so a patch on it could take a tap
    // meant for the zone behind it.
    EXPECT_NE(patch->gameObject().layer(), 8) << "patches never hide the touch zones";
  }
}

TEST_F(PetAssets, OutsideTheBathroomTheSoapGroupIsGone) {
  for (const char* room : {"MainRoom", "BedRoom", "Gym", "PlayGround"}) {
    SCOPED_TRACE(room);
    Enter(room);
    // Both the group component and its sprites are looked for, so a leftover patch without its
    // group fails too.
    EXPECT_FALSE(Pet().GetComponentInChildren<echopet::MySoap>(true));
    EXPECT_TRUE(Pet().GetComponentsInChildren<ep::SpriteRenderer>(true).empty());
  }
}

TEST_F(PetAssets, TheBodyColliderIsOffAndInTheBedroomOnlyTheHeadAnswers) {
  for (const char* room : {"MainRoom", "BedRoom"}) {
    SCOPED_TRACE(room);
    Enter(room);
    auto& colliders = *Pet().GetComponent<echopet::MyColliders>();
    // The tummy and both cheeks are expected to be the opposite of this flag: enabled in MainRoom,
    // disabled in BedRoom. The body and the head are the same in both rooms.
    const bool bed = std::string(room) == "BedRoom";
    ASSERT_TRUE(colliders.body && colliders.head && colliders.tummy);
    EXPECT_FALSE(colliders.body->enabled());
    EXPECT_TRUE(colliders.head->enabled());
    EXPECT_EQ(colliders.tummy->enabled(), !bed);
    EXPECT_EQ(colliders.leftCheek->enabled(), !bed);
    EXPECT_EQ(colliders.rightCheek->enabled(), !bed);
  }
}

TEST_F(PetAssets, ThePetStaysWhereTheRoomPutsIt) {
  Enter("Gym");
  const ep::Vec3 home = Pet().transform().position();
  // Two seconds of steps give physics time to move the body if its constraints let it. The
  // position before and after must agree.
  StepSeconds(2);
  eptest::ExpectNear(Pet().transform().position(), home);
  auto* body = Pet().GetComponent<ep::RigidBody>();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->constraints(), ep::Constraints::FreezeAll);
}

TEST_F(PetAssets, EveryTemplateCarriesWhatTheRoomsUse) {
  Enter("MainRoom");
  for (const char* name : {"Dog", "Owl", "Turtle", "Cactus", "Cat"}) {
    SCOPED_TRACE(name);
    // These instances stand beside the pet the room already has, so every lookup below goes
    // through this pointer and not through Pet().
    ep::GameObject* pet = ep::Instantiate(name);
    ASSERT_TRUE(pet);
    auto* actions = pet->GetComponent<echopet::DetectActions>();
    ASSERT_TRUE(actions);
    for (const ep::ClipHandle* clip :
         {&actions->hitAnim, &actions->hitCompleteAnim, &actions->tickleAnim,
          &actions->slapAnimLeft, &actions->slapAnimRight, &actions->fartAnim, &actions->towelAnim})
      EXPECT_TRUE(*clip);
    // The full hit must be named exactly "Hit", because other tests read its state and length by
    // that name. The slap and towel clips only need the word somewhere in their names.
    EXPECT_EQ(actions->hitCompleteAnim->name(), "Hit");
    EXPECT_NE(actions->slapAnimLeft->name().find("Slap"), std::string::npos);
    EXPECT_NE(actions->slapAnimRight->name().find("Slap"), std::string::npos);
    EXPECT_NE(actions->towelAnim->name().find("Towel"), std::string::npos);
    ASSERT_TRUE(actions->myTowel);
    EXPECT_FALSE(actions->myTowel->activeSelf());
    EXPECT_TRUE(pet->GetComponent<echopet::VoiceRecognitionRepeating>());
    EXPECT_TRUE(pet->GetComponent<ep::RigidBody>());
    EXPECT_TRUE(pet->GetComponent<echopet::MyColliders>());
    // Clips are played by name, so a template lacking one of these would fail only when its
    // activity starts, such as "Walk" on the treadmill.
    for (const char* clip : {"Sleep", "Idle", "Jump", "Fall", "Walk", "Run", "Success", "Fart"})
      EXPECT_TRUE(pet->GetComponent<ep::ClipPlayer>()->HasClip(clip)) << clip;
    // Destroying the instance before the next turn keeps the templates from piling up in the room.
    ep::Destroy(*pet);
  }
}

}  // namespace
