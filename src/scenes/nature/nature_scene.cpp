/*
 * Queues the nature scene's construction as ordered steps that hand one set of props along: the
 * stage, landscape, weather and creature builders come before the UI step, which only reads the
 * props.
 */
#include "scenes/nature/nature_scene.h"

#include <memory>

#include "platform/core/objects.h"
#include "scenes/character_sound_bank.h"
#include "scenes/effects/entry_transitions.h"
#include "scenes/nature/nature_design.h"
#include "shop/banner_ad.h"
#include "shop/initialize_plugins.h"
#include "shop/push_notification.h"

namespace echopet {

void RegisterNatureTemplates() {
  // Without the qualifier this name would resolve to the enclosing function and recurse.
  nature::RegisterNatureTemplates();
}

void BuildNatureScene(ep::SceneSteps& steps) {
  // The steps that use the props each capture a share, so they outlive this function.
  auto props = std::make_shared<nature::NatureProps>();
  steps.Add([props] {
    ep::CreateObject("InitializePlugins").AddComponent<InitializePlugins>();
    ep::GameObject& hooks = ep::CreateObject("BannerAD");
    hooks.AddComponent<BannerAD>();
    hooks.AddComponent<PushNotification>();
    BuildCharacterSoundBank();
    nature::BuildStage(*props);
  });
  steps.Add([props] { nature::BuildLandscape(*props); });
  steps.Add([props] { nature::BuildWeather(*props); });
  steps.Add([props] {
    nature::BuildCreatures(*props);
    nature::BuildDino(*props);
  });
  steps.Add([props] { nature::BuildNatureUi(*props); });
  // The outdoors fades in.
  steps.Add([] { entry_transitions::Place(entry_transitions::Kind::Fade); });
}

}  // namespace echopet
