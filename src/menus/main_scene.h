// The main menu's controller: menu music, the sound button, and the ways out of the menu.
#pragma once

#include <string>

#include "menus/popup_panel.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/per_run.h"
#include "platform/ui/sprite_widget.h"

namespace echopet {

class MainScene : public ep::Component {
 public:
  ep::ObjectRef loaderPanel;
  ep::ObjectRef rateMePanel;
  ep::Ref<PopupPanel> panelScript;
  ep::ObjectRef popUpPanel;
  ep::Ref<ep::SpriteWidget> soundSprite;
  ep::ObjectRef instructionsPanel;

  static inline ep::PerRun<ep::Ref<MainScene>> _instance;

  // Button handlers.
  void Play();
  void AugmentedReality();
  void InstructionsOFAugmented();
  void Sound();
  void Rate() {}
  void ActivatePopup(const std::string& myText, bool okCancelTrue);

  void OnStart() override;
  void OnUpdate() override;

 private:
  void SoundButtonSprites();
  bool AnyPanelShowing() const;
};

}  // namespace echopet
