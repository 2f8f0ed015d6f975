// The live pets behind the carousel's pages: a row of pets on a stage of their own, one per
// page, filmed by the stage's camera over a screen the room's camera leaves empty while the
// carousel is up. The row slides with the pages, so the pet in view is the page's pet; only
// the pets next to the page in view are switched on.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "shop/carousel_pager.h"

namespace echopet {

class CarouselStage : public ep::Component {
 public:
  ep::Ref<CarouselPager> pages;
  ep::ObjectRef stage;              // switched on with the carousel
  ep::ObjectRef row;                // holds the pets, `spacing` apart along x
  std::vector<ep::ObjectRef> pets;  // one per page, in page order
  float spacing = 6;

  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  ep::Ref<ep::Camera> roomCamera;
  uint32_t roomCullingMask = ~0u;
};

}  // namespace echopet
