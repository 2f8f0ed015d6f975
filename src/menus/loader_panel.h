// The full-screen loading panel: a fill bar that follows a background scene load, or
// cycles about once a second as a busy indicator when no load drives it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/per_run.h"
#include "platform/core/sequence.h"
#include "platform/ui/sprite_widget.h"

namespace echopet {

class LoaderPanel : public ep::Component {
 public:
  ep::Ref<ep::SpriteWidget> myFillingSprite;

  static inline ep::PerRun<bool> loaderActive{false};  // a loading panel is enabled
  static inline ep::PerRun<bool> asyncLoad{false};     // a loading sequence drives the fill

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  void SetFill(float fill);
};

// The one scene-loading sequence: shows the owner's loading panel, loads the scene named
// `index` in the background and keeps the fill on the load's progress until it is done.
// The owner starts it with StartSequence("LoadALevel", LoadALevel(loaderPanel, name)).
ep::Sequence LoadALevel(ep::ObjectRef loaderPanel, std::string index);

}  // namespace echopet
