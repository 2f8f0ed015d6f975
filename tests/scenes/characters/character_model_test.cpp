// The four characters as the game uses them: every clip the game plays, the touch zones
// a camera ray finds, clips that end, and the talking and dancing layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/characters.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "scenes/characters/character_bones.h"
#include "scenes/characters/character_model.h"

namespace echopet::characters {
namespace {

// Indexed by character number, so the order must match kDog, kOwl, kTurtle and kCat.
const char* const kCharacterNames[] = {"Dog", "Owl", "Turtle", "Cat"};

// The result becomes part of the test's name, where googletest accepts only letters, digits and
// underscores and wants each name once.
std::string CharacterName(const testing::TestParamInfo<int>& info) {
  return kCharacterNames[info.param];
}

const char* const kZones[] = {bones::kHead,     bones::kSpine1,  bones::kLeftEar,
                              bones::kRightEar, bones::kLeftEye, bones::kRightEye};

class CharacterTest : public testing::TestWithParam<int> {
 protected:
  // Members are built in the order they are declared: the engine must exist before an object is
  // created in it, and the object before the model is built on it. Moving these lines would break
  // that.
  ep::Engine engine_;
  ep::GameObject& root_ = ep::CreateObject("Character");
  CharacterModel model_ = BuildCharacterModel(root_, GetParam());

