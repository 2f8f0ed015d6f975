/*
 * Runs a room from its set-up to the start of the next load. OnStart settles the pet's number,
 * creates the pet, hands it to the AnimationHandler and then places it, in that order, because the
 * placing reads what the earlier steps stored. The room buttons end in StartLoading, most of them
 * after a test that no popup is open. A locked room takes a detour: the popup asks first, its OK
 * leads to BuyRoom, and roomClicked remembers which room was on offer.
 */
#include "rooms/room_ui_manager.h"

#include "character/animation_handler.h"
#include "character/detect_actions.h"
#include "character/in_game_sound_manager.h"
#include "character/room_homes.h"
#include "common/characters.h"
#include "common/game_state.h"
#include "common/prefs_keys.h"
#include "common/room_orders.h"
#include "common/scene_names.h"
#include "common/scene_objects.h"
#include "common/sound_setting.h"
#include "menus/loader_panel.h"
#include "menus/popup_panel.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/label_widget.h"
#include "platform/ui/tweens.h"
#include "props/extra_interactions.h"
#include "shop/initialize_plugins.h"
#include "shop/scroll_button_action.h"

namespace echopet {
namespace {

// Seconds that must have gone by before a press sets timerOfAd back to zero.
constexpr float kAdIdleSeconds = 300;

// The character number the store holds, or the cat when it holds none or a damaged value.
int StoredCharacter() {
  // A missing key is written at once, so the store and this session agree on the cat from the
  // first room on.
  if (!ep::PrefsStore::HasKey(prefs::kCharacter)) {
    ep::PrefsStore::SetInt(prefs::kCharacter, kDefaultCharacter);
    return kDefaultCharacter;
  }
  const int stored = ep::PrefsStore::GetInt(prefs::kCharacter);
  // The result is used as an index into kRoomTemplates, so a number that belongs to no pet must
  // not leave this function.
  if (IsCharacterNo(stored)) return stored;
  ep::Log("stored character " + std::to_string(stored) + " is none of the pets; the cat comes");
  ep::PrefsStore::SetInt(prefs::kCharacter, kDefaultCharacter);
  return kDefaultCharacter;
}

}  // namespace

RoomUIManager::RoomUIManager() {
  SetExecutionOrder(kRoomManagerOrder);
}

void RoomUIManager::OnStart() {
  // These flags are static and outlive a scene change, so each room clears what the last one may
  // have left set.
  LoaderPanel::asyncLoad = false;
  ExtraInteractions::stopSoundRecordingDueToFlush = false;
  if (InitializePlugins::isRecording) InitializePlugins::isRecording = false;

  // The key's presence alone counts as owning the room; its value is not read. OfferOrLoad applies
  // the same test.
  if (ep::PrefsStore::HasKey(prefs::kGym)) SetActive(gymLock, false);
  if (ep::PrefsStore::HasKey(prefs::kPlayGround)) SetActive(playgroundLock, false);

  const int characterNo = StoredCharacter();
  // BedroomPosition reads the number back from this static, so it has to be set before the pet is
  // placed.
  ScrollButtonAction::characterNo = characterNo;
  myCharacter = ep::Instantiate(kRoomTemplates[characterNo]);
  ep::GameObject* character = myCharacter.get();
  // A null pet is carried through: actions becomes null with it, and the steps below test both
  // before use.
  DetectActions* actions = character ? character->GetComponent<DetectActions>() : nullptr;

  const std::string& scene = ep::scenes::ActiveName();
  if (scene == scene_names::kBedRoom && character) {
    if (auto* clips = character->GetComponent<ep::ClipPlayer>()) clips->Play("Sleep");
    if (actions) {
      SetActive(actions->myTowel, false);
      // Lying in bed, the pet casts no shadow on the floor.
      SetActive(actions->myShadow, false);
    }
  }

  AnimationHandler* handler = AnimationHandler::_instance.get();
  if (handler) {
    // The handler gets the pet before the placing writes a home position into it and before
    // RemoveExtraButtons runs on it.
    handler->myCharacter = myCharacter;
    handler->myCharacterDetectActions = actions;
  }
  PlaceCharacterForRoom(characterNo);
  if (handler) handler->RemoveExtraButtons();
  SoundButtonSprites();
  ShowCoinsWon();
}

void RoomUIManager::PlaceCharacterForRoom(int characterNo) {
  const std::string& scene = ep::scenes::ActiveName();
  // A false result means only that the room has no fixed home, so the scene is tested again to
  // single out the bedroom. In the main room neither branch acts and the pet stays where its
  // template put it.
  if (!PlaceAtRoomHome(myCharacter.get(), characterNo) && scene == scene_names::kBedRoom) {
    BedroomPosition();
    if (auto* light = lightSprite.get()) light->gameObject().SetActive(true);
  }
  MarkRoomButton(scene);
}

void RoomUIManager::MarkRoomButton(const std::string& scene) {
  // The button is held as a pointer to member, not as a widget, so one static table serves
  // whichever manager runs the loop.
  struct Mark {
    const char* scene;
    ep::Ref<ep::SpriteWidget> RoomUIManager::*button;
    const char* sprite;
  };
  static const Mark kMarks[] = {
      {scene_names::kMainRoom, &RoomUIManager::mainRoomSrpite, "mainroom-icon"},
      {scene_names::kBathRoom, &RoomUIManager::looSprite, "bathroom-red-btn"},
      {scene_names::kBedRoom, &RoomUIManager::bedRoomSprite, "bedroom-red-btn"},
      {scene_names::kPlayGround, &RoomUIManager::playGroundSprite, "playground-red-btn"},
      {scene_names::kGym, &RoomUIManager::gymSprite, "gym-red-btn"},
  };
  for (const Mark& m : kMarks) {
    if (scene != m.scene) continue;
    ep::SpriteWidget* sprite = (this->*m.button).get();
    if (!sprite) return;
    sprite->spriteName = m.sprite;
    // The Button keeps a sprite name for each state, so these are changed along with the widget;
    // otherwise a hover would bring back the ordinary picture.
    if (auto* button = sprite->gameObject().GetComponent<ep::Button>())
      button->normalSprite = button->hoverSprite = button->disabledSprite = m.sprite;
    return;
  }
}

void RoomUIManager::ShowCoinsWon() {
  ep::GameObject* badge = coinsGeneratedViaMiniGames.get();
  // This return comes before the counter is cleared: with 30 coins won and no badge in the scene,
  // the 30 stay until a room with a badge shows them.
  if (game_state::coinsGenerated <= 0 || !badge) return;
  badge->SetActive(true);
  if (auto* tween = badge->GetComponent<ep::TweenPosition>()) {
    // The flight runs from the mini game button to the free coins button. If either is missing,
    // the tween keeps the end it already had.
    if (auto* from = miniGames.get()) tween->from = from->transform().localPosition();
    if (auto* to = freeCoins.get()) tween->to = to->transform().localPosition();
    // The callback is added before the tween starts, so the end of the flight cannot be missed.
    tween->onFinished.Add(*this, [this] { TweenCompleted(); });
    tween->ResetToBeginning();
    tween->PlayForward();
  }
  if (auto* label = badge->GetComponentInChildren<ep::LabelWidget>())
    label->text = std::to_string(game_state::coinsGenerated);
  // Cleared once shown, or the next room would announce the same win again.
  game_state::coinsGenerated = 0;
}

void RoomUIManager::TweenCompleted() {
  // The badge is looked up again because it may have gone while the tween ran.
  if (auto* badge = coinsGeneratedViaMiniGames.get()) ep::Destroy(*badge);
}

void RoomUIManager::BedroomPosition() {
  const int n = ScrollButtonAction::characterNo;
  // The number is checked here as well, since it comes from a static that other code can change
  // and it indexes kSleepingPoses.
  if (auto* character = myCharacter.get(); character && IsCharacterNo(n)) {
    character->transform().SetPosition(kSleepingPoses[n].position);
    character->transform().SetEulerAngles(kSleepingPoses[n].eulerDegrees);
  }
  if (SoundOn())
    if (ep::Camera* camera = ep::Camera::main())
      if (auto* ambience = camera->gameObject().GetComponent<ep::AudioSource>()) ambience->Play();
  // SnoreSound tests the sound setting itself, so switching the sound off within this half second
  // keeps the pet silent.
  Invoke("SnoreSound", 0.5f, [this] { SnoreSound(); });
}

void RoomUIManager::SnoreSound() {
  if (!SoundOn()) return;
  auto* source = gameObject().GetComponent<ep::AudioSource>();
  InGameSoundManager* bank = InGameSoundManager::_instance.get();
  if (!source || !bank) return;
  source->SetClip(bank->snoring);
  // Looped, so the snoring goes on until something stops the source.
  source->SetLoop(true);
  source->Play();
}

void RoomUIManager::OnUpdate() {
  timerOfAd += ep::Time::deltaTime();
  // A press before the limit changes nothing: at 299 seconds the timer runs on, at 301 it starts
  // again from zero.
  if (ep::input::PointerDown() && timerOfAd > kAdIdleSeconds) timerOfAd = 0;
  if (!ep::input::BackKeyDown()) return;
  const AnimationHandler* handler = AnimationHandler::_instance.get();
  // While a loader, a popup or the coins panel is up, the back key is swallowed. Without a handler
  // the coins panel counts as closed.
  if (LoaderPanel::loaderActive || PopupPanel::popupPanelActive ||
      (handler && handler->coinsPanelActive))
    return;
  Back();
  ep::Log("pressed here");
}

void RoomUIManager::StartLoading(const std::string& sceneName) {
  StartSequence("LoadALevel", LoadALevel(loaderPanel, sceneName));
}

void RoomUIManager::LoadRoom(const char* sceneName) {
  // OfferOrLoad has made this test already; it is needed here for the three free rooms, which come
  // straight to this method.
  if (PopupPanel::popupPanelActive) return;
  StartLoading(sceneName);
  if (AnimationHandler* handler = AnimationHandler::_instance.get())
    handler->suspendActions = false;
}

void RoomUIManager::MainRoom() {
  LoadRoom(scene_names::kMainRoom);
}
void RoomUIManager::BathRoom() {
  LoadRoom(scene_names::kBathRoom);
}
void RoomUIManager::BedRoom() {
  LoadRoom(scene_names::kBedRoom);
}

void RoomUIManager::OfferOrLoad(const char* room, const char* key, int price) {
  if (PopupPanel::popupPanelActive) return;
  if (ep::PrefsStore::HasKey(key)) {
    LoadRoom(room);
    return;
  }
  ActivatePopup("Do you want to buy the room for " + std::to_string(price) + " coins?", true);
  SetOkHandler(popUpPanel, *this, [this] { BuyRoom(); });
  // Set in the same call that opens the popup, so the choice is in place before an OK press can
  // run BuyRoom.
  roomClicked = room;
}

void RoomUIManager::Gym() {
  OfferOrLoad(scene_names::kGym, prefs::kGym, gymCost);
}
void RoomUIManager::PlayRoom() {
  OfferOrLoad(scene_names::kPlayGround, prefs::kPlayGround, playgroundCost);
}

void RoomUIManager::MiniGames() {
  // Noted before the load starts, while the active scene is still this room.
  previousLoadedLevel = ep::scenes::ActiveName();
  StartLoading(scene_names::kFairyGame);
}

void RoomUIManager::Back() {
  if (PopupPanel::popupPanelActive) return;
  StartLoading(scene_names::kMainScene);
}

void RoomUIManager::GetCoins() {
  if (PopupPanel::popupPanelActive) return;
  AnimationHandler* handler = AnimationHandler::_instance.get();
  // The panel flag lives in the handler, so without one the main screen panel is left showing.
  if (!handler) return;
  handler->coinsPanelActive = true;
  SetActive(handler->mainScreenPanel, false);
}

void RoomUIManager::ActivatePopup(const std::string& myText, bool okCancelTrue) {
  if (auto* panel = popUpPanel.get())
    if (auto* popup = panel->GetComponent<PopupPanel>()) ShowPopup(*popup, myText, okCancelTrue);
}

}  // namespace echopet
