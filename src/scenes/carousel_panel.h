// The character carousel's panel, as both carousels show it (the rooms' and the nature
// scene's): the title bar with the balance, one page per pet with its name, the arrows,
// Play and Buy with its price, a close button, and behind them the stage where the page's
// pet stands large and alive. Each scene lays it out for its screen and puts its own
// carousel component on the grid of pages.
#pragma once

#include <functional>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "shop/carousel_pager.h"

namespace echopet {

struct CarouselLayout {
  ep::Vec2 half;    // half the panel's width and height, in its own units
  float playX = 0;  // Play, and Buy with its price beside it, along the bottom
  int panelDepth = 30;
};

// Builds the panel under `root`, which stands at the screen's centre; `addCarousel` puts
// the carousel component on the grid once its pages are there.
CarouselPager& BuildCarouselPanel(
    ep::GameObject& root, const CarouselLayout& layout,
    const std::function<CarouselPager&(ep::GameObject& grid)>& addCarousel);

}  // namespace echopet
