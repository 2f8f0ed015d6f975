// The scene's modal popup: a text with a single OK or an OK and Cancel pair. While it is
// enabled every button handler of the game ignores input.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/per_run.h"
#include "platform/ui/label_widget.h"

namespace echopet {

class PopupPanel : public ep::Component {
 public:
  PopupPanel();

  ep::Ref<ep::LabelWidget> poupLabel;
  ep::ObjectRef okButton;  // its click list is replaced by whoever asks for a confirmation
  ep::ObjectRef cancelButton;
  ep::ObjectRef okCancelParent;
  ep::ObjectRef individualOk;

  static inline ep::PerRun<bool> popupPanelActive{false};

  void Cancel();

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
};

// Shows the popup with a text and either the OK and Cancel pair or the single OK.
// Every popup owner's ActivatePopup comes here.
void ShowPopup(PopupPanel& panel, const std::string& myText, bool okCancelTrue);

// Makes `handler` the one thing the popup's OK (of the OK and Cancel pair) does; it is
// skipped once `owner` is gone.
void SetOkHandler(const ep::ObjectRef& popUpPanel, ep::Component& owner,
                  std::function<void()> handler);

}  // namespace echopet
