// A strip of illustrated cards (a picture over a line of text) in a scroll view, for the
// self-paging components: the strip object moves, its first grid holds the cards.
#pragma once

#include <span>
#include <string>

#include "platform/core/game_object.h"

namespace echopet::paged_strip {

struct Card {
  const char* icon;
  const char* text;
};

struct Layout {
  float cellWidth;      // in the strip's own units
  int cellsShown;       // how many cards the viewport shows side by side
  float height;         // of the viewport, in the strip's units
  float scale = 1;      // of the strip's units on the canvas
  float fontSize = 28;  // in the strip's units
  int panelDepth = 31;
};

// Builds the strip under `parent` at `position`; returns the moving strip object.
ep::GameObject& Build(ep::Transform& parent, const std::string& name, ep::Vec2 position,
                      const Layout& layout, std::span<const Card> cards, ep::Color ink);

}  // namespace echopet::paged_strip
