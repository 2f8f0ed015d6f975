/*
 * Hands the component's scene name directly to the scene manager.
 */
#include "menus/scene_changer.h"

#include "platform/core/scene_manager.h"

namespace echopet {

void SceneChanger::LoadScene() {
  ep::scenes::Load(sceneName);
}

}  // namespace echopet
