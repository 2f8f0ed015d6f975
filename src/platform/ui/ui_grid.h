// Lays its children out in cells: left to right (Horizontal) or top to bottom (Vertical),
// starting a new line after maxPerLine cells (0: one line). The first cell sits at the
// grid's origin; later ones at +cellWidth in x and -cellHeight in y. Lays out when it
// starts, on Reposition(), and at the next UI step after repositionNow is set.
#pragma once

#include "platform/ui/callback_list.h"

namespace ep {

class UiGrid : public Component {
 public:
  enum class Arrangement { Horizontal, Vertical };

  Arrangement arrangement = Arrangement::Horizontal;
  float cellWidth = 200;
  float cellHeight = 200;
  int maxPerLine = 0;
  bool hideInactive = true;  // inactive children take no cell
  bool sortByName = false;   // otherwise in sibling order
  bool repositionNow = false;
  CallbackList onReposition;

  void Reposition();

  void OnStart() override { Reposition(); }
  void OnLateUpdate() override {
    if (repositionNow) Reposition();
  }
};

}  // namespace ep
