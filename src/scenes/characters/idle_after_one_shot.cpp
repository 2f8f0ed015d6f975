/*
 * On each update, restarts the ClipPlayer of its own object if that has a current clip but has
 * stopped playing.
 */
#include "scenes/characters/idle_after_one_shot.h"

#include "platform/anim/clip_player.h"
#include "platform/core/game_object.h"

namespace echopet::characters {

void IdleAfterOneShot::OnUpdate() {
  ep::ClipPlayer* player = gameObject().GetComponent<ep::ClipPlayer>();
  if (!player || player->IsPlaying() || !player->current()) return;
  player->Play();
}

}  // namespace echopet::characters
