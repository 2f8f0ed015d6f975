// "AssetGallery": a look check of the procedural art. The four characters stand side by
// side, each cycling through its clips (and its talking and dancing layers) with the
// name under it; the effects play where the game would show them; the icons scroll by
// along the bottom.
#pragma once

namespace ep {
class SceneManager;
}

namespace echopet {

inline constexpr const char* kAssetGalleryScene = "AssetGallery";

void RegisterAssetGalleryScene(ep::SceneManager& scenes);

}  // namespace echopet
