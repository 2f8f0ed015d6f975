#include "scenes/rooms/room_ui.h"

#include "character/animation_handler.h"
#include "menus/loader_panel.h"
#include "menus/popup_panel.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/ui/tweens.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "rooms/room_ui_manager.h"
#include "scenes/rooms/ui_kit.h"

namespace echopet::rooms {
namespace {

const ep::Color kInk{0.16f, 0.13f, 0.3f, 1};
const ep::Color kWhite{1, 1, 1, 1};
constexpr float kButton = 92;
constexpr float kBarY = 62;
constexpr float kTopY = 900;

void OnClick(ep::Button& button, ep::Component& owner, std::function<void()> call) {
  button.onClick.Add(owner, std::move(call));
}

PopupPanel& BuildPopup(ep::GameObject& uiRoot) {
  ep::GameObject& root = UiGroup("popUpPanel", uiRoot);
  root.AddComponent<ep::UiPanel>().depth = 50;
  auto& popup = root.AddComponent<PopupPanel>();
  UiBackdrop(root, {0.08f, 0.05f, 0.2f, 0.55f}, 0);
  UiSprite("Popup Board", root, {270, 500}, {460, 330}, "panel-bg", 1);
  popup.poupLabel = UiLabel("poupLabel", root, {270, 560}, {390, 170}, "", 30, kInk, 2);
  ep::Button& single = UiButton("individualOk", root, {270, 400}, {150, 74}, "ok-btn", 2);
  OnClick(single, popup, [&popup] { popup.Cancel(); });
  popup.individualOk = single.gameObject();
  ep::GameObject& pair = UiGroup("okCancelParent", root, {270, 400});
  popup.okCancelParent = pair;
  popup.okButton = UiButton("okButton", pair, {-90, 0}, {150, 74}, "ok-btn", 2).gameObject();
  ep::Button& cancel = UiButton("cancelButton", pair, {90, 0}, {150, 74}, "cancel-btn", 2);
  OnClick(cancel, popup, [&popup] { popup.Cancel(); });
  popup.cancelButton = cancel.gameObject();
  root.SetActive(false);
  return popup;
}

ep::GameObject& BuildLoader(ep::GameObject& uiRoot) {
  ep::GameObject& root = UiGroup("loaderPanel", uiRoot);
  root.AddComponent<ep::UiPanel>().depth = 60;
  auto& loader = root.AddComponent<LoaderPanel>();
  UiBackdrop(root, {0.1f, 0.08f, 0.25f, 0.88f}, 0);
  UiLabel("Loading Label", root, {270, 540}, {400, 60}, "Loading...", 40, kWhite, 1);
  UiSprite("Loading Frame", root, {270, 470}, {380, 44}, "progress-frame", 1);
  loader.myFillingSprite = UiSprite("myFillingSprite", root, {270, 470}, {380, 44},
                                    "progress-fill", 2);
  root.SetActive(false);
  return root;
}

// The flying label that brings the coins won in the fairy game to the free-coins button.
ep::GameObject& BuildCoinsBadge(ep::GameObject& panel) {
  ep::GameObject& badge = UiGroup("coinsGeneratedViaMiniGames", panel);
  auto& tween = badge.AddComponent<ep::TweenPosition>();
  tween.duration = 1.6f;
  tween.ease = ep::Tween::Ease::EaseInOut;
  UiSprite("Badge Glow", badge, {0, 0}, {120, 120}, "particle-sparkle", 20).color = {1, 0.95f, 0.6f,
                                                                                    0.9f};
  UiSprite("Badge Coin", badge, {-26, 0}, {56, 56}, "coin", 21);
  UiLabel("Badge Label", badge, {24, 0}, {90, 50}, "", 34, {1, 0.98f, 0.85f, 1}, 22);
  badge.SetActive(false);
  return badge;
}

}  // namespace

void BuildRoomUi(const RoomProps& props, const RoomPrices& prices) {
  ep::GameObject& uiRoot = ep::CreateObject("UI Root");
  uiRoot.AddComponent<ep::UiRoot>();
  auto& manager = uiRoot.AddComponent<RoomUIManager>();
  auto& handler = uiRoot.AddComponent<AnimationHandler>();
  // The one audio source of every character sound, the snoring included.
  uiRoot.AddComponent<ep::AudioSource>();
  handler.audioPlayingSource = ep::CreateObject("audioPlayingSource", &uiRoot.transform())
                                   .AddComponent<ep::AudioSource>();
  manager.gymCost = prices.gym;
  manager.playgroundCost = prices.playground;
  manager.roomLight = props.roomLight;
  manager.bedBack = props.bedBack;
  manager.bedfront = props.bedfront;
  handler.bedroomLight = props.roomLight;
  handler.sleepParticles = props.sleepParticles;
  handler.door = props.door;
  handler.shower = props.shower;
  handler.bucket = props.bucket;
  handler.soap = props.soap;

  ep::GameObject& panel = UiGroup("MainScenePanel", uiRoot);

  // The room bar.
  UiSprite("Room Bar", panel, {270, kBarY}, {540, 124}, "room-bar-bg", 0);
  struct RoomButton {
    const char* name;
    const char* sprite;
    ep::Ref<ep::SpriteWidget> RoomUIManager::*field;
    void (RoomUIManager::*go)();
  };
  const RoomButton bar[] = {
      {"MainRoom", "mainroom-btn", &RoomUIManager::mainRoomSrpite, &RoomUIManager::MainRoom},
      {"BathRoom", "bathroom-btn", &RoomUIManager::looSprite, &RoomUIManager::BathRoom},
      {"BedRoom", "bedroom-btn", &RoomUIManager::bedRoomSprite, &RoomUIManager::BedRoom},
      {"Gym", "gym-btn", &RoomUIManager::gymSprite, &RoomUIManager::Gym},
      {"PlayRoom", "playground-btn", &RoomUIManager::playGroundSprite, &RoomUIManager::PlayRoom},
  };
  for (int i = 0; i < 5; ++i) {
    const RoomButton& b = bar[i];
    ep::Button& button =
        UiButton(b.name, panel, {62 + 104.0f * i, kBarY}, {kButton, kButton}, b.sprite, 1);
    manager.*b.field = button.gameObject().GetComponent<ep::SpriteWidget>();
    OnClick(button, manager, [m = &manager, go = b.go] { (m->*go)(); });
  }
  manager.gymLock =
      UiSprite("gymLock", panel, {62 + 104.0f * 3 + 28, kBarY + 28}, {46, 46}, "padlock", 2)
          .gameObject();
  manager.playgroundLock =
      UiSprite("playgroundLock", panel, {62 + 104.0f * 4 + 28, kBarY + 28}, {46, 46}, "padlock", 2)
          .gameObject();

  // The top row and the side buttons.
  OnClick(UiButton("Back", panel, {56, kTopY}, {84, 84}, "back-btn", 1), manager,
          [m = &manager] { m->Back(); });
  ep::Button& coins = UiButton("GetCoins", panel, {380, kTopY}, {84, 84}, "free-coins-btn", 1);
  manager.freeCoins = coins.gameObject().GetComponent<ep::SpriteWidget>();
  OnClick(coins, manager, [m = &manager, h = &handler] {
    m->GetCoins();
    // The panel is built anew on each opening, so it shows the balance of the moment.
    if (h->coinsPanelActive && !ep::FindObject("CoinsPanel"))
      ep::Instantiate("CoinsPanel", &m->gameObject().transform());
  });
  ep::Button& sound = UiButton("Sound", panel, {484, kTopY}, {84, 84}, "volume-btn", 1);
  manager.soundSprite = sound.gameObject().GetComponent<ep::SpriteWidget>();
  OnClick(sound, manager, [m = &manager] { m->Sound(); });
  ep::Button& record = UiButton("RecordVideo", panel, {484, kTopY - 98}, {84, 84}, "record-btn", 1);
  manager.recordingSprite = record.gameObject().GetComponent<ep::SpriteWidget>();
  OnClick(record, manager, [m = &manager] { m->RecordVideo(); });
  ep::Button& light = UiButton("LightOnOff", panel, {484, kTopY - 196}, {84, 84}, "light-off", 1);
  light.pressedSprite = "light-on";
  manager.lightSprite = light.gameObject().GetComponent<ep::SpriteWidget>();
  OnClick(light, manager, [m = &manager] { m->LightOnOff(); });
  light.gameObject().SetActive(false);
  ep::Button& games = UiButton("MiniGames", panel, {484, 176}, {84, 84}, "minigames-btn", 1);
  manager.miniGames = games.gameObject().GetComponent<ep::SpriteWidget>();
  OnClick(games, manager, [m = &manager] { m->MiniGames(); });

  ep::Button& dance = UiButton("Dance", panel, {56, 290}, {84, 84}, "dance-btn", 1);
  OnClick(dance, handler, [h = &handler] { h->Dance(); });
  handler.danceButton = dance.gameObject();
  ep::Button& fart = UiButton("Fart", panel, {56, 188}, {84, 84}, "fart-btn", 1);
  OnClick(fart, handler, [h = &handler] { h->Fart(); });
  handler.fartButton = fart.gameObject();
  dance.gameObject().SetActive(false);
  fart.gameObject().SetActive(false);

  manager.coinsGeneratedViaMiniGames = BuildCoinsBadge(panel);
  manager.popUpPanel = BuildPopup(uiRoot).gameObject();
  manager.loaderPanel = BuildLoader(uiRoot);
}

}  // namespace echopet::rooms
