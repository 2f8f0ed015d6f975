/*
 * Builds widgets by creating a named child object, placing it and adding the component to it. The
 * builders return references to the component or object, so callers can go on to set further
 * fields. Buttons and backdrops are built on top of the plain sprite.
 */
#include "scenes/rooms/ui_kit.h"

#include "platform/core/world.h"
#include "platform/ui/ui_root.h"

namespace echopet::rooms {
namespace {

// `at` is local to the parent, so moving a group moves what was placed under it.
ep::GameObject& Placed(const std::string& name, ep::GameObject& parent, ep::Vec2 at) {
  ep::GameObject& o = ep::CreateObject(name, &parent.transform());
  o.transform().SetLocalPosition({at.x, at.y, 0});
  return o;
}

}  // namespace

ep::GameObject& UiGroup(const std::string& name, ep::GameObject& parent, ep::Vec2 at) {
  return Placed(name, parent, at);
}

ep::SpriteWidget& UiSprite(const std::string& name, ep::GameObject& parent, ep::Vec2 at,
                           ep::Vec2 size, const std::string& sprite, int depth) {
  auto& w = Placed(name, parent, at).AddComponent<ep::SpriteWidget>();
  w.size = size;
  w.depth = depth;
  w.spriteName = sprite;
  return w;
}

// The button sits on the same object as its sprite widget; both are given the same sprite name, so
// a later change of look has to consider both.
ep::Button& UiButton(const std::string& name, ep::GameObject& parent, ep::Vec2 at, ep::Vec2 size,
                     const std::string& sprite, int depth) {
  ep::SpriteWidget& w = UiSprite(name, parent, at, size, sprite, depth);
  auto& b = w.gameObject().AddComponent<ep::Button>();
  b.normalSprite = sprite;
  b.hoverColor = {1.06f, 1.06f, 1.06f, 1};
  return b;
}

ep::LabelWidget& UiLabel(const std::string& name, ep::GameObject& parent, ep::Vec2 at,
                         ep::Vec2 size, const std::string& text, float fontSize, ep::Color color,
                         int depth) {
  auto& l = Placed(name, parent, at).AddComponent<ep::LabelWidget>();
  l.size = size;
  l.depth = depth;
  l.text = text;
  l.fontSize = fontSize;
  l.color = color;
  l.overflow = ep::LabelWidget::Overflow::Wrap;
  return l;
}

ep::SpriteWidget& UiBackdrop(ep::GameObject& parent, ep::Color tint, int depth) {
  const ep::Vec2 canvas = ep::ui::ReferenceSize();
  // Half the canvas is a local position, so the backdrop is centred on the screen when the
  // parent's own origin is the canvas origin; an offset parent shifts it.
  ep::SpriteWidget& w = UiSprite("Backdrop", parent, canvas / 2.0f, canvas, "white", depth);
  w.color = tint;
  w.acceptsInput = true;
  return w;
}

}  // namespace echopet::rooms
