/*
 * Adds up frame time and shows one more step when the sum reaches the step length, reading the run
 * speed anew in each counted frame so that a change of pace takes effect at once.
 */
#include "props/my_counter.h"

#include <string>

#include "common/room_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace echopet {

void MyCounter::OnCreate() {
  myMesh = gameObject().GetComponent<ep::TextMesh>();
}

void MyCounter::Show() const {
  if (auto* mesh = myMesh.get()) mesh->text = std::to_string(*counter);
}

void MyCounter::StartCounter() {
  counter = 0;
  timer = 0;  // the first step comes a whole step after the start
  Show();
  startCounter = true;
}

void MyCounter::StopCounter() {
  startCounter = false;
}

void MyCounter::OnUpdate() {
  if (!startCounter) return;
  timer += ep::Time::deltaTime();
  const RoomController* room = RoomController::Current();
  const float speed = room ? room->CurrentRunSpeed() : 1.0f;
  // A speed of 2 gives a step every 0.25 s. One frame counts one step at most, however long it
  // was.
  if (timer < kStepSeconds / speed) return;
  timer = 0;
  counter = *counter + 1;
  Show();
}

}  // namespace echopet
