/*
 * Builds the interface shown over a room and connects it to the room's props. One root object
 * carries the room manager and the animation handler; both first receive the props and prices,
 * then the buttons are made and their clicks forwarded to one or the other. Widgets that the two
 * controllers need later are stored in their fields as they are created. The furnishing has to run
 * before this, because the prop references are copied here.
 */
#include "scenes/rooms/room_ui.h"

#include "character/animation_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/core/objects.h"
#include "platform/ui/tweens.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "rooms/room_ui_manager.h"
#include "scenes/rooms/character_carousel.h"
#include "scenes/ui_kit.h"

namespace echopet::rooms {
namespace {

constexpr float kButton = 92;
// The bar's background is 124 high and centred here, so it fills y 0 to 124.
constexpr float kBarY = 62;
constexpr float kTopY = 900;

// The callbacks passed in hold plain pointers to the manager or handler, so they may run only
// while that component exists. The owner given here is that same component.
void OnClick(ep::Button& button, ep::Component& owner, std::function<void()> call) {
  button.onClick.Add(owner, std::move(call));
}

// The flying label that brings the coins won in the fairy game to the free-coins button.
ep::GameObject& BuildCoinsBadge(ep::Transform& panel) {
  ep::GameObject& badge = ui_kit::Group(panel, "coinsGeneratedViaMiniGames");
  // Only the pace is set here; the start and end points are left alone.
  auto& tween = badge.AddComponent<ep::TweenPosition>();
  tween.duration = 1.6f;
  tween.ease = ep::Tween::Ease::EaseInOut;
  ep::Transform& b = badge.transform();
  ui_kit::Sprite(b, "Badge Glow", "particle-sparkle", {0, 0}, {130, 130}, 20,
                 {1, 0.95f, 0.6f, 0.9f});
  // Numbered 20 to 22 so that the glow, coin and label stack in that order, above the panel's own
  // 0 to 2.
  ui_kit::Sprite(b, "Badge Coin", "coin", {-26, 0}, {56, 56}, 21);
  ui_kit::Label(b, "Badge Label", "", {26, 0}, {90, 50}, 34, 22, {1, 0.98f, 0.85f, 1});
  badge.SetActive(false);
  return badge;
}

}  // namespace

void BuildRoomUi(const RoomProps& props, const RoomPrices& prices) {
  ep::GameObject& uiRoot = ui_kit::Root("UI Root");
  // Both controllers must exist before any button is made, since the click callbacks capture their
  // addresses.
  auto& manager = uiRoot.AddComponent<RoomUIManager>();
  auto& handler = uiRoot.AddComponent<AnimationHandler>();
  // The one audio source of every character sound, the snoring included.
  uiRoot.AddComponent<ep::AudioSource>();
  // A second source on a child object, separate from the one on the root.
  handler.audioPlayingSource =
      ep::CreateObject("audioPlayingSource", &uiRoot.transform()).AddComponent<ep::AudioSource>();
  manager.gymCost = prices.gym;
  manager.playgroundCost = prices.playground;
  manager.roomLight = props.roomLight;
  manager.bedBack = props.bedBack;
  manager.bedfront = props.bedfront;
  // The manager and the handler share the same light object.
  handler.bedroomLight = props.roomLight;
  handler.sleepParticles = props.sleepParticles;
  handler.door = props.door;
  handler.shower = props.shower;
  handler.bucket = props.bucket;
  handler.soap = props.soap;

  ep::Transform& panel = ui_kit::Group(uiRoot.transform(), "MainScenePanel").transform();

  // The room bar.
  ui_kit::Sprite(panel, "Room Bar", "room-bar-bg", {270, kBarY}, {540, 124}, 0);
  // Member pointers let one loop build the whole bar: which manager field keeps the button's
  // sprite, and which method a tap calls.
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
  // The count must match the table's rows. Centres run 62, 166, 270, 374, 478, so 92-wide buttons
  // leave gaps of 12 and the row is centred on the 540-wide bar.
  for (int i = 0; i < 5; ++i) {
    const RoomButton& b = bar[i];
    ep::Button& button = ui_kit::MakeButton(panel, b.name, b.sprite, {62 + 104.0f * i, kBarY},
                                            {kButton, kButton}, 1);
    manager.*b.field = button.gameObject().GetComponent<ep::SpriteWidget>();
    // Captures the method pointer by value: the table is a local that is gone by the time a button
    // is tapped.
    OnClick(button, manager, [m = &manager, go = b.go] { (m->*go)(); });
  }
  // The padlocks repeat the bar's spacing with fixed indices, 3 for the gym and 4 for the
  // playground, so reordering the table means changing them too. The gym's lands at x 402, y 90,
  // on its button's upper right corner.
  manager.gymLock =
      ui_kit::Sprite(panel, "gymLock", "padlock", {62 + 104.0f * 3 + 28, kBarY + 28}, {46, 46}, 2)
          .gameObject();
  manager.playgroundLock = ui_kit::Sprite(panel, "playgroundLock", "padlock",
                                          {62 + 104.0f * 4 + 28, kBarY + 28}, {46, 46}, 2)
                               .gameObject();

  // The top row and the side buttons.
  OnClick(ui_kit::MakeButton(panel, "Back", "back-btn", {56, kTopY}, {84, 84}, 1), manager,
          [m = &manager] { m->Back(); });
  ep::Button& coins =
      ui_kit::MakeButton(panel, "GetCoins", "free-coins-btn", {380, kTopY}, {84, 84}, 1);
  manager.freeCoins = coins.gameObject().GetComponent<ep::SpriteWidget>();
  OnClick(coins, manager, [m = &manager, h = &handler] {
    // Called first, so that the flag tested below already reflects what this call did. The search
    // by name keeps a repeated tap from opening a second panel.
    m->GetCoins();
    // The panel is built anew on each opening, so it shows the balance of the moment.
    if (h->coinsPanelActive && !ep::FindObject("CoinsPanel"))
      ep::Instantiate("CoinsPanel", &m->gameObject().transform());
  });
  ep::Button& sound = ui_kit::MakeButton(panel, "Sound", "volume-btn", {484, kTopY}, {84, 84}, 1);
  manager.soundSprite = sound.gameObject().GetComponent<ep::SpriteWidget>();
  OnClick(sound, manager, [m = &manager] { m->Sound(); });
  // The side column steps down by 98, which leaves 14 between buttons 84 high: y 900, 802, 704.
  ep::Button& record =
      ui_kit::MakeButton(panel, "RecordVideo", "record-btn", {484, kTopY - 98}, {84, 84}, 1);
  manager.recordingSprite = record.gameObject().GetComponent<ep::SpriteWidget>();
  OnClick(record, manager, [m = &manager] { m->RecordVideo(); });
  ep::Button& light =
      ui_kit::MakeButton(panel, "LightOnOff", "light-off", {484, kTopY - 196}, {84, 84}, 1);
  // Hovering and disabling keep the unlit picture; only a press shows the lit one.
  light.hoverSprite = light.disabledSprite = "light-off";
  light.pressedSprite = "light-on";
  manager.lightSprite = light.gameObject().GetComponent<ep::SpriteWidget>();
  OnClick(light, manager, [m = &manager] { m->LightOnOff(); });
  // Hidden only after its sprite and click are wired, so showing it later needs nothing more than
  // activating it.
  light.gameObject().SetActive(false);
  ep::Button& games =
      ui_kit::MakeButton(panel, "MiniGames", "minigames-btn", {484, 176}, {84, 84}, 1);
  manager.miniGames = games.gameObject().GetComponent<ep::SpriteWidget>();
  OnClick(games, manager, [m = &manager] { m->MiniGames(); });

  ep::Button& dance = ui_kit::MakeButton(panel, "Dance", "dance-btn", {56, 290}, {84, 84}, 1);
  OnClick(dance, handler, [h = &handler] { h->Dance(); });
  handler.danceButton = dance.gameObject();
  ep::Button& fart = ui_kit::MakeButton(panel, "Fart", "fart-btn", {56, 188}, {84, 84}, 1);
  OnClick(fart, handler, [h = &handler] { h->Fart(); });
  handler.fartButton = fart.gameObject();
  // These two also start hidden; the handler keeps references to both objects.
  dance.gameObject().SetActive(false);
  fart.gameObject().SetActive(false);

  ep::Button& characters = ui_kit::MakeButton(panel, "characterSelectionButton", "characters-btn",
                                              {160, kTopY}, {84, 84}, 1);
  OnClick(characters, handler, [h = &handler] { h->CharacterSelection(); });
  handler.characterSelectionButton = characters.gameObject();
  // Passes on just the template's name; no carousel is created here.
  handler.charSelectionTemplate = kCarouselTemplate;

  manager.coinsGeneratedViaMiniGames = BuildCoinsBadge(panel);
  // The popup and loader hang from the root, beside the main panel rather than inside it, so
  // switching that panel off leaves them alone.
  manager.popUpPanel = ui_kit::MakePopup(uiRoot.transform()).gameObject();
  manager.loaderPanel = ui_kit::MakeLoaderPanel(uiRoot.transform()).gameObject();
}

}  // namespace echopet::rooms
