// A button on a widget's object: shows a sprite per state on its target sprite widget
// (by default the one on its object) and runs its click list when clicked while enabled.
// A state whose sprite name is empty shows the normal sprite; with no normal sprite the
// button leaves the target's sprite alone. Sprites change when the state changes, so a
// click handler may set the target's sprite itself.
//
//   auto& ok = okObject.AddComponent<ep::Button>();
//   ok.onClick.Set(*this, [this] { BuyRoom(); });  // empty the list, add one handler
//   ok.SetIsEnabled(false);                         // disabled look, clicks ignored
//
// A disabled button still takes the press (it does not fall through to the scene).
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/ui/callback_list.h"
#include "platform/ui/ui_input_handler.h"

namespace ep {

class SpriteWidget;

enum class ButtonState { Normal, Hover, Pressed, Disabled };

class Button : public UiInputHandler {
 public:
  std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;
  Color hoverColor{1, 1, 1, 1};
  Color pressedColor{0.8f, 0.8f, 0.8f, 1};
  Color disabledColor{0.55f, 0.55f, 0.55f, 1};
  CallbackList onClick;

  bool isEnabled() const { return isEnabled_; }
  void SetIsEnabled(bool enabled);
  ButtonState state() const { return state_; }

  // The sprite widget whose sprite and tint follow the state.
  void SetTarget(SpriteWidget& target);
  SpriteWidget* target() const;

  void OnStart() override;
  void OnDisable() override;
  void OnWidgetPress(bool down) override;
  void OnWidgetHover(bool over) override;
  void OnWidgetClick() override;

 private:
  void Refresh();

  Ref<SpriteWidget> target_;
  bool explicitTarget_ = false;
  bool isEnabled_ = true;
  bool pressed_ = false, hovered_ = false;
  ButtonState state_ = ButtonState::Normal;
  bool shown_ = false;  // the state's look has been applied once
};

}  // namespace ep
