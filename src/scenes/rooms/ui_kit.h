// Widgets of the room screens, placed in canvas pixels under a parent.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label_widget.h"
#include "platform/ui/sprite_widget.h"

namespace echopet::rooms {

ep::GameObject& UiGroup(const std::string& name, ep::GameObject& parent, ep::Vec2 at = {0, 0});
ep::SpriteWidget& UiSprite(const std::string& name, ep::GameObject& parent, ep::Vec2 at,
                           ep::Vec2 size, const std::string& sprite, int depth = 0);
// A sprite button whose normal look is `sprite`.
ep::Button& UiButton(const std::string& name, ep::GameObject& parent, ep::Vec2 at, ep::Vec2 size,
                     const std::string& sprite, int depth = 0);
ep::LabelWidget& UiLabel(const std::string& name, ep::GameObject& parent, ep::Vec2 at,
                         ep::Vec2 size, const std::string& text, float fontSize, ep::Color color,
                         int depth = 0);
// A full-screen tinted backdrop that keeps presses from what lies under a panel.
ep::SpriteWidget& UiBackdrop(ep::GameObject& parent, ep::Color tint, int depth);

}  // namespace echopet::rooms
