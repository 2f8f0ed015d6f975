/*
 * Runs the pet's outdoor actions and their return to rest. Apart from Jump, an action puts the pet
 * back on its place, starts its clip through PlayAnim, which schedules the end, and adds its
 * sound. Jump goes round PlayAnim: it sets isJumping, and OnUpdate then moves the pet through
 * HopStep until the third landing calls RevertToIdle. The pet, its clip player and its voice are
 * looked up afresh on each use, so a change of pet needs no notice here.
 */
#include "nature/virtual_animation_handler.h"

#include "character/effect_sounds.h"
#include "character/my_animations.h"
#include "character/touch_zones.h"
#include "common/prefs_keys.h"
#include "menus/popup_panel.h"
#include "nature/dino_move.h"
#include "nature/outdoor_character.h"
#include "nature/outdoor_offsets.h"
#include "nature/outdoor_reaction.h"
#include "platform/anim/clip_player.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace echopet {

void VirtualAnimationHandler::OnStart() {
  _instance = this;
  ep::PrefsStore::SetInt(prefs::kSound, 1);
}

ep::GameObject* VirtualAnimationHandler::Pet() const {
  const DinoMove* dino = myDino.get();
  if (!dino) dino = DinoMove::_instance.get();
  return dino ? dino->turtle.get() : nullptr;
}

ep::ClipPlayer* VirtualAnimationHandler::PetClips() const {
  ep::GameObject* pet = Pet();
  return pet ? pet->GetComponent<ep::ClipPlayer>() : nullptr;
}

ep::AudioSource* VirtualAnimationHandler::Voice() const {
  ep::GameObject* pet = Pet();
  return pet ? pet->GetComponent<ep::AudioSource>() : nullptr;
}

MyAnimations* VirtualAnimationHandler::PetAnimations() const {
  ep::GameObject* pet = Pet();
  return pet ? pet->GetComponent<MyAnimations>() : nullptr;
}

void VirtualAnimationHandler::StopSleepEffect() const {
  if (auto* zs = sleepParticles.get()) zs->Stop();
}

void VirtualAnimationHandler::PlayAnim(const std::string& anim, float animLength, float animSpeed) {
  // Cancels stars still pending, so a reaction that wants its own must schedule them after this
  // call.
  StopStars();
  StartOutdoorReaction(
      *this, PetClips(), anim, animLength, animSpeed, isPlayingSlapAnim_,
      [this] { RevertToIdle(); }, [this] { RemoveSlap(); });
}

// Stars of a knock-out, shown or still to come, do not outlast it.
void VirtualAnimationHandler::StopStars() {
  CancelInvoke("ShowStars");
  touch::StopHeadStars(starParticles_);
}

// Shared end of the timed reactions and of a jump; clearing isJumping stops the hops from the next
// OnUpdate on.
void VirtualAnimationHandler::RevertToIdle() {
  StopSleepEffect();
  touch::StopHeadStars(starParticles_);
  isJumping = false;
  if (!Pet()) return;
  if (auto* voice = Voice()) {
    voice->SetLoop(false);
    voice->Stop();
  }
  if (auto* clips = PetClips()) clips->Play("Idle");
}

void VirtualAnimationHandler::StopRevert() {
  CancelInvoke("RevertToIdle");
  CancelInvoke("RemoveSlap");
}

void VirtualAnimationHandler::RemoveSlap() {
  EndOutdoorSlap(PetClips(), Voice(), isPlayingSlapAnim_);
}

// An action can interrupt a jump in mid-air: clearing isJumping ends the hops, and the move brings
// the pet back from whatever height it had.
void VirtualAnimationHandler::ResumePosition() {
  isJumping = false;
  if (ep::GameObject* pet = Pet()) pet->transform().SetLocalPosition(kOutdoorPlace);
}

// ---- the action buttons ----

void VirtualAnimationHandler::Dance() {
  if (PopupPanel::popupPanelActive) return;
  StopSleepEffect();
  ResumePosition();
  PlayAnim("Dance", kDanceSeconds, 1);
  PlayBankClipWhenOn(Voice(), &InGameSoundManager::dance, true);
}

void VirtualAnimationHandler::Fart() {
  if (PopupPanel::popupPanelActive) return;
  if (auto* voice = Voice()) voice->Stop();
  StopSleepEffect();
  ResumePosition();
  const MyAnimations* animations = PetAnimations();
  const float length = animations ? touch::LengthOf(animations->fartAnim) : 0.0f;
  PlayAnim("Fart", length, 1);
  // A second press before the puff drops the earlier one, so puffs do not pile up. A 2 s clip
  // puffs at 2 * 0.5 = 1 s.
  CancelInvoke("FartParticles");
  Invoke("FartParticles", length * kPuffDelayShare, [this] { FartParticles(); });
}

void VirtualAnimationHandler::FartParticles() {
  ep::ClipPlayer* clips = PetClips();
  // If another action has replaced the clip in the meantime, neither the sound nor the puff comes.
  if (!clips || !clips->IsPlaying("Fart")) return;
  PlayBankClipWhenOn(Voice(), &InGameSoundManager::fart, false);
  ep::GameObject* puff = ep::Instantiate("poofV");
  if (!puff) return;
  puff->transform().SetParent(&Pet()->transform(), false);
  puff->transform().SetLocalPosition(kPuffPlace);
  if (auto* particles = puff->GetComponent<ep::ParticleSystem>()) particles->Play();
  ep::Destroy(*puff, kPuffSeconds);
}

void VirtualAnimationHandler::Tickling() {
  if (PopupPanel::popupPanelActive) return;
  StopSleepEffect();
  ResumePosition();
  PlayAnim("Tickling", kTickleSeconds, 1);
  PlayBankClipWhenOn(Voice(), &InGameSoundManager::tickling, false);
}

