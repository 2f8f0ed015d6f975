/*
 * Gathers the game's start-up work in one place. RegisterGame sets up the engine's services, art
 * and templates on the calling thread, while the other functions hand slow preparation to workers
 * so that scenes wait less for it.
 */
#include "scenes/game_scenes.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/render_service.h"
#include "scenes/art/effect_templates.h"
#include "scenes/art/icons.h"
#include "scenes/art/particle_presets.h"
#include "scenes/effects/entry_transitions.h"
#include "scenes/fairy/fairy_art.h"
#include "scenes/fairy/fairy_game_scene.h"
#include "scenes/menu_looks.h"
#include "scenes/menu_music.h"
#include "scenes/nature/nature_scene.h"
#include "scenes/rooms/room_art.h"
#include "scenes/rooms/room_looks.h"
#include "scenes/rooms/room_scenes.h"
#include "scenes/scene_table.h"
#include "scenes/sounds/sound_bank.h"

namespace echopet {

// The scenes come last, so the art and object templates they build from are already registered
// whichever scene opens first.
void RegisterGame(ep::Engine& engine) {
  engine.Service<ep::RenderService>();
  ep::InstallPrimitiveColliders();
  art::RegisterIcons();
  entry_transitions::RegisterArt();
  art::RegisterParticleArt();
  art::RegisterEffectTemplates();
  RegisterRoomTemplates();
  RegisterNatureTemplates();
  RegisterScenes(engine.scenes());
}

void PrepareAssetsInBackground() {
  art::PrepareIconsInBackground();
  PrepareMenuMusicInBackground();
  rooms::PrepareRoomArtInBackground();
  art::PrepareFairyArtInBackground();
  // The rooms' sounds, then the fairy game's, one after another on one idle worker, so
  // that building either finds them made.
  std::vector<std::string> sounds = RoomSoundNames();
  std::ranges::copy(FairySoundNames(), std::back_inserter(sounds));
  sounds::PrepareInBackground(sounds, ep::WorkerPriority::AfterFirstFrame);
}

std::vector<ep::MeshLook> WarmedMeshLooks() {
  std::vector<ep::MeshLook> looks = rooms::RoomMeshLooks();
  std::ranges::copy(MenuMeshLooks(), std::back_inserter(looks));
  return looks;
}

void WarmLooksInBackground() {
  // The list is built on the calling thread, and just the warming itself is handed over.
  ep::RenderService::Get().WarmLooksInBackground(WarmedMeshLooks());
}

}  // namespace echopet
