// Small builders for the game's screens: sprites, labels and buttons on a canvas of
// 540 x 960 reference pixels (origin bottom-left), and the panels every scene shares
// (popup, loading panel).
#pragma once

#include <functional>
#include <string>

#include "menus/loader_panel.h"
#include "menus/popup_panel.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label_widget.h"
#include "platform/ui/sprite_widget.h"

namespace echopet::ui_kit {

// The canvas root of a screen (an object with a UiRoot).
ep::GameObject& Root(const std::string& name = "UI Root");

// A plain container placed at `position` in its parent's space.
ep::GameObject& Group(ep::Transform& parent, const std::string& name, ep::Vec2 position = {0, 0});

ep::SpriteWidget& Sprite(ep::Transform& parent, const std::string& name,
                         const std::string& spriteName, ep::Vec2 position, ep::Vec2 size,
                         int depth = 0, ep::Color color = {});

ep::LabelWidget& Label(ep::Transform& parent, const std::string& name, const std::string& text,
                       ep::Vec2 position, ep::Vec2 size, float fontSize, int depth = 0,
                       ep::Color color = {1, 1, 1, 1});

// A sprite button; its object is named `name` (the operation it calls).
ep::Button& MakeButton(ep::Transform& parent, const std::string& name,
                       const std::string& spriteName, ep::Vec2 position, ep::Vec2 size,
                       int depth = 0);

// A full-screen modal panel: a backdrop that takes every press, on a panel depth above
// the screen. Its children are laid out around the screen centre.
ep::GameObject& ModalPanel(ep::Transform& parent, const std::string& name, int panelDepth,
                           ep::Color backdrop = {0, 0, 0, 0.55f});

// The popup ("popUpPanel") with its label and its single OK / OK and Cancel pair, hidden.
PopupPanel& MakePopup(ep::Transform& parent, int panelDepth = 40);

// The loading panel ("loaderPanel") with its fill bar, hidden.
LoaderPanel& MakeLoaderPanel(ep::Transform& parent, int panelDepth = 50);

}  // namespace echopet::ui_kit
