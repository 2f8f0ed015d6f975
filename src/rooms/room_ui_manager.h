// The room manager on "UI Root" of every room scene. Its set-up creates the chosen pet,
// places it for the room, hands it to the action controller, marks the room bar and shows
// the coins won in the fairy game. Then it serves the screen buttons: the room bar behind
// the loading panel, the sale of the locked rooms, the coins panel, the fairy game, the
// way back to the menu, the bedroom light and the sound switch. It owns the room's popup
// entry (ActivatePopup).
#pragma once

#include <memory>
#include <string>

#include "common/game_state.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/render/renderer.h"
#include "platform/ui/sprite_widget.h"

namespace echopet {

class RoomUIManager : public ep::Component {
  ep::ObjectRef myCharacter;
  std::string roomClicked;  // the locked room on offer: "Gym" or "PlayGround"

 public:
  RoomUIManager();

  ep::Ref<ep::SpriteWidget> mainRoomSrpite;
  ep::Ref<ep::SpriteWidget> gymSprite;
  ep::Ref<ep::SpriteWidget> looSprite;
  ep::Ref<ep::SpriteWidget> bedRoomSprite;
  ep::Ref<ep::SpriteWidget> playGroundSprite;
  ep::Ref<ep::SpriteWidget> soundSprite;
  ep::Ref<ep::SpriteWidget> lightSprite;
  ep::Ref<ep::SpriteWidget> miniGames;
  ep::Ref<ep::SpriteWidget> freeCoins;
  ep::Ref<ep::SpriteWidget> recordingSprite;
  ep::ObjectRef playgroundLock;
  ep::ObjectRef gymLock;
  ep::ObjectRef popUpPanel;
  ep::ObjectRef loaderPanel;
  int gymCost = 0;
  int playgroundCost = 0;
  ep::ObjectRef roomLight;
  ep::ObjectRef coinsGeneratedViaMiniGames;  // the badge: a position tween, a label below

  // The room left for the fairy game; empty until one is.
  static inline ep::PerRun<std::string>& previousLoadedLevel = game_state::previousLoadedLevel;

  ep::Ref<ep::SpriteRenderer> bedBack, bedfront;
  ep::ObjectRef nameOfGame;
  float timerOfAd = 0;
  std::shared_ptr<const ep::SceneLoad> asyncOp;  // each loading sequence keeps its own
  bool allowaftersec = false;

  static constexpr float kLightOn = 0.5f;
  static constexpr float kLightOff = 0;
  static constexpr float kDarkBelow = 0.2f;

  void OnStart() override;
  void OnUpdate() override;

  // The room bar and the other buttons.
  void MainRoom();
  void BathRoom();
  void BedRoom();
  void Gym();
  void PlayRoom();
  void MiniGames();
  void Back();
  void GetCoins();
  void ActivatePopup(const std::string& myText, bool okCancelTrue);

  // Light, sound and the sale of the locked rooms.
  void LightOnOff();
  void ChangeLightSprites();
  void Sound();
  void BuyRoom();
  void RecordVideo();

 private:
  void LoadRoom(const char* sceneName);
  void OfferOrLoad(const char* room, const char* key, int price);
  void StartLoading(const std::string& sceneName);
  void PlaceCharacterForRoom(int characterNo);
  void MarkRoomButton(const std::string& sceneName);
  void ShowCoinsWon();
  void BedroomPosition();
  void SnoreSound();
  void TweenCompleted();
  void SoundButtonSprites();
  void SetLightButton(bool on);
  void WatchVideo() {}
  void AllowAfterASec();
  bool LightIsOn() const;
};

}  // namespace echopet
