/*
 * Assembles the fairy game's scene as a series of steps. The first registers the pictures and the
 * nest template and builds the camera and the sounds; the next builds the play field and hands the
 * camera its fairy; the third wires the field and the screens to the controller, and the last
 * places the entry transition. What one step makes reaches the later ones through a shared Parts
 * object.
 */
#include "scenes/fairy/fairy_game_scene.h"

#include <memory>

#include "fairy/bird.h"
#include "fairy/game_manager.h"
#include "fairy/main_camera.h"
#include "fairy/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/app_services.h"
#include "platform/core/objects.h"
#include "platform/core/scene_manager.h"
#include "scenes/effects/entry_transitions.h"
#include "scenes/fairy/fairy_art.h"
#include "scenes/fairy/fairy_play_field.h"
#include "scenes/fairy/fairy_screens.h"
#include "scenes/sounds/sound_bank.h"
#include "shop/initialize_plugins.h"

namespace echopet {
namespace {

ep::Ref<ep::AudioSource> Source(ep::GameObject& o, const char* clip) {
  auto& source = o.AddComponent<ep::AudioSource>();
  source.SetClip(sounds::Clip(clip));
  source.SetLoop(sounds::Loops(clip));
  return source;
}

constexpr const char* kMusic = "fairyMusic";
constexpr const char* kFlaps = "birdFly";
constexpr const char* kHop = "fairyJump";
constexpr const char* kJingle = "winState";

// The four sources sit on the sound manager's own object, ready when it starts the tune.
void BuildSounds() {
  ep::GameObject& o = ep::CreateObject("SoundManager");
  const ep::Ref<ep::AudioSource> music = Source(o, kMusic);
  const ep::Ref<ep::AudioSource> flaps = Source(o, kFlaps);
  const ep::Ref<ep::AudioSource> hop = Source(o, kHop);
  const ep::Ref<ep::AudioSource> jingle = Source(o, kJingle);
  auto& sound = o.AddComponent<SoundManager>();
  sound.bgMusic = music;
  sound.birdFly = flaps;
  sound.jump = hop;
  sound.winState = jingle;
}

void BuildController(const fairy_scene::PlayField& field) {
  ep::GameObject& o = ep::CreateObject("GameManager");
  auto& manager = o.AddComponent<GameManager>();
  manager.bird = field.fairy;
  manager.gamePlayPanel = field.panel;
  manager.defaultList = field.defaultNests;
  manager.nest = fairy_scene::kNestTemplate;
  manager.isPrevNestStatic = true;  // the last default nest stands still
  // BuildPlayField has to have run by now: the screens' tap handler needs the fairy's Bird
  // component.
  fairy_scene::BuildScreens(manager, *field.fairy->GetComponent<Bird>());
}

}  // namespace

std::vector<std::string> FairySoundNames() {
  // The same constants name the clips in BuildSounds; a source added there needs its name here
  // too, or its sound is not made ahead.
  return {kMusic, kFlaps, kHop, kJingle};
}

void BuildFairyGameScene(ep::SceneSteps& steps) {
  struct Parts {
    ep::Ref<MainCamera> camera;
    fairy_scene::PlayField field;
  };
  // Each lambda holds a share of Parts, so the object lives on after this function returns, until
  // the last step has used it.
  auto parts = std::make_shared<Parts>();
  steps.Add([parts] {
    ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
    art::RegisterFairyArt();
    // Has to come before BuildPlayField, which instantiates the default nests from this template.
    fairy_scene::RegisterNestTemplate();
    ep::CreateObject("InitializePlugins").AddComponent<InitializePlugins>();
    parts->camera = fairy_scene::BuildCamera();
    BuildSounds();
  });
  steps.Add([parts] {
    parts->field = fairy_scene::BuildPlayField();
    if (MainCamera* camera = parts->camera.get()) camera->bird = parts->field.fairy;
  });
  steps.Add([parts] { BuildController(parts->field); });
  // The game slides in from the left over everything.
  steps.Add([] { entry_transitions::Place(entry_transitions::Kind::Slide); });
}

}  // namespace echopet
