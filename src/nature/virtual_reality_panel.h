// The nature scene's controller of its panel: the weather cycle (clear, cloudy, rain with
// thunder, snow), the trees that grow and shrink, the butterflies, the waterfall, the
// record button, the way back to the menu and the popup. Its button handlers are bound to
// the panel's buttons; other nature components reach it through `_instance`.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/per_run.h"
#include "platform/render/particle_system.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/tweens.h"

namespace echopet {

class VirtualRealityPanel : public ep::Component {
 public:
  enum Weather { kClear = 0, kCloudy = 1, kRain = 2, kSnow = 3 };

  ep::ObjectRef characterSelectionPanel;
  ep::ObjectRef uiPanel;
  ep::ObjectRef otherAnimations;  // action controls of the dog, the owl and the turtle
  ep::ObjectRef catAnimations;    // action controls of the cat
  ep::ObjectRef waterFall;        // particles, child particles and a looping source
  // One grow tween per tree; the first tree's parent carries the trees' sound.
  std::vector<ep::Ref<ep::TweenScale>> myTress;
  std::vector<ep::Ref<ep::ParticleSystem>> butterflies;
  std::vector<ep::Ref<ep::TweenPosition>> clouds;      // slide-in of each cloud
  std::vector<ep::Ref<ep::ParticleSystem>> lightning;  // each with its thunder source
  ep::Ref<ep::ParticleSystem> rain, snow;              // each with its ambience source
  static inline ep::PerRun<ep::Ref<VirtualRealityPanel>> _instance;
  ep::ObjectRef loaderPanel;
  ep::ObjectRef backButton;
  ep::Ref<ep::SpriteWidget> recordingSprite;
  ep::ObjectRef popUpPanel;
  ep::ObjectRef nameSprite;
  // The clouds may drift; kept for the whole run, like the weather's last word on it.
  static inline ep::PerRun<bool> allowCloudMotion{false};

  // Buttons.
  void CharacterSelection();
  void Waterfall();
  void Rain();  // the weather button: one step of the cycle
  void Trees();
  void Butterflies();
  void ActivateUI();
  void Back();
  void RecordVideo();

  void DeactivateUI();
  // Shows the cat's action controls for the cat, the others' for any other pet.
  void ShowActionsOf(int characterNo);
  void ActivatePopup(const std::string& myText, bool okCancelTrue);

  int weather() const { return weather_; }
  bool treesGrown() const { return treesGrown_; }
  bool waterfallOn() const { return waterfallOn_; }
  bool butterfliesOn() const { return butterfliesOn_; }
  float timerOfLight() const { return timerOfLight_; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  ep::Sequence AllowCloudMotion();
  ep::Sequence Thunder();
  void Flash();

  bool treesGrown_ = false, waterfallOn_ = false, butterfliesOn_ = false;
  int weather_ = kClear;
  float timerOfLight_ = 1.5f;
};

}  // namespace echopet
