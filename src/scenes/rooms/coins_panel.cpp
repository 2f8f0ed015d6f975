/*
 * Registers the builder of the coins panel, which runs on the template's root object. It lays a
 * board with a frame, title, coin icon, hint and close button on a modal panel, and puts the
 * GetMoreCoins component on the root. That component gets the empty number label and the close
 * click; the other texts are fixed here.
 */
#include "scenes/rooms/coins_panel.h"

#include "platform/core/objects.h"
#include "scenes/ui_kit.h"
#include "shop/get_more_coins.h"

namespace echopet::rooms {

void RegisterCoinsPanel() {
  ep::RegisterTemplate("CoinsPanel", [](ep::GameObject& root) {
    // Laid out like a modal panel: around the screen centre, over everything but popups.
    ep::GameObject& panel =
        ui_kit::ModalPanel(root.transform(), "coinsBoard", 30, {0.06f, 0.1f, 0.22f, 0.7f});
    auto& coins = root.AddComponent<GetMoreCoins>();
    ep::Transform& t = panel.transform();
    const ep::Color ink{0.35f, 0.2f, 0.1f, 1};
    ui_kit::Sprite(t, "coinsFrame", "panel-bg", {0, 40}, {440, 420}, 0);
    ui_kit::Label(t, "coinsTitle", "My coins", {0, 190}, {380, 60}, 40, 1, ink);
    ui_kit::Sprite(t, "coinsIcon", "coin", {0, 80}, {120, 120}, 1);
    // Starts empty and is handed to the component, unlike the title and the hint.
    coins.myCoinsLabel = ui_kit::Label(t, "myCoinsLabel", "", {0, -20}, {300, 70}, 56, 1, ink);
    ui_kit::Label(t, "coinsHint", "Win more in the fairy game!", {0, -90}, {380, 50}, 24, 1,
                  {0.45f, 0.3f, 0.2f, 1});
    ep::Button& close = ui_kit::MakeButton(t, "Cancel", "close-btn", {175, 215}, {80, 80}, 2);
    close.onClick.Add(coins, [c = &coins] { c->Cancel(); });
  });
}

}  // namespace echopet::rooms
