// The game's own banner at the top of the screen, standing in for an advertising
// service's banner view: nothing goes to the network. Creating a view makes a thin strip
// along the top edge that stays across scene loads and keeps to the top in either
// orientation; loading an ad into it shows a house message beside the ad unit text. The
// strip takes no presses, so it never blocks a button below it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace echopet {

inline constexpr const char* kBannerViewName = "BannerView";
inline constexpr float kBannerHeight = 18;  // canvas pixels

// The house messages the banner takes turns with, one per loaded ad.
const char* BannerHouseMessage(int index);

// Created with a unit identifier at the top; keeps the strip along the top edge.
class BannerView : public ep::Component {
 public:
  std::string adUnitId;
  int adsLoaded = 0;
  std::string shownText() const;

  // Loads an ad with a default request: shows the next house message.
  void LoadAd();

  void OnUpdate() override;
};

BannerView& CreateBannerView(const std::string& adUnitId);

}  // namespace echopet
