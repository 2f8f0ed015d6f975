#include "scenes/rooms/coins_panel.h"

#include "platform/core/world.h"
#include "platform/ui/ui_panel.h"
#include "scenes/rooms/ui_kit.h"
#include "shop/get_more_coins.h"

namespace echopet::rooms {

void RegisterCoinsPanel() {
  ep::RegisterTemplate("CoinsPanel", [](ep::GameObject& root) {
    root.AddComponent<ep::UiPanel>().depth = 40;
    auto& coins = root.AddComponent<GetMoreCoins>();
    const ep::Color ink{0.16f, 0.13f, 0.3f, 1};
    UiBackdrop(root, {0.06f, 0.1f, 0.22f, 0.7f}, 0);
    UiSprite("Coins Board", root, {270, 520}, {440, 420}, "panel-bg", 1);
    UiLabel("Coins Title", root, {270, 670}, {380, 60}, "My coins", 40, ink, 2);
    UiSprite("Coins Icon", root, {270, 560}, {120, 120}, "coin", 2);
    coins.myCoinsLabel = UiLabel("myCoinsLabel", root, {270, 460}, {300, 70}, "", 56, ink, 2);
    UiLabel("Coins Hint", root, {270, 395}, {380, 50}, "Win more in the fairy game!", 24,
            {0.35f, 0.3f, 0.5f, 1}, 2);
    ep::Button& close = UiButton("Cancel", root, {445, 695}, {72, 72}, "close-btn", 3);
    close.onClick.Add(coins, [c = &coins] { c->Cancel(); });
  });
}

}  // namespace echopet::rooms
