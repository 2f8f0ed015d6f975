// The main menu's instructions panel; it can open the instructions document.
#pragma once

#include "platform/core/component.h"
#include "platform/core/per_run.h"

namespace echopet {

class InstructionsPanel : public ep::Component {
 public:
  InstructionsPanel();

  static inline ep::PerRun<bool> instructionPanelPresent{false};

  void Cross();         // close
  void OpenImageUrl();  // open the instructions document (configured address)

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
};

}  // namespace echopet
