/*
 * Turns the nature scene's buttons into changes of the scene. The weather button moves weather_
 * one step round its cycle and starts two timed sequences along the way: one lets the clouds drift
 * after a second, the other flashes lightning while it rains. Trees, butterflies and waterfall are
 * toggles with a flag each. An open popup blocks the weather, the toggles and the carousel button.
 * The carousel and the button panel take turns on the screen through DeactivateUI and ActivateUI.
 */
#include "nature/virtual_reality_panel.h"

#include "common/characters.h"
#include "common/sound_setting.h"
#include "menus/popup_panel.h"
#include "nature/virtual_animation_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "shop/initialize_plugins.h"
#include "shop/scroll_virtual_reality.h"

namespace echopet {
namespace {

ep::AudioSource* SourceOn(ep::Component* c) {
  return c ? c->gameObject().GetComponent<ep::AudioSource>() : nullptr;
}

// Starts a sound from its beginning, also when it is still playing.
void Restart(ep::AudioSource* source) {
  if (!source) return;
  source->Stop();
  source->Play();
}

void PlaySource(ep::AudioSource* source) {
  if (source) source->Play();
}

void StopSource(ep::AudioSource* source) {
  if (source) source->Stop();
}

void Show(ep::ParticleSystem* ps, bool on) {
  if (!ps) return;
  // Activated before Play, so the effect starts on an active object.
  ps->gameObject().SetActive(on);
  if (on)
    ps->Play();
  else
    ps->Stop();
}

}  // namespace

void VirtualRealityPanel::OnCreate() {
  if (InitializePlugins::isRecording) InitializePlugins::isRecording = false;
  // An absent "Sound" reads as 0: the scene is silent until the menu has stored it.
  ep::AudioListener::SetVolume(SoundOn() ? 1.0f : 0.0f);
  _instance = this;
}

void VirtualRealityPanel::OnUpdate() {
  // The back key leaves for the menu, or closes the carousel when it is up; an open popup
  // takes it first and closes.
  if (!ep::input::BackKeyDown() || PopupPanel::popupPanelActive) return;
  if (auto* carousel = characterSelectionPanel.get(); carousel && carousel->activeInHierarchy()) {
    if (auto* pages = carousel->GetComponentInChildren<ScrollVirtualReality>()) pages->Close();
    return;
  }
  Back();
}

void VirtualRealityPanel::Rain() {
  if (PopupPanel::popupPanelActive) return;
  switch (weather_) {
    case kClear:
      for (auto& cloud : clouds) {
        auto* tween = cloud.get();
        if (!tween) continue;
        // Rewound first, so that on a later round the clouds slide in again instead of staying
        // where the last slide ended.
        tween->ResetToBeginning();
        tween->gameObject().SetActive(true);
        tween->PlayForward();
      }
      StartSequence("AllowCloudMotion", AllowCloudMotion());
      weather_ = kCloudy;
      break;
    case kCloudy:
      if (auto* r = rain.get()) {
        r->gameObject().SetActive(true);
        r->Play();
        PlaySource(SourceOn(r));
      }
      // Set before the sequence starts, because Thunder loops only while weather_ is kRain.
      weather_ = kRain;
      StartSequence("Thunder", Thunder());
      break;
    case kRain:
      StopSource(SourceOn(rain.get()));
      // Thunder has to be stopped during its wait: it flashes after the wait without looking at
      // weather_ again, so a last bolt could strike in the snow.
      StopSequence("Thunder");
      if (auto* r = rain.get()) {
        r->gameObject().SetActive(false);
        r->Stop();
      }
      for (auto& cloud : clouds)
        if (auto* tween = cloud.get()) tween->gameObject().SetActive(false);
      if (auto* s = snow.get()) {
        s->gameObject().SetActive(true);
        s->Play();
        PlaySource(SourceOn(s));
      }
      weather_ = kSnow;
      break;
    default:
      weather_ = kClear;
      if (auto* s = snow.get()) {
        s->gameObject().SetActive(false);
        s->Stop();
      }
      // The cycle leaves the drift flag set through rain and snow and clears it on this step back
      // to clear.
      allowCloudMotion = false;
      break;
  }
}

ep::Sequence VirtualRealityPanel::AllowCloudMotion() {
  // Gives the slide-in of the clouds a head start before they may drift.
  co_await ep::WaitSeconds{1};
  allowCloudMotion = true;
}

ep::Sequence VirtualRealityPanel::Thunder() {
  ep::Log("weather = " + std::to_string(weather_));
  timerOfLight_ = 1.5f;
  while (weather_ == kRain) {
    co_await ep::WaitSeconds{timerOfLight_};
    // The waits run 1.5, 1.8, 2.1 and so on to 4.8 s; the next, 5.1, is over 5 and starts again at
    // 1.5.
    timerOfLight_ += 0.3f;
    if (timerOfLight_ > 5) timerOfLight_ = 1.5f;
    Flash();
  }
}

void VirtualRealityPanel::Flash() {
  if (lightning.empty()) return;
  // The upper bound is excluded, so i is a valid index; an empty list has none and is turned away
  // above.
  const int i = ep::Random::Range(0, static_cast<int>(lightning.size()));
  ep::Log("lightningInt = " + std::to_string(i));
  auto* bolt = lightning[static_cast<size_t>(i)].get();
  if (!bolt) return;
  bolt->gameObject().SetActive(true);
  bolt->Play();
  Restart(SourceOn(bolt));
  if (auto* first = bolt->gameObject().GetComponentInChildren<ep::ParticleSystem>()) first->Play();
}

void VirtualRealityPanel::Trees() {
  if (PopupPanel::popupPanelActive || myTress.empty()) return;
  ep::AudioSource* sound = nullptr;
  if (auto* first = myTress.front().get())
    if (ep::GameObject* parent = first->gameObject().parent())
      sound = parent->GetComponent<ep::AudioSource>();
  Restart(sound);
  // The flag turns as the tweens start, not when they end, so a press in mid-growth asks for the
  // opposite direction.
  const bool grow = !treesGrown_;
  for (auto& tree : myTress)
    if (auto* tween = tree.get()) tween->Play(grow);
  treesGrown_ = grow;
}

void VirtualRealityPanel::Butterflies() {
  if (PopupPanel::popupPanelActive) return;
  butterfliesOn_ = !butterfliesOn_;
  for (auto& swarm : butterflies) Show(swarm.get(), butterfliesOn_);
}

void VirtualRealityPanel::Waterfall() {
  if (PopupPanel::popupPanelActive) return;
  ep::GameObject* fall = waterFall.get();
  ep::AudioSource* sound = fall ? fall->GetComponent<ep::AudioSource>() : nullptr;
  if (waterfallOn_) {
    // Going off, the sound stops while its object is still active. Going on, below, runs the other
    // way round: the object is activated before its sound and particles start.
    StopSource(sound);
    waterfallOn_ = false;
    if (fall) fall->SetActive(false);
    return;
  }
  if (fall) fall->SetActive(true);
  PlaySource(sound);
  if (fall)
    if (auto* ps = fall->GetComponent<ep::ParticleSystem>()) ps->Play();
  waterfallOn_ = true;
}

void VirtualRealityPanel::CharacterSelection() {
  if (PopupPanel::popupPanelActive) return;
  if (auto* handler = VirtualAnimationHandler::_instance.get())
    if (auto* zs = handler->sleepParticles.get()) {
      // Detached so that the effect does not hang on a pet that may be exchanged now; the
      // handler's Sleep attaches it to the current pet again.
      zs->transform().SetParent(nullptr, true);
      zs->Stop();
    }
  if (auto* panel = characterSelectionPanel.get()) panel->SetActive(true);
  DeactivateUI();
  // Has to follow DeactivateUI, which shows the back button.
  if (auto* back = backButton.get()) back->SetActive(false);
}

void VirtualRealityPanel::DeactivateUI() {
  if (auto* panel = uiPanel.get()) panel->SetActive(false);
  if (auto* back = backButton.get()) back->SetActive(true);
}

void VirtualRealityPanel::ShowActionsOf(int characterNo) {
  const bool cat = characterNo == kCat;
  if (auto* others = otherAnimations.get()) others->SetActive(!cat);
  if (auto* forCat = catAnimations.get()) forCat->SetActive(cat);
}

void VirtualRealityPanel::ActivateUI() {
  // Does nothing while the carousel is up, so whoever closes the carousel must hide it before
  // calling this.
  if (auto* carousel = characterSelectionPanel.get(); carousel && carousel->activeInHierarchy())
    return;
  if (auto* panel = uiPanel.get()) panel->SetActive(true);
  if (auto* back = backButton.get()) back->SetActive(true);
}

void VirtualRealityPanel::Back() {
  ep::scenes::Load(0);
}

void VirtualRealityPanel::RecordVideo() {
  auto* plugins = InitializePlugins::_instance.get();
  // A missing plugin object counts as no support.
  if (plugins && plugins->IsRecordSupported()) return;
  ActivatePopup("Recording not supported on this device!", false);
}

void VirtualRealityPanel::ActivatePopup(const std::string& myText, bool okCancelTrue) {
  ep::GameObject* panel = popUpPanel.get();
  if (!panel) return;
  panel->SetActive(true);
  if (auto* popup = panel->GetComponent<PopupPanel>()) ShowPopup(*popup, myText, okCancelTrue);
}

}  // namespace echopet
