#include "scenes/rooms/room_scenes.h"

#include <iterator>
#include <memory>

#include "common/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/objects.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "props/character_soap.h"
#include "scenes/character_sound_bank.h"
#include "scenes/effects/entry_transitions.h"
#include "scenes/room_characters.h"
#include "scenes/rooms/bath_props.h"
#include "scenes/rooms/character_carousel.h"
#include "scenes/rooms/coins_panel.h"
#include "scenes/rooms/room_art.h"
#include "scenes/rooms/room_design.h"
#include "scenes/rooms/room_ui.h"
#include "scenes/sounds/sound_bank.h"
#include "shop/banner_ad.h"
#include "shop/initialize_plugins.h"
#include "shop/push_notification.h"

namespace echopet {
namespace {

using rooms::RoomDesign;
using rooms::RoomProps;

ep::GameObject& BuildCameraAndLight(const RoomDesign& design) {
  ep::GameObject& cam = ep::CreateObject("Main Camera");
  cam.SetTag(ep::Camera::kMainTag);
  auto& camera = cam.AddComponent<ep::Camera>();
  camera.fieldOfView = design.view.fieldOfView;
  camera.backgroundColor = design.view.background;
  cam.transform().SetPosition(design.view.cameraPosition);
  cam.transform().SetEulerAngles(design.view.cameraEuler);
  // The bedroom's night ambience plays here; the other rooms leave it silent.
  auto& ambience = cam.AddComponent<ep::AudioSource>();
  ambience.SetLoop(true);
  if (!design.view.ambience.empty()) ambience.SetClip(sounds::Clip(design.view.ambience));

  ep::GameObject& sun = ep::CreateObject("Room Light");
  auto& light = sun.AddComponent<ep::Light>();
  light.intensity = design.view.lightIntensity;
  light.color = design.view.lightColor;
  sun.transform().SetEulerAngles(design.view.lightEuler);
  return sun;
}

// Each room comes up with a transition of its own. The tiles cost the most to draw (about
// six full-screen layers), so only the playground, the least visited room, has them.
entry_transitions::Kind EntryTransition(const std::string& scene) {
  using entry_transitions::Kind;
  if (scene == scene_names::kBathRoom) return Kind::Iris;
  if (scene == scene_names::kGym) return Kind::Slide;
  if (scene == scene_names::kPlayGround) return Kind::Squares;
  return Kind::Fade;  // the main room and the bedroom
}

}  // namespace

ep::SceneRecipe RoomScene(rooms::RoomDesign (*designOf)()) {
  return [design = designOf()](ep::SceneSteps& steps) {
    auto props = std::make_shared<RoomProps>();
    steps.Add([design, props] {
      // The rooms' pictures (made on a worker at the start, or now).
      rooms::RegisterRoomArt();
      ep::CreateObject("InitializePlugins").AddComponent<InitializePlugins>();
      ep::GameObject& hooks = ep::CreateObject("BannerAD");
      hooks.AddComponent<BannerAD>();
      hooks.AddComponent<PushNotification>();
      props->roomLight = BuildCameraAndLight(design);
      ep::physics::SetGravity(design.view.gravity);
      BuildCharacterSoundBank();
      if (std::string(design.scene) == scene_names::kBathRoom)
        ep::CreateObject("CharacterSoap").AddComponent<CharacterSoap>();
    });
    steps.Add([design, props] { design.furnish(*props); });
    steps.Add([props] { rooms::BuildRoomUi(*props, {}); });
    steps.Add([design] { entry_transitions::Place(EntryTransition(design.scene)); });
  };
}

std::vector<std::string> RoomSoundNames() {
  std::vector<std::string> names = CharacterSoundNames();
  // The rooms' tunes (the bedroom's night, the TV's song), their props and extras.
  const char* const ofTheRooms[] = {"bedroomAmbience", "tvSong", "sponge",    "shower", "door",
                                    "cupboard",        "toy",    "fairyJump", "star",   "tap",
                                    "tvClick",         "boing",  "squeak",    "rustle", "thud",
                                    "creak",           "glug"};
  names.insert(names.end(), std::begin(ofTheRooms), std::end(ofTheRooms));
  return names;
}

void RegisterRoomTemplates() {
  rooms::RegisterCoinsPanel();
  rooms::RegisterWashStars();
  rooms::RegisterCharacterCarousel();
  RegisterRoomCharacters();
}

}  // namespace echopet
