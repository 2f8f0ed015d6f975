/*
 * Forwards each read to the input state of the running engine, fetched through Engine::Get on
 * every call, so nothing is cached here.
 */
#include "platform/input/input.h"

#include "platform/core/engine.h"

namespace ep {

namespace input {
bool PointerDown() {
  return Engine::Get().input().pointerDown();
}
bool PointerHeld() {
  return Engine::Get().input().pointerHeld();
}
bool PointerUp() {
  return Engine::Get().input().pointerUp();
}
Vec2 PointerPosition() {
  return Engine::Get().input().pointerPosition();
}
int TouchCount() {
  return Engine::Get().input().touchCount();
}
const Touch& GetTouch(int index) {
  return Engine::Get().input().touch(index);
}
bool BackKeyDown() {
  // Back is read as Key::Escape, so KeyDown(Key::Escape) gives the same answer.
  return Engine::Get().input().keyDown(Key::Escape);
}
bool KeyDown(Key key) {
  return Engine::Get().input().keyDown(key);
}
bool PointerOverUi() {
  return Engine::Get().input().pointerOverUi();
}
}  // namespace input

}  // namespace ep
