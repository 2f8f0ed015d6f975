// The coins panel of the room screens: shows the balance and closes (it is destroyed, so
// each opening shows the balance anew). The back key closes it too, unless the loading
// panel or a popup is up.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/label_widget.h"

namespace echopet {

class GetMoreCoins : public ep::Component {
 public:
  GetMoreCoins();

  ep::Ref<ep::LabelWidget> myCoinsLabel;

  void Cancel();
  void FBLogin() {}
  void ShowVideo() {}

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace echopet
