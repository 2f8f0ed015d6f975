// A line (or lines) of text in the widget's rectangle: aligned left, centred or right,
// centred vertically. With Wrap the text breaks between words to fit the width; with
// Shrink it gets smaller until its widest line fits. Text is drawn upright: a rotation of
// the widget moves its anchor but does not turn the letters.
#pragma once

#include <string>

#include "platform/ui/widget.h"

namespace ep {

class LabelWidget : public Widget {
 public:
  enum class Overflow { None, Wrap, Shrink };

  std::string text;
  float fontSize = 28;  // canvas pixels
  TextAlign alignment = TextAlign::Center;
  Overflow overflow = Overflow::None;

  // The text as drawn (line breaks added by Wrap) and its size in canvas pixels.
  std::string DisplayedText() const;
  float DisplayedFontSize() const;

  void Draw(const WidgetPaint& paint) const override;
};

}  // namespace ep
