#include "scenes/game_scenes.h"

#include "platform/core/engine.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/render_service.h"
#include "scenes/art/effect_templates.h"
#include "scenes/art/icons.h"
#include "scenes/art/particle_presets.h"
#include "scenes/effects/entry_transitions.h"
#include "scenes/menu_music.h"
#include "scenes/nature/nature_scene.h"
#include "scenes/rooms/room_art.h"
#include "scenes/rooms/room_scenes.h"
#include "scenes/scene_table.h"

namespace echopet {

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
  PrepareRoomSoundsInBackground();
}

}  // namespace echopet
