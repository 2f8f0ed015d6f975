// "AssetGallery": a look check of the procedural art. The four characters stand side by
// side, each cycling through its clips (and its talking and dancing layers) with the
// name under it; the effects play where the game would show them; the icons scroll by
// along the bottom.
#pragma once

#include "common/scene_names.h"
#include "platform/core/scene_manager.h"

namespace echopet {

inline constexpr const char* kAssetGalleryScene = scene_names::kAssetGallery;

void BuildAssetGalleryScene(ep::SceneSteps& steps);

}  // namespace echopet