void VirtualAnimationHandler::HeadHit() {
  StopSleepEffect();
  ResumePosition();
  const MyAnimations* animations = PetAnimations();
  static const ep::ClipHandle none;
  // The shared touch code gets PlayAnim and the star timer as callbacks. Stars are scheduled here
  // under "ShowStars", the name StopStars cancels.
  touch::HeadHit(
      consecutiveHitCount_, animations ? animations->hitStartAnim : none,
      animations ? animations->hitCompleteAnim : none,
      [this](const std::string& anim, float length, float speed) { PlayAnim(anim, length, speed); },
      [this](float delay) { Invoke("ShowStars", delay, [this] { ShowStars(); }); });
  PlayBankClipWhenOn(Voice(), &InGameSoundManager::punch, false);
}

void VirtualAnimationHandler::StarsPos() {
  ep::GameObject* stars = starParticles_.get();
  const OutdoorOffsets* offsets = OffsetsOfCurrentPet();
  if (stars && offsets) touch::PlaceHeadStars(*stars, transform().position(), offsets->headStars);
}

void VirtualAnimationHandler::ShowStars() {
  touch::HeadStars(starParticles_);
  // Comes after HeadStars has been given the reference, since StarsPos skips an empty one, and
  // before the particles start.
  StarsPos();
  touch::PlayHeadStars(starParticles_);
  PlayBankClipWhenOn(Voice(), &InGameSoundManager::headhit, false);
}

void VirtualAnimationHandler::Slap() {
  StopSleepEffect();
  ResumePosition();
  const MyAnimations* animations = PetAnimations();
  const bool left = ep::Random::Range(0, 2) == 0;
  const ep::ClipHandle none;
  const ep::ClipHandle& clip =
      animations ? (left ? animations->slapAnimLeft : animations->slapAnimRight) : none;
  const char* side = left ? "SlapL" : "SlapR";
  ep::Log(std::string("slap = ") + side);
  // The delay is playing time, not clip length: a 1 s clip at speed 2 would end after 0.5 s.
  PlayAnim(side, touch::LengthOf(clip) / touch::kSlapSpeed, touch::kSlapSpeed);
  PlayBankClipWhenOn(Voice(), &InGameSoundManager::slap, false);
}

void VirtualAnimationHandler::Sleep() {
  if (PopupPanel::popupPanelActive) return;
  ResumePosition();
  PlayAnim("Sleep", kSleepSeconds, 1);
  ep::GameObject* pet = Pet();
  if (auto* zs = sleepParticles.get(); zs && pet) {
    // Opening the character carousel detaches the effect, so each sleep hangs it on the present
    // pet again.
    zs->transform().SetParent(&pet->transform(), true);
    if (const OutdoorOffsets* offsets = OffsetsOfCurrentPet())
      zs->transform().SetLocalPosition(offsets->sleepEffect);
    zs->Play();
  }
  PlayBankClipWhenOn(Voice(), &InGameSoundManager::snoring, true);
}

void VirtualAnimationHandler::Jump() {
  if (PopupPanel::popupPanelActive || isJumping) return;
  StopSleepEffect();
  StopStars();
  if (auto* clips = PetClips()) clips->Play("Jump");
  // The cheer of a jump plays whatever the sound switch says.
  PlayBankClip(Voice(), &InGameSoundManager::yippee, false);
  startTime_ = ep::Time::time();
  countOfJump_ = 0;
  isJumping = true;
  // A return left over from an earlier reaction would call RevertToIdle in mid-air and end the
  // jump.
  StopRevert();
}

// ---- the hops ----

void VirtualAnimationHandler::OnUpdate() {
  if (!isJumping) return;
  ep::GameObject* pet = Pet();
  ep::ClipPlayer* clips = PetClips();
  if (pet && clips) HopStep(*pet, *clips);
}

// Each hop rises fast and slows near the top, then falls ever faster. The steps were
// tuned per frame at 60 frames a second; a slower frame takes the steps of the 60-a-second
// frames it stands for, so the hop is as high on a slow machine.
void VirtualAnimationHandler::HopStep(ep::GameObject& pet, ep::ClipPlayer& clips) {
  const float now = ep::Time::time();
  const float t = now - startTime_;
  // At 30 frames a second deltaTime is 1/30, so one frame counts as 2 tuned frames.
  const float frames = ep::Time::deltaTime() * kHopTunedFrameRate;
  ep::Transform& body = pet.transform();
  ep::Vec3 p = body.localPosition();
  // The playing clip is the state of the hop: Jump rises, Fall falls. startTime_ restarts at each
  // change, so t is the time within the present phase.
  if (clips.IsPlaying("Jump")) {
    // A tuned frame rises by 1 / (20 * t): 0.5 at t = 0.1 s, 0.05 at 1 s. In the frame of the
    // start t can be 0, which the first branch keeps out of the division.
    p.y += t <= 0 ? ep::Time::deltaTime() : frames / (20 * t);
    body.SetLocalPosition(p);
    if (p.y > kHopTop || t > kHopSeconds) {
      // Counted at the top of the rise, so the third fall finds 3 and goes to rest.
      ++countOfJump_;
      startTime_ = now;
      clips.Play("Fall");
    }
  } else if (clips.IsPlaying("Fall")) {
    // The step grows with t: 0.1 per tuned frame at 0.1 s, 0.5 at 0.5 s.
    p.y -= t * frames;
    body.SetLocalPosition(p);
    if (p.y < kHopBottom || t > kHopSeconds) {
      startTime_ = now;
      if (countOfJump_ >= kHops)
        RevertToIdle();
      else
        clips.Play("Jump");
    }
  }
}

}  // namespace echopet
