/*
 * Turns the centre and size the UI service worked out into the corner-based rectangle the canvas
 * draws; an empty sprite name draws nothing.
 */
#include "platform/ui/sprite_widget.h"

namespace ep {

void SpriteWidget::Draw(const WidgetPaint& paint) const {
  if (spriteName.empty()) return;
  const Rect rect{paint.screenCenter.x - paint.screenSize.x / 2,
                  paint.screenCenter.y - paint.screenSize.y / 2, paint.screenSize.x,
                  paint.screenSize.y};
  canvas::DrawSprite(spriteName, rect, paint.color, paint.rotation, Clamp01(fillAmount),
                     fillMethod);
}

}  // namespace ep