  // Tries the transform's own Find first, then searches the whole tree. It never reports a
  // failure: for an unknown name it returns the root, so a test that must be sure compares the
  // name of what it got.
  ep::Transform& Bone(const std::string& name) {
    ep::Transform* t = root_.transform().Find(name);
    if (!t) t = &FindDeep(root_.transform(), name);
    return *t;
  }
  // Searches depth first and returns its own starting transform to mean "not found". That is why
  // the caller compares the name of the result: a child already known not to match, handed back
  // unchanged, means its branch holds nothing.
  static ep::Transform& FindDeep(ep::Transform& t, const std::string& name) {
    for (int i = 0; i < t.childCount(); ++i) {
      ep::Transform& c = t.GetChild(i);
      if (c.gameObject().name() == name) return c;
      ep::Transform& below = FindDeep(c, name);
      if (below.gameObject().name() == name) return below;
    }
    return t;
  }
  // Rounds up to whole frames at 60 a second and returns the time they stand for: 0.01 s becomes
  // one frame, or 1/60 s.
  float Seconds(float s) {
    const int frames = static_cast<int>(std::ceil(s * 60));
    engine_.StepFrames(frames);
    return frames / 60.0f;
  }
};

TEST_P(CharacterTest, CarriesEveryClipTheGamePlays) {
  std::vector<std::string> required = {"Sleep",    "Idle",    "Jump",  "Fall",  "Walk",
                                       "Run",      "Success", "Fart",  "Hit",   "Hitstart",
                                       "Tickling", "SlapL",   "SlapR", "Dance", "Listen"};
  if (GetParam() == kDog) required.push_back("Idle2");
  const CharacterClips& c = model_.clips;
  // These are the clip names the model assigns to each role, added to the fixed names above; a
  // role left empty or misspelt then fails as a missing clip.
  for (const std::string* role :
       {&c.idle, &c.sleep, &c.listen, &c.hit, &c.hitComplete, &c.tickle, &c.slapLeft, &c.slapRight,
        &c.fart, &c.towel, &c.success, &c.jump, &c.fall, &c.walk, &c.run, &c.dance})
    required.push_back(*role);
  ASSERT_GE(c.talk.size(), 2u);
  required.insert(required.end(), c.talk.begin(), c.talk.end());
  for (const std::string& name : required) {
    EXPECT_TRUE(model_.player->HasClip(name)) << name;
    // A clip may be present and still hold next to nothing, so its length is checked as well.
    EXPECT_GT(model_.ClipLength(name), 0.2f) << name;
  }
  EXPECT_EQ(c.hitComplete, "Hit");
  EXPECT_NE(c.slapLeft.find("Slap"), std::string::npos);
  EXPECT_NE(c.slapRight.find("Slap"), std::string::npos);
  EXPECT_NE(c.towel.find("Towel"), std::string::npos);
  EXPECT_EQ(c.fart, "Fart");
  if (GetParam() == kDog) {
    EXPECT_EQ(c.idle2, "Idle2");
  }
  for (const char* p : {"TalkDance", "IdleTalk"}) {
    const ep::AnimatorParameter* param = model_.animator->controller()->FindParameter(p);
    ASSERT_NE(param, nullptr) << p;
    // The talking and dancing tests below switch these two with SetBool, so they must be of the
    // Bool kind.
    EXPECT_EQ(param->kind, ep::ParameterKind::Bool) << p;
  }
}

TEST_P(CharacterTest, StandsThreeToFourUnitsTallOnItsFeet) {
  // One frame poses the model, so the bounds read below are those of the standing pet.
  engine_.Step();
  float low = 1e9f, high = -1e9f;
  for (ep::Renderer* r : root_.GetComponentsInChildren<ep::Renderer>()) {
    // The shadow is not part of the body and would distort the lowest and highest points.
    if (r->gameObject().name() == "Shadow") continue;
    low = std::min(low, r->bounds().min().y);
    high = std::max(high, r->bounds().max().y);
  }
  EXPECT_NEAR(low, 0, 0.12f);
  EXPECT_GT(high, 3.0f);
  EXPECT_LT(high, 4.3f);
  // The stated height has to follow the skeleton: the head bone's y plus 0.9, within 0.25. A head
  // bone at 2.6 allows 3.25 to 3.75.
  EXPECT_NEAR(model_.height, Bone(bones::kHead).position().y + 0.9f, 0.25f);
}

// A camera like a room's, in front and a little above; the zone's screen point is the
// centre of its collider, as the scenario runner takes it.
struct CameraPlace {
  ep::Vec3 position;
  ep::Vec3 euler;
};
// One view is nearly level, pitched by 4 degrees; the other looks down from y 6.5 at 24 degrees
// and slightly from the side, where one zone could more easily cover another.
const CameraPlace kCameras[] = {{{0, 2.2f, -11}, {4, 0, 0}}, {{0.8f, 6.5f, -9.5f}, {24, -4, 0}}};

TEST_P(CharacterTest, ARayThroughEachZoneHitsThatZone) {
  ep::GameObject& cam = ep::CreateObject("Main Camera");
  cam.SetTag(ep::Camera::kMainTag);
  auto& camera = cam.AddComponent<ep::Camera>();
  for (const CameraPlace& place : kCameras) {
    cam.transform().SetPosition(place.position);
    cam.transform().SetEulerAngles(place.euler);
    engine_.Step();
    for (const char* zone : kZones) {
      ep::Transform& bone = Bone(zone);
      // Bone returns the root for an unknown name, so this check comes before the collider is
      // looked up.
      ASSERT_EQ(bone.gameObject().name(), zone);
      auto* box = bone.gameObject().GetComponent<ep::BoxCollider>();
      ASSERT_NE(box, nullptr) << zone;
      EXPECT_EQ(bone.gameObject().layer(), 8) << zone;
      const ep::Vec3 screen = camera.WorldToScreenPoint(box->worldCenter());
      const ep::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
      // The ray sees layer 8 only and reports what it meets there, so a zone lying in front of the
      // wanted one makes the name check fail.
      const ep::RaycastHit hit = ep::physics::Raycast(ray, 100, ep::LayerBit(8));
      ASSERT_TRUE(hit) << zone << " from " << place.position.y;
      EXPECT_EQ(hit.gameObject()->name(), zone) << "from camera at y " << place.position.y;
    }
  }
}

TEST_P(CharacterTest, OneShotClipsEndAtTheirLengthAndGoBackToIdle) {
  engine_.Step();
  for (const std::string& clip :
       {model_.clips.hit, model_.clips.hitComplete, model_.clips.tickle, model_.clips.slapLeft,
        model_.clips.fart, model_.clips.towel, model_.clips.success}) {
    model_.player->Play(clip);
    const float length = model_.ClipLength(clip);
    // Stops two frames short of the end; the four frames further down then go two past it. A clip
    // of 1 s is still playing after 58 frames and over after 62.
    engine_.StepFrames(static_cast<int>(length * 60) - 2);
    EXPECT_TRUE(model_.player->IsPlaying(clip)) << clip;
    engine_.StepFrames(4);
    EXPECT_FALSE(model_.player->IsPlaying(clip)) << clip;
    // The return to Idle is given one more frame after the clip has ended.
    engine_.Step();
    EXPECT_TRUE(model_.player->IsPlaying("Idle")) << "after " << clip;
  }
  for (const std::string& clip : {model_.clips.idle, model_.clips.sleep, model_.clips.walk,
                                  model_.clips.jump, model_.clips.fall, model_.clips.dance}) {
    model_.player->Play(clip);
    // Two and a half lengths is far past the end of a clip that does not loop.
    Seconds(model_.ClipLength(clip) * 2.5f);
    EXPECT_TRUE(model_.player->IsPlaying(clip)) << clip << " loops";
  }
}

// The jaw's local transform, as one number that changes when the mouth moves.
float MouthOpening(ep::Transform& jaw) {
  // Adds the absolute rotation parts to the vertical scale, so a jaw that turns and one that
  // stretches both register, whichever way it turns.
  const ep::Quat q = jaw.localRotation();
  return jaw.localScale().y + std::abs(q.x) + std::abs(q.y) + std::abs(q.z);
}

TEST_P(CharacterTest, TalkingMovesTheMouthOverTheClipBelow) {
  ep::Transform& jaw = Bone(bones::kJaw);
  ep::Transform& thigh = Bone(bones::kLeftThigh);
  // Walking is used because it moves the legs and not the jaw, so the two layers can be measured
  // apart.
  model_.player->Play(model_.clips.walk);
  engine_.StepFrames(30);
  // Steps the given number of frames and reports how far mouth and leg travelled between their
  // extremes.
  auto sample = [&](int frames, float& mouthRange, float& legRange) {
    float mouthLow = 1e9f, mouthHigh = -1e9f, legLow = 1e9f, legHigh = -1e9f;
    for (int i = 0; i < frames; ++i) {
      engine_.Step();
      mouthLow = std::min(mouthLow, MouthOpening(jaw));
      mouthHigh = std::max(mouthHigh, MouthOpening(jaw));
      legLow = std::min(legLow, thigh.localRotation().x);
      legHigh = std::max(legHigh, thigh.localRotation().x);
    }
    mouthRange = mouthHigh - mouthLow;
    legRange = legHigh - legLow;
  };
  float quietMouth, quietLegs, talkMouth, talkLegs;
  sample(60, quietMouth, quietLegs);
  model_.animator->SetBool("IdleTalk", true);
  // The talking layer gets 20 frames to come in, so the sample does not include the change itself.
  engine_.StepFrames(20);
  sample(60, talkMouth, talkLegs);
  EXPECT_LT(quietMouth, 1e-4f);
  EXPECT_GT(talkMouth, 0.5f);
  // The walk goes on under the talking.
  EXPECT_GT(quietLegs, 0.1f);
  // Both samples last 60 frames, so the leg's range may be compared directly; talking may alter it
  // by a tenth at most.
  EXPECT_NEAR(talkLegs, quietLegs, quietLegs * 0.1f);

  model_.animator->SetBool("IdleTalk", false);
  engine_.StepFrames(30);
  float afterMouth, afterLegs;
  sample(30, afterMouth, afterLegs);
  EXPECT_LT(afterMouth, 1e-4f);
}

TEST_P(CharacterTest, TalkDanceDancesOverIdle) {
  ep::Transform& pelvis = Bone(bones::kPelvis);
  engine_.StepFrames(10);
  auto bounce = [&] {
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 120; ++i) {
      engine_.Step();
      low = std::min(low, pelvis.localPosition().y);
      high = std::max(high, pelvis.localPosition().y);
    }
    return high - low;
  };
  // Idle moves the pelvis a little too, so its range is measured first as the base for the
  // comparison.
  const float idle = bounce();
  model_.animator->SetBool("TalkDance", true);
  engine_.StepFrames(20);
  const float dancing = bounce();
  EXPECT_TRUE(model_.player->IsPlaying("Idle"));
  EXPECT_GT(dancing, 0.08f);
  // With an idle range of 0.02 the dance must exceed 0.13; the added 0.05 keeps the test
  // meaningful when idle hardly moves.
  EXPECT_GT(dancing, idle * 4 + 0.05f);
}

TEST_P(CharacterTest, ClipsShowWhatTheyAreNamed) {
  engine_.Step();
  ep::Transform& head = Bone(bones::kHead);
  ep::Transform& eye = Bone(bones::kLeftEyeBall);
  // Taken before any clip is played here, as the standing height that the sleep and hit checks
  // compare with.
  const ep::Vec3 restHead = head.position();
  auto at = [&](const std::string& clip, float seconds) {
    model_.player->Play(clip);
    Seconds(seconds);
  };
  // Asleep: eyes shut, curled lower.
  at(model_.clips.sleep, 1);
  EXPECT_LT(eye.localScale().y, 0.2f);
  EXPECT_LT(head.position().y, restHead.y - 0.2f);
  // Slaps throw the head to opposite sides: SlapL towards the character's left (+x).
  at(model_.clips.slapLeft, 0.4f);
  // The point one unit along the head's -z, less the head's position, gives the direction of the
  // face; its x tells which side it is turned to.
  const float left = head.TransformPoint({0, 0, -1}).x - head.position().x;
  at(model_.clips.slapRight, 0.4f);
  const float right = head.TransformPoint({0, 0, -1}).x - head.position().x;
  EXPECT_GT(left, 0.3f);
  EXPECT_LT(right, -0.3f);
  // Listening tilts the head.
  at(model_.clips.listen, 0.5f);
  // An upright head has its up direction along y with x near 0, so a large x of either sign is a
  // tilt.
  EXPECT_GT(std::abs(head.TransformDirection({0, 1, 0}).x), 0.2f);
  // Walking swings the legs to opposite sides.
  at(model_.clips.walk, 0.01f);
  // The product is negative only when the thighs are turned in opposite senses.
  EXPECT_LT(Bone(bones::kLeftThigh).localRotation().x * Bone(bones::kRightThigh).localRotation().x,
            0);
  // The big head hit sinks the character and squints its eyes while the stars show.
  at(model_.clips.hitComplete, model_.ClipLength(model_.clips.hitComplete) / 4 + 0.3f);
  EXPECT_LT(head.position().y, restHead.y - 0.15f);
  EXPECT_LT(eye.localScale().y, 0.6f);
}

// The parameters are the character numbers themselves, which CharacterName uses to index the name
// table.
INSTANTIATE_TEST_SUITE_P(AllFour, CharacterTest, testing::Values(kDog, kOwl, kTurtle, kCat),
                         CharacterName);

TEST(CharacterModel, KeepsItsDescriptionOnTheCharacter) {
  ep::Engine engine;
  ep::GameObject& root = ep::CreateObject("Pet");
  // The returned model is dropped on purpose: the test reads it back from the component left on
  // the object.
  BuildCharacterModel(root, 7);  // not a character number: the cat
  auto* info = root.GetComponent<CharacterModelInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->model.characterNo, kCat);
  EXPECT_EQ(info->model.name, "Cat");
  ASSERT_TRUE(info->model.towel);
  EXPECT_FALSE(info->model.towel->activeSelf());
  // The body stays off layer 8, so a ray limited to the touch zones is not stopped by it.
  EXPECT_EQ(info->model.body->gameObject().layer(), 0);
}

}  // namespace
}  // namespace echopet::characters
