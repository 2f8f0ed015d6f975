/*
 * Lays out a label's text and draws it at one anchor point. Draw takes the wrapped text and the
 * shrunk size from the two Displayed methods, which depend on `overflow`, so at most one of them
 * alters its value.
 */
#include "platform/ui/label_widget.h"

#include <cmath>
#include <sstream>

#include "platform/ui/ui_root.h"

namespace ep {
namespace {

std::string WrapLine(const std::string& line, float width, float fontSize) {
  std::istringstream words(line);
  std::string word, out, current;
  while (words >> word) {
    const std::string tried = current.empty() ? word : current + " " + word;
    // A word wider than the limit still gets its own line, as words are never split. Runs of
    // spaces become one.
    if (!current.empty() && canvas::MeasureText(tried, fontSize).x > width) {
      out += current + "\n";
      current = word;
    } else {
      current = tried;
    }
  }
  return out + current;
}

}  // namespace

std::string LabelWidget::DisplayedText() const {
  if (overflow != Overflow::Wrap) return text;
  std::istringstream lines(text);
  std::string line, out;
  // A flag, not a test for empty output, so leading blank lines survive.
  bool first = true;
  while (std::getline(lines, line)) {
    if (!first) out += "\n";
    out += WrapLine(line, size.x, fontSize);
    first = false;
  }
  return out;
}

float LabelWidget::DisplayedFontSize() const {
  if (overflow != Overflow::Shrink || text.empty()) return fontSize;
  const float width = canvas::MeasureText(text, fontSize).x;
  // Text 200 wide in a 100 wide box takes size 28 down to 14.
  return width > size.x && width > 0 ? fontSize * size.x / width : fontSize;
}

void LabelWidget::Draw(const WidgetPaint& paint) const {
  const std::string shown = DisplayedText();
  if (shown.empty()) return;
  const Rect r = LocalRect();
  const float x = alignment == TextAlign::Left    ? r.x
                  : alignment == TextAlign::Right ? r.x + r.width
                                                  : r.x + r.width / 2;
  const Vec2 anchor = ui::CanvasToScreen(Vec2(paint.canvas * Vec4(x, r.y + r.height / 2, 0, 1)));
  // The length of the matrix's y column is the vertical scale, whatever the rotation.
  const float verticalScale = glm::length(Vec3(paint.canvas[1]));
  canvas::DrawText(shown, anchor, DisplayedFontSize() * verticalScale * ui::CanvasScale(),
                   paint.color, alignment);
}

}  // namespace ep
