// The menu's rating dialog: a row of stars and one action button. Four or five stars make
// it a "rate" button that opens the game's store page; three or fewer a "contact" button
// that opens a prepared e-mail to support. Both addresses come from the configuration.
// While the dialog is enabled `rateMeOn` is true and the menu ignores its other buttons.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/per_run.h"

namespace ep {
class SpriteWidget;
}

namespace echopet {

class RateMe : public ep::Component {
 public:
  enum class SelectPlateform { Amazon = 0, Android = 1, iOS = 2 };

  RateMe();

  ep::Ref<ep::SpriteWidget> BTSprite;                  // the action button
  std::vector<ep::Ref<ep::SpriteWidget>> StarSprites;  // left to right, named "1", "2" ...
  static inline ep::PerRun<bool> rateMeOn{false};
  SelectPlateform SelectedPlateform = SelectPlateform::Android;  // no operation reads it
  int Starval = 0;

  // Bound by the scene.
  void OnStarClicked();
  void OnRate();
  void OnDismiss();

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

  // The address the action button opens for the current rating.
  std::string SupportEmailAddress() const;

 private:
  void SendEmail();
  static std::string MyEscapeURL(const std::string& url);
  void ShowRating(int stars);
};

}  // namespace echopet
