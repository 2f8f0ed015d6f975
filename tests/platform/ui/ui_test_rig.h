// Small helpers for the UI tests: a canvas root, widgets placed in canvas pixels, taps.
#pragma once

#include <string>

#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/input_state.h"
#include "platform/core/objects.h"
#include "platform/ui/button.h"
#include "platform/ui/label_widget.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/ui_root.h"

namespace ep::testing {

// Puts the screen back to the portrait default when a test changed it.
struct ScreenGuard {
  ~ScreenGuard() {
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Screen::SetSize(540, 960);
  }
};

inline GameObject& MakeRoot() {
  GameObject& root = CreateObject("UI Root");
  root.AddComponent<UiRoot>();
  return root;
}

inline SpriteWidget& MakeSprite(const std::string& name, GameObject& parent, Vec2 at, Vec2 size,
                                int depth = 0, const std::string& sprite = "") {
  GameObject& o = CreateObject(name, &parent.transform());
  o.transform().SetLocalPosition({at.x, at.y, 0});
  SpriteWidget& s = o.AddComponent<SpriteWidget>();
  s.size = size;
  s.depth = depth;
  s.spriteName = sprite.empty() ? name : sprite;
  return s;
}

inline Button& MakeButton(const std::string& name, GameObject& parent, Vec2 at, Vec2 size,
                          int depth = 0) {
  return MakeSprite(name, parent, at, size, depth).gameObject().AddComponent<Button>();
}

// Down this frame, up the next (as the scenario runner's tap).
inline void Tap(Engine& engine, Vec2 screen) {
  engine.input().PushPointerMove(screen);
  engine.input().PushPointerDown(screen);
  engine.Step();
  engine.input().PushPointerUp(screen);
  engine.Step();
}

}  // namespace ep::testing
