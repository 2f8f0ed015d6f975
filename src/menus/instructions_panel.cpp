/*
 * Keeps instructionPanelPresent in step with the panel's object and opens the instructions
 * document. The back key and Cross both close the panel by deactivating its object, which leads to
 * OnDisable and so clears the flag.
 */
#include "menus/instructions_panel.h"

#include "menus/modal_order.h"
#include "platform/core/app_services.h"
#include "platform/core/config.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace echopet {

InstructionsPanel::InstructionsPanel() {
  SetExecutionOrder(kModalPanelOrder);
}

void InstructionsPanel::OnEnable() {
  instructionPanelPresent = true;
}
void InstructionsPanel::OnDisable() {
  instructionPanelPresent = false;
}

void InstructionsPanel::OnUpdate() {
  if (ep::input::BackKeyDown()) Cross();
}

void InstructionsPanel::Cross() {
  gameObject().SetActive(false);
}

void InstructionsPanel::OpenImageUrl() {
  const std::string& address = ep::Config::Get().instructionsAddress;
  // Only a web address is a document to open; anything else is a broken setting.
  if (!address.starts_with("http://") && !address.starts_with("https://")) {
    // A refused address, an empty one included, is only logged, and the panel stays open.
    ep::Log("instructions document address is not a web address: \"" + address + "\"");
    return;
  }
  ep::app::OpenAddress(address);
}

}  // namespace echopet
