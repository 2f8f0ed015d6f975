// Pages a strip of cells (a grid inside a scroll view) by itself: one cell every 3 s
// toward the later cells until the last ones show, one idle step to turn round, then
// back toward the first, and so on while enabled. AutoScroll pages 414-wide cells and
// stops with two cells showing; AutoScrollVertical pages 360-wide cells (along x all
// the same) one cell further and turns back sooner.
#pragma once

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace echopet {

// The constants that tell the pagers apart.
struct PagingRule {
  float cellWidth;
  int cellsShownAtEnd;  // the forward limit is -cellWidth x (cells - this)
  float turnBackBelow;  // a back step moves only while x is below this
};

// The shared pager; the strip object carries it.
class StripPager : public ep::Component {
 public:
  int cells() const { return loadedTextures; }
  bool pagingForward() const { return moveRight; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual PagingRule Rule() const = 0;

  bool keepOnScrolling = false;
  int loadedTextures = 0;  // child count of the first grid under the strip, when enabled
  bool moveRight = true;   // toward later cells: the strip moves toward negative x

 private:
  ep::Sequence ScrollMe();
  void Step();
};

class AutoScroll : public StripPager {
 private:
  float gridWidth = 414;
  PagingRule Rule() const override { return {gridWidth, 2, -400}; }
};

class AutoScrollVertical : public StripPager {
 private:
  PagingRule Rule() const override { return {360, 1, -300}; }
};

}  // namespace echopet
