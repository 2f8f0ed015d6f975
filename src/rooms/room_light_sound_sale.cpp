// The room manager's bedroom light, sound switch, room sale and record button.
#include "character/animation_handler.h"
#include "character/detect_actions.h"
#include "common/prefs_keys.h"
#include "common/scene_names.h"
#include "common/scene_objects.h"
#include "common/sound_setting.h"
#include "menus/popup_panel.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "platform/core/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/ui/button.h"
#include "props/tv_alphabets.h"
#include "rooms/room_ui_manager.h"

namespace echopet {
namespace {

// A grey of about 44 % (112 of 255) that darkens the bed while the room is dark; the white below
// leaves the sprite's own colours unchanged.
const ep::Color kDimBed{0.4392157f, 0.4392157f, 0.4392157f, 1};
const ep::Color kLitBed{1, 1, 1, 1};

// Shows `normal` (also on the widget itself) with `pressed` while held.
void SetButtonSprites(ep::SpriteWidget& widget, const std::string& normal,
                      const std::string& pressed) {
  widget.spriteName = normal;
  // The button holds its own set of sprites for its states, so they must change along with the
  // widget's or the old picture would return at the next hover or release.
  if (auto* button = widget.gameObject().GetComponent<ep::Button>()) {
    button->normalSprite = button->hoverSprite = button->disabledSprite = normal;
    button->pressedSprite = pressed;
  }
}

ep::AudioSource* Ambience() {
  ep::Camera* camera = ep::Camera::main();
  return camera ? camera->gameObject().GetComponent<ep::AudioSource>() : nullptr;
}

// Looked up on each call through the TV's screen text; null in a scene without a TV, which callers
// must expect.
ep::AudioSource* TvSound() {
  auto* tv = ep::FindComponentOfType<TvAlphabets>();
  ep::TextMesh* screen = tv ? tv->myMesh.get() : nullptr;
  return screen ? screen->gameObject().GetComponent<ep::AudioSource>() : nullptr;
}

// A missing handler, character or clip player counts as awake.
bool CharacterSleeps() {
  AnimationHandler* handler = AnimationHandler::_instance.get();
  ep::GameObject* character = handler ? handler->myCharacter.get() : nullptr;
  auto* clips = character ? character->GetComponent<ep::ClipPlayer>() : nullptr;
  return clips && clips->IsPlaying("Sleep");
}

}  // namespace

bool RoomUIManager::LightIsOn() const {
  const ep::GameObject* o = roomLight.get();
  const ep::Light* light = o ? o->GetComponent<ep::Light>() : nullptr;
  // Any intensity but 0 counts as on, so kLightOff has to be exactly 0; otherwise the next tap
  // would switch the light off again instead of on.
  return light && light->intensity != 0;
}

// While held, the button shows the sprite of the opposite state, a preview of what the tap will
// bring.
void RoomUIManager::SetLightButton(bool on) {
  if (auto* widget = lightSprite.get())
    SetButtonSprites(*widget, on ? "light-on" : "light-off", on ? "light-off" : "light-on");
}

void RoomUIManager::LightOnOff() {
  ep::Light* light = roomLight ? roomLight->GetComponent<ep::Light>() : nullptr;
  AnimationHandler* handler = AnimationHandler::_instance.get();
  DetectActions* actions = handler ? handler->myCharacterDetectActions.get() : nullptr;
  // The light needs no null check in this branch, because LightIsOn is true only when the same
  // lookup found one. A missing light takes the other branch, where the pet is still woken.
  if (LightIsOn()) {
    light->intensity = kLightOff;
    if (actions) actions->MakeItSleep();
  } else {
    if (light) light->intensity = kLightOn;
    SetLightButton(true);
    WakeSleepingCharacter();
    // Lit or not, the pet dozes off again and the light goes out by itself.
    if (actions) {
      // Cancelled before the new call is made, so that an earlier countdown cannot send the pet to
      // sleep too soon.
      actions->CancelSleepInvoke();
      actions->CallMakeItSleep();
    }
  }
  // Must follow both branches, as it derives the button and the bed colours from the intensity
  // they have just set.
  ChangeLightSprites();
}

void RoomUIManager::ChangeLightSprites() {
  const ep::GameObject* o = roomLight.get();
  const ep::Light* light = o ? o->GetComponent<ep::Light>() : nullptr;
  // A room with no light counts as lit, so its bed keeps full colour and the button shows "on".
  const bool dark = light && light->intensity < kDarkBelow;
  SetLightButton(!dark);
  if (!dark) ep::Log("bedback color = one");
  for (auto* bed : {bedBack.get(), bedfront.get()})
    if (bed) bed->color = dark ? kDimBed : kLitBed;
}

// Flips the stored setting and brings the sources already in the scene into line with it.
// Switching off sets volumes to 0 and stops nothing, so the TV's song keeps its place under the
// letters and is heard again at the right point.
void RoomUIManager::Sound() {
  AnimationHandler* handler = AnimationHandler::_instance.get();
  ep::AudioSource* effects = handler ? handler->effectsSource() : nullptr;
  const std::string& scene = ep::scenes::ActiveName();
  if (SoundOn()) {
    ep::PrefsStore::SetInt(prefs::kSound, 0);
    if (effects) effects->SetVolume(0);
    if (scene == scene_names::kBedRoom)
      if (auto* ambience = Ambience()) ambience->SetVolume(0);
    if (scene == scene_names::kMainRoom)
      if (auto* tv = TvSound()) tv->SetVolume(0);
  } else {
    ep::PrefsStore::SetInt(prefs::kSound, 1);
    if (effects) effects->SetVolume(1);
    if (scene == scene_names::kBedRoom) {
      // Sound effects skipped while the setting was off do not start by themselves, so a pet
      // already in its "Sleep" clip gets its snore here.
      if (CharacterSleeps()) SnoreSound();
      if (auto* ambience = Ambience()) {
        ambience->SetVolume(1);
        // Volume alone would leave the bedroom silent if the ambience was not playing yet.
        ambience->Play();
      }
    }
    if (scene == scene_names::kMainRoom)
      if (auto* tv = TvSound()) tv->SetVolume(1);
  }
  ep::Log("function called");
  // Comes last because the button picture is chosen from the setting stored above.
  SoundButtonSprites();
}

void RoomUIManager::SoundButtonSprites() {
  ep::SpriteWidget* widget = soundSprite.get();
  if (!widget) return;
  if (ep::PrefsStore::GetInt(prefs::kSound) != 0)
    SetButtonSprites(*widget, "volume-btn", "mute-btn");
  else
    SetButtonSprites(*widget, "mute-btn", "volume-btn");
}

void RoomUIManager::BuyRoom() {
  // Closed before the outcome is known, so that hiding the panel cannot also hide the message
  // ActivatePopup shows next.
  SetActive(popUpPanel, false);
  int price = 0;
  const char* key = nullptr;
  ep::ObjectRef padlock;
  // The clicked room selects price, ownership key and padlock together; a new room for sale needs
  // all three. A name that matches neither room returns below with nothing charged.
  if (roomClicked == scene_names::kGym) {
    price = gymCost;
    key = prefs::kGym;
    padlock = gymLock;
  } else if (roomClicked == scene_names::kPlayGround) {
    price = playgroundCost;
    key = prefs::kPlayGround;
    padlock = playgroundLock;
  } else {
    return;
  }
  const int coins = ep::PrefsStore::GetInt(prefs::kMyCoins);
  if (coins > price) {
    // Charges the same balance that was compared: 500 coins at a price of 300 leave 200. The 1
    // stored under the room's key next records the purchase.
    ep::PrefsStore::SetInt(prefs::kMyCoins, coins - price);
    ep::PrefsStore::SetInt(key, 1);
    ActivatePopup("Room Purchased Successfully..!", false);
    // The stored key does not change what is on screen, so the padlock is hidden here as well.
    SetActive(padlock, false);
  } else {
    ActivatePopup("You do not have enough coins to buy the room!", false);
  }
}

void RoomUIManager::RecordVideo() {
  ActivatePopup("Recording not supported on this device!", false);
}

void RoomUIManager::AllowAfterASec() {
  allowaftersec = true;
  // From now on the panel's OK runs WatchVideo. The lambda captures this, so the handler must not
  // be called after the manager is gone.
  SetOkHandler(popUpPanel, *this, [this] { WatchVideo(); });
}

}  // namespace echopet
