/*
 * Shows the stage while the carousel is up and keeps its pets in step with the sliding pages:
 * OnEnable blanks the main camera, OnDisable gives its mask back, and OnLateUpdate places the row
 * from ShownPage.
 */
#include "shop/carousel_stage.h"

#include <cmath>

#include "common/scene_objects.h"

namespace echopet {

void CarouselStage::OnEnable() {
  SetActive(stage, true);
  // The room stays as it is, undrawn: the stage fills the screen.
  if (ep::Camera* camera = ep::Camera::main()) {
    roomCamera = camera;
    roomCullingMask = camera->cullingMask;
    camera->cullingMask = 0;
  }
  OnLateUpdate();
}

void CarouselStage::OnDisable() {
  SetActive(stage, false);
  if (ep::Camera* camera = roomCamera.get()) camera->cullingMask = roomCullingMask;
  roomCamera.reset();
}

void CarouselStage::OnLateUpdate() {
  const CarouselPager* carousel = pages.get();
  const float shown = carousel ? carousel->ShownPage() : 0.0f;
  if (auto* r = row.get()) {
    ep::Vec3 p = r->transform().localPosition();
    p.x = -shown * spacing;
    r->transform().SetLocalPosition(p);
  }
  // At 1.5 pages 1 and 2 are on; at exactly 1 only page 1 is, as the test is strict.
  for (size_t page = 0; page < pets.size(); ++page)
    SetActive(pets[page], std::fabs(static_cast<float>(page) - shown) < 1);
}

}  // namespace echopet
