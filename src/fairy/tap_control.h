// A screen-wide tap area: runs its list the moment a press lands on its widget, not on
// release, so a jump answers the finger at once. A scripted click runs it too.
#pragma once

#include "platform/ui/callback_list.h"
#include "platform/ui/ui_input_handler.h"

namespace echopet {

class TapControl : public ep::UiInputHandler {
 public:
  ep::CallbackList onTap;

  void OnWidgetPress(bool down) override {
    if (down) {
      pressed_ = true;
      onTap.Invoke();
    }
  }
  void OnWidgetClick() override {
    // A real tap already ran on its press; a click made without one runs here.
    if (!pressed_) onTap.Invoke();
    pressed_ = false;
  }

 private:
  bool pressed_ = false;
};

}  // namespace echopet
