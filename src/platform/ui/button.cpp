/*
 * Turns press, hover and enabled flags into one state and shows it as a tint and a sprite. The
 * input handlers only change flags and call Refresh, which picks the state and touches the widgets
 * when it differs from the one last shown. Clearing `shown_` forces the look to be applied again.
 */
#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/ui/sprite_widget.h"

namespace ep {

void Button::SetIsEnabled(bool enabled) {
  isEnabled_ = enabled;
  Refresh();
}

void Button::SetTarget(SpriteWidget& target) {
  target_ = Ref<SpriteWidget>(target);
  explicitTarget_ = true;
  shown_ = false;
  Refresh();
}

SpriteWidget* Button::target() const {
  // An explicit target that is gone gives null here; the button's own sprite widget does not take
  // over.
  if (explicitTarget_) return target_.get();
  return gameObject().GetComponent<SpriteWidget>();
}

void Button::OnStart() {
  shown_ = false;
  Refresh();
}

void Button::OnDisable() {
  pressed_ = hovered_ = false;
  Refresh();
}

void Button::OnWidgetPress(bool down) {
  pressed_ = down;
  // A press implies hover, since Pressed needs both flags; moving off while held shows Normal.
  if (down) hovered_ = true;
  Refresh();
}

void Button::OnWidgetHover(bool over) {
  hovered_ = over;
  Refresh();
}

void Button::OnWidgetClick() {
  if (isEnabled_) onClick.Invoke();
}

void Button::Refresh() {
  const ButtonState next = !isEnabled_            ? ButtonState::Disabled
                           : pressed_ && hovered_ ? ButtonState::Pressed
                           : hovered_             ? ButtonState::Hover
                                                  : ButtonState::Normal;
  if (next == state_ && shown_) return;
  state_ = next;
  shown_ = true;
  Widget* tinted = target();
  // Without a sprite widget, the tint still goes to whatever widget the object has.
  if (!tinted) tinted = gameObject().GetComponent<Widget>();
  if (tinted)
    tinted->stateTint = next == ButtonState::Disabled  ? disabledColor
                        : next == ButtonState::Pressed ? pressedColor
                        : next == ButtonState::Hover   ? hoverColor
                                                       : Color{1, 1, 1, 1};
  SpriteWidget* sprite = target();
  if (!sprite) return;
  const std::string& wanted = next == ButtonState::Disabled  ? disabledSprite
                              : next == ButtonState::Pressed ? pressedSprite
                              : next == ButtonState::Hover   ? hoverSprite
                                                             : normalSprite;
  const std::string& shown = wanted.empty() ? normalSprite : wanted;
  if (!shown.empty()) sprite->spriteName = shown;
}

}  // namespace ep
