/*
 * Shows, hides and wires the one popup of a scene. Activating its object leads to the enable
 * callback, which raises the shared flag that other handlers test; cancelling deactivates it and
 * lowers the flag again.
 */
#include "menus/popup_panel.h"

#include "menus/modal_order.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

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
  // The two button groups exclude each other: true shows the OK and Cancel pair, false the single
  // OK.
  if (auto* single = panel.individualOk.get()) single->SetActive(!okCancelTrue);
  if (auto* pair = panel.okCancelParent.get()) pair->SetActive(okCancelTrue);
  if (auto* label = panel.poupLabel.get()) label->text = myText;
}

}  // namespace echopet

namespace echopet {

void SetOkHandler(const ep::ObjectRef& popUpPanel, ep::Component& owner,
                  std::function<void()> handler) {
  auto* panel = popUpPanel.get();
  // Each lookup falls through to null, so a missing panel, popup or button leaves the click list
  // untouched.
  auto* popup = panel ? panel->GetComponent<PopupPanel>() : nullptr;
  auto* ok = popup ? popup->okButton.get() : nullptr;
  if (auto* button = ok ? ok->GetComponent<ep::Button>() : nullptr)
    button->onClick.Set(owner, std::move(handler));
}

}  // namespace echopet
