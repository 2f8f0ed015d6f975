#include "menus/popup_panel.h"

#include "menus/modal_order.h"
#include "platform/input/input.h"

namespace echopet {

PopupPanel::PopupPanel() {
  SetExecutionOrder(kModalPanelOrder);
}

void PopupPanel::OnEnable() {
  popupPanelActive = true;
}
void PopupPanel::OnDisable() {
  popupPanelActive = false;
}

void PopupPanel::OnUpdate() {
  if (ep::input::BackKeyDown()) Cancel();
}

void PopupPanel::Cancel() {
  gameObject().SetActive(false);
}

void ShowPopup(PopupPanel& panel, const std::string& myText, bool okCancelTrue) {
  panel.gameObject().SetActive(true);
  if (auto* single = panel.individualOk.get()) single->SetActive(!okCancelTrue);
  if (auto* pair = panel.okCancelParent.get()) pair->SetActive(okCancelTrue);
  if (auto* label = panel.poupLabel.get()) label->text = myText;
}

}  // namespace echopet
