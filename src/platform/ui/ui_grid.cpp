/*
 * Gathers the direct children that get a cell, orders them by name if asked, and derives each
 * one's local x and y from its place in that list, keeping its z.
 */
#include "platform/ui/ui_grid.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"

namespace ep {

void UiGrid::Reposition() {
  // Cleared first, so an onReposition callback can ask for another layout.
  repositionNow = false;
  std::vector<Transform*> cells;
  for (int i = 0; i < transform().childCount(); ++i) {
    Transform& child = transform().GetChild(i);
    if (child.gameObject().destroyPending()) continue;
    if (hideInactive && !child.gameObject().activeSelf()) continue;
    cells.push_back(&child);
  }
  if (sortByName)
    std::stable_sort(cells.begin(), cells.end(), [](const Transform* a, const Transform* b) {
      return a->gameObject().name() < b->gameObject().name();
    });
  for (size_t i = 0; i < cells.size(); ++i) {
    const int index = static_cast<int>(i);
    const int along = maxPerLine > 0 ? index % maxPerLine : index;
    const int line = maxPerLine > 0 ? index / maxPerLine : 0;
    const int column = arrangement == Arrangement::Horizontal ? along : line;
    const int row = arrangement == Arrangement::Horizontal ? line : along;
    const Vec3 old = cells[i]->localPosition();
    cells[i]->SetLocalPosition({column * cellWidth, -row * cellHeight, old.z});
  }
  onReposition.Invoke();
}

}  // namespace ep
