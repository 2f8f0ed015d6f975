/*
 * Builds the widget objects of code-made screens. Each helper goes through Placed, which makes a
 * child object at a local position, then adds a widget and returns a reference so the caller can
 * set further fields. The panel builders stack on these: ModalPanel gives a panel with a
 * press-taking backdrop, and MakePopup and MakeLoaderPanel fill it, hand the widgets to the
 * panel's own component and switch the panel off last, so callers receive it hidden.
 */
#include "scenes/ui_kit.h"

#include "platform/core/objects.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"

namespace echopet::ui_kit {
namespace {

// Half of the 540 x 960 canvas. A panel placed here gives its children coordinates measured from
// mid-screen, provided its parent sits at the canvas origin.
constexpr ep::Vec2 kCanvasCenter{270, 480};

ep::GameObject& Placed(ep::Transform& parent, const std::string& name, ep::Vec2 position) {
  ep::GameObject& o = ep::CreateObject(name, &parent);
  o.transform().SetLocalPosition({position.x, position.y, 0});
  return o;
}

}  // namespace

ep::GameObject& Root(const std::string& name) {
  ep::GameObject& root = ep::CreateObject(name);
  root.AddComponent<ep::UiRoot>();
  return root;
}

ep::GameObject& Group(ep::Transform& parent, const std::string& name, ep::Vec2 position) {
  return Placed(parent, name, position);
}

ep::SpriteWidget& Sprite(ep::Transform& parent, const std::string& name,
                         const std::string& spriteName, ep::Vec2 position, ep::Vec2 size, int depth,
                         ep::Color color) {
  auto& s = Placed(parent, name, position).AddComponent<ep::SpriteWidget>();
  s.spriteName = spriteName;
  s.size = size;
  s.depth = depth;
  s.color = color;
  return s;
}

ep::LabelWidget& Label(ep::Transform& parent, const std::string& name, const std::string& text,
                       ep::Vec2 position, ep::Vec2 size, float fontSize, int depth,
                       ep::Color color) {
  auto& l = Placed(parent, name, position).AddComponent<ep::LabelWidget>();
  l.text = text;
  l.size = size;
  l.fontSize = fontSize;
  l.depth = depth;
  l.color = color;
  l.overflow = ep::LabelWidget::Overflow::Wrap;
  return l;
}

ep::Button& MakeButton(ep::Transform& parent, const std::string& name,
                       const std::string& spriteName, ep::Vec2 position, ep::Vec2 size, int depth) {
  ep::SpriteWidget& s = Sprite(parent, name, spriteName, position, size, depth);
  auto& b = s.gameObject().AddComponent<ep::Button>();
  b.normalSprite = spriteName;
  return b;
}

ep::GameObject& ModalPanel(ep::Transform& parent, const std::string& name, int panelDepth,
                           ep::Color backdrop) {
  ep::GameObject& panel = Placed(parent, name, kCanvasCenter);
  panel.AddComponent<ep::UiPanel>().depth = panelDepth;
  // Centred, the 1400-pixel square reaches 700 each way, past the canvas's 270 and 480. Depth -10
  // keeps it under the panel content, which starts at depth 0.
  ep::SpriteWidget& shade =
      Sprite(panel.transform(), "backdrop", "white", {0, 0}, {1400, 1400}, -10, backdrop);
  shade.acceptsInput = true;  // nothing behind a modal panel takes the press
  return panel;
}

PopupPanel& MakePopup(ep::Transform& parent, int panelDepth) {
  ep::GameObject& panel = ModalPanel(parent, "popUpPanel", panelDepth);
  auto& popup = panel.AddComponent<PopupPanel>();
  ep::Transform& t = panel.transform();
  Sprite(t, "popupFrame", "panel-bg", {0, 0}, {440, 300}, 0);
  popup.poupLabel = Label(t, "poupLabel", "", {0, 40}, {380, 150}, 30, 1, {0.35f, 0.2f, 0.1f, 1});

  ep::GameObject& pair = Group(t, "okCancelParent", {0, -90});
  popup.okCancelParent = pair;
  ep::Button& ok = MakeButton(pair.transform(), "okButton", "ok-btn", {-80, 0}, {110, 110}, 2);
  popup.okButton = ok.gameObject();
  ep::Button& cancel =
      MakeButton(pair.transform(), "cancelButton", "cancel-btn", {80, 0}, {110, 110}, 2);
  popup.cancelButton = cancel.gameObject();
  // Cancel and the single OK both close through popup.Cancel(); the pair's OK button leaves this
  // builder stored in the popup but with no handler.
  cancel.onClick.Add(popup, [&popup] { popup.Cancel(); });

  // Spans x -55 to 55 at the pair's height, overlapping both paired buttons (-135 to -25 and 25 to
  // 135), so only one of the two layouts can show at a time.
  ep::Button& single = MakeButton(t, "individualOk", "ok-btn", {0, -90}, {110, 110}, 2);
  popup.individualOk = single.gameObject();
  single.onClick.Add(popup, [&popup] { popup.Cancel(); });

  panel.SetActive(false);
  return popup;
}

LoaderPanel& MakeLoaderPanel(ep::Transform& parent, int panelDepth) {
  // Alpha 1 makes this backdrop opaque, where ModalPanel's default of 0.55 lets the screen show
  // through.
  ep::GameObject& panel = ModalPanel(parent, "loaderPanel", panelDepth, {0.18f, 0.36f, 0.62f, 1});
  auto& loader = panel.AddComponent<LoaderPanel>();
  ep::Transform& t = panel.transform();
  Sprite(t, "loaderBadge", "coin", {0, 120}, {150, 150}, 0);
  Label(t, "loadingLabel", "Loading...", {0, -10}, {400, 60}, 40, 0);
  Sprite(t, "loaderFrame", "progress-frame", {0, -90}, {400, 56}, 1);
  ep::SpriteWidget& fill = Sprite(t, "myFillingSprite", "progress-fill", {0, -90}, {384, 42}, 2);
  // The bar starts empty. At 384 x 42 inside the 400 x 56 frame, it leaves a rim of 8 pixels at
  // the sides and 7 above and below.
  fill.fillAmount = 0;
  loader.myFillingSprite = fill;
  panel.SetActive(false);
  return loader;
}

}  // namespace echopet::ui_kit
