// The reaction clips of a character template, read for their lengths outdoors.
#pragma once

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"

namespace echopet {

class MyAnimations : public ep::Component {
 public:
  ep::ClipHandle idleAnim;
  ep::ClipHandle tickleAnim;
  ep::ClipHandle hitStartAnim;
  ep::ClipHandle slapAnimLeft;
  ep::ClipHandle slapAnimRight;
  ep::ClipHandle hitCompleteAnim;
  ep::ClipHandle fartAnim;
};

}  // namespace echopet
