// A sprite from the atlas, by name, tinted by the widget colour, optionally filled only
// part way (a progress bar: fillAmount 0..1 along fillMethod). The canvas turns a rotated
// sprite about the centre of its rectangle.
#pragma once

#include <string>

#include "platform/ui/widget.h"

namespace ep {

class SpriteWidget : public Widget {
 public:
  std::string spriteName;
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;

  void Draw(const WidgetPaint& paint) const override;
};

}  // namespace ep
