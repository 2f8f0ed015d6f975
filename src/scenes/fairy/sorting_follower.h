// Keeps a renderer on the sorting order of another (the fairy's wings follow her body,
// which the game moves between drawing in front of and inside the nests).
#pragma once

#include "platform/core/component.h"
#include "platform/render/renderer.h"

namespace echopet {

class SortingFollower : public ep::Component {
 public:
  ep::Ref<ep::Renderer> leader;

  void OnLateUpdate() override {
    auto* own = gameObject().GetComponent<ep::Renderer>();
    if (auto* l = leader.get(); l && own) own->sortingOrder = l->sortingOrder;
  }
};

}  // namespace echopet
