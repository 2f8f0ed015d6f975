/*
 * Runs the paging as a sequence that lives from enable to disable. Each step reads where the strip
 * stands, then either starts a spring toward the next cell or flips the direction. The direction
 * outlasts a disable, so paging resumes the way it was going.
 */
#include "effects/auto_scroll.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/spring_move.h"
#include "platform/ui/ui_grid.h"

namespace echopet {
namespace {

constexpr float kPageSeconds = 3;
constexpr float kSpringStrength = 8;

int CountCells(const ep::GameObject& strip) {
  const ep::UiGrid* grid = strip.GetComponentInChildren<ep::UiGrid>(true);
  return grid ? grid->transform().childCount() : 0;
}

}  // namespace

void StripPager::OnEnable() {
  keepOnScrolling = true;
  StartSequence("ScrollMe", ScrollMe());
  // Counting after the start is in time, because the sequence waits 3 s before its first step
  // reads the count.
  loadedTextures = CountCells(gameObject());
}

void StripPager::OnDisable() {
  StopSequence("ScrollMe");
  keepOnScrolling = false;
}

ep::Sequence StripPager::ScrollMe() {
  co_await ep::WaitSeconds{kPageSeconds};
  for (;;) {
    Step();
    if (!keepOnScrolling) co_return;
    co_await ep::WaitSeconds{kPageSeconds};
  }
}

void StripPager::Step() {
  const PagingRule rule = Rule();
  const ep::Vec3 at = transform().localPosition();
  if (moveRight) {
    // Five cells of 414 with two shown give -1242: the strip goes 0, -414, -828, -1242, then
    // spends a step turning.
    const float limit = -rule.cellWidth * static_cast<float>(loadedTextures - rule.cellsShownAtEnd);
    if (at.x > limit)
      ep::SpringMove::Begin(gameObject(), {std::max(at.x - rule.cellWidth, limit), at.y, at.z},
                            kSpringStrength);
    else
      moveRight = false;  // turning round; nothing moves on this step
    return;
  }
  if (at.x < rule.turnBackBelow)
    ep::SpringMove::Begin(gameObject(), {std::min(at.x + rule.cellWidth, 0.0f), at.y, at.z},
                          kSpringStrength);
  else
    moveRight = true;
}

}  // namespace echopet
