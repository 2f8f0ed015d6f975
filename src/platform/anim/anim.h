// Everything the game uses of the animation module.
#pragma once

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/clip_player.h"
