// The outdoor pet's touch reactions, on the pet itself: a tap on the head hits it (every
// third knocks it out with stars), a tap on the tummy tickles it, and a swipe that began
// beside the pet and comes more than 70 px onto an ear or an eye slaps it (at the release
// only the ears count). It plays its reactions and sounds on its own object, counts its
// own head hits, and listens to nothing while the loading panel or a popup is up.
#pragma once

#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/layers.h"

namespace ep {
class AudioSource;
class ClipPlayer;
}  // namespace ep

namespace echopet {

class DetectActionsVirtual : public ep::Component {
 public:
  ep::ClipHandle idleAnim, tickleAnim, hitAnim, slapAnimLeft, slapAnimRight, hitCompleteAnim,
      fartAnim;

  void PlayAnim(const std::string& anim, float animLength, float animSpeed);
  void RevertToIdle();

  ep::LayerMask layerMask() const { return layerMask_; }
  ep::Vec2 initialPos() const { return initialPos_; }
  int consecutiveHitCount() const { return consecutiveHitCount_; }
  bool isPlayingSlapAnim() const { return isPlayingSlapAnim_; }
  ep::GameObject* starParticles() const { return starParticles_.get(); }

  void OnStart() override;
  void OnUpdate() override;

 private:
  ep::LayerMask layerMask_ = 0;
  ep::Vec2 initialPos_{0, 0}, finalPos_{0, 0};
  ep::ObjectRef starParticles_;
  int consecutiveHitCount_ = 0;
  bool isPlayingSlapAnim_ = false;

  void Press(const std::string& zone);
  void Swipe(const std::string& zone, bool eyesCount);
  void RemoveSlap();
  void StarsPos();
  void ShowStars();

  ep::ClipPlayer* Clips() const;
  ep::AudioSource* Voice() const;
};

}  // namespace echopet
