// The pets on sale in the carousels, shared by the rooms' and the nature scene's: the page
// order, each page's character number and ownership key, and the prices the scenes set on
// their carousels.
#pragma once

#include <array>

#include "common/characters.h"
#include "common/prefs_keys.h"

namespace echopet {

struct CharacterPage {
  int characterNo;
  const char* name;          // shown on the page
  const char* ownershipKey;  // nullptr: owned from the start
};

inline constexpr std::array<CharacterPage, kCharacterCount> kCharacterPages = {{
    {kCat, "Cat", nullptr},
    {kDog, "Dog", nullptr},
    {kOwl, "Owl", prefs::kOwl},
    {kTurtle, "Turtle", prefs::kTurtle},
}};

inline constexpr int kOwlPage = 2;
inline constexpr int kTurtlePage = 3;

// What the scenes charge: a few fairy-game runs' worth over the starting coins.
inline constexpr int kOwlCost = 160;
inline constexpr int kTurtleCost = 240;

inline bool IsPage(int page) {
  return page >= 0 && page < static_cast<int>(kCharacterPages.size());
}

// The price of a page's pet under the carousel's prices; 0 for the pets owned from the start.
inline int PriceOfPage(int page, int owlCost, int turtleCost) {
  return page == kOwlPage ? owlCost : page == kTurtlePage ? turtleCost : 0;
}

// The page's ownership key; nullptr for the pets owned from the start (and no page).
inline const char* OwnershipKeyOfPage(int page) {
  return IsPage(page) ? kCharacterPages[page].ownershipKey : nullptr;
}

}  // namespace echopet
