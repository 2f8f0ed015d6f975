#include "shop/get_more_coins.h"

#include "character/animation_handler.h"
#include "common/prefs_keys.h"
#include "common/scene_objects.h"
#include "menus/loader_panel.h"
#include "menus/modal_order.h"
#include "menus/popup_panel.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "platform/input/input.h"

namespace echopet {

// After the scene handlers, which leave the back key alone while the panel is up, and
// before the popup, which a back press over the panel closes first.
GetMoreCoins::GetMoreCoins() {
  SetExecutionOrder(kModalPanelOrder - 1);
}

void GetMoreCoins::OnStart() {
  if (auto* label = myCoinsLabel.get())
    label->text = std::to_string(ep::PrefsStore::GetInt(prefs::kMyCoins));
}

void GetMoreCoins::OnUpdate() {
  if (!ep::input::BackKeyDown()) return;
  Cancel();
  ep::Log("pressed here");
}

void GetMoreCoins::Cancel() {
  if (LoaderPanel::loaderActive || PopupPanel::popupPanelActive) return;
  ep::Destroy(gameObject());
  if (AnimationHandler* handler = AnimationHandler::_instance.get()) {
    handler->coinsPanelActive = false;
    SetActive(handler->mainScreenPanel, true);
  }
}

}  // namespace echopet
