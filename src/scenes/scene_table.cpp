/*
 * Holds the list of scenes and hands it to the scene manager. Rooms share one builder fed with
 * different designs, while the other scenes bring their own or a placeholder.
 */
#include "scenes/scene_table.h"

#include <vector>

#include "common/scene_names.h"
#include "scenes/fairy/fairy_game_scene.h"
#include "scenes/gallery/asset_gallery_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/placeholder_scenes.h"
#include "scenes/render_test_scene.h"
#include "scenes/rooms/room_scenes.h"
#include "scenes/voice_lab_scene.h"

namespace echopet {

std::span<const SceneEntry> SceneTable() {
  namespace n = scene_names;
  // Built on the first call and kept for the rest of the program, so the returned span stays
  // valid.
  static const std::vector<SceneEntry> table = {
      {n::kMainScene, 0, BuildMainMenuScene},
      {n::kMainRoom, 1, RoomScene(rooms::MainRoomDesign)},
      {n::kBathRoom, 2, RoomScene(rooms::BathRoomDesign)},
      {n::kBedRoom, 3, RoomScene(rooms::BedRoomDesign)},
      {n::kGym, 4, RoomScene(rooms::GymDesign)},
      {n::kPlayGround, 5, RoomScene(rooms::PlayGroundDesign)},
      {n::kFairyGame, 6, BuildFairyGameScene},
      {n::kVirtualReality, 7, PlaceholderScene(n::kVirtualReality)},
      {n::kRenderTest, 8, BuildRenderTestScene},
      {n::kAssetGallery, 9, BuildAssetGalleryScene},
      {n::kVoiceLab, 10, BuildVoiceLabScene},
  };
  return table;
}

bool RegisterScenes(ep::SceneManager& scenes) {
  bool all = true;
  // Register stands left of &&, so after a refusal the remaining scenes are still registered while
  // the result stays false.
  for (const SceneEntry& scene : SceneTable())
    all = scenes.Register(scene.name, scene.buildIndex, scene.build) && all;
  return all;
}

}  // namespace echopet
