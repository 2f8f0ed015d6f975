// What the room's props and toys need of the room's action controller (AnimationHandler,
// in the character folder above them): the gym's run speed, whether the pet is busy or a
// shop panel is open, the jump flag the trampoline raises, the jump sound, and pausing or
// resuming the pet's listening. The controller implements it and registers itself here
// when it is created, so the props read it without including the character folder.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/per_run.h"

namespace echopet {

class PetVoice;

class RoomController {
 public:
  virtual float CurrentRunSpeed() const = 0;   // the gym's run speed, 1 at rest
  virtual bool PetBusy() const = 0;            // a reaction or activity holds the pet
  virtual bool ShopPanelOpen() const = 0;      // the coins panel or the carousel is open
  virtual void PetJumps() = 0;                 // the pet rises from a trampoline bounce
  virtual void PlayJumpSound() = 0;            // on the effects source, when "Sound" is 1
  virtual void TvStopit() = 0;                 // the TV pauses the pet's listening
  virtual PetVoice* PetListening() const = 0;  // the pet's listen-and-repeat loop, or null

  // The loaded room's controller; null outside the rooms.
  static RoomController* Current();

 protected:
  ~RoomController() = default;
};

namespace game_state {
// The component of the loaded room that implements RoomController.
inline ep::PerRun<ep::Ref<ep::Component>> roomController;
}  // namespace game_state

inline RoomController* RoomController::Current() {
  return dynamic_cast<RoomController*>(game_state::roomController.get());
}

}  // namespace echopet
