/*
 * Chooses the step purely by comparing the view, place and contents keys of the three pictures; it
 * touches no picture, and a view of 0 counts as none.
 */
#include "platform/render/kept_picture.h"

namespace ep {

KeptPictureStep NextKeptPictureStep(const DrawnView& shown, const DrawnView& kept,
                                    const DrawnView& wanted, bool shownSettled) {
  const bool keeping = kept.view != 0;
  if (shown.view != 0 && shown.view == wanted.view) {
    if (keeping && kept.place != wanted.place) return KeptPictureStep::Drop;
    if (shown.contents == wanted.contents) return KeptPictureStep::None;
    if (keeping && kept.view == wanted.view && kept.contents == wanted.contents)
      return KeptPictureStep::Reuse;
    return shownSettled && (!keeping || kept.view == wanted.view) ? KeptPictureStep::KeepCopy
                                                                  : KeptPictureStep::None;
  }
  // Tested before KeepLeft, so going back to the kept look swaps the two pictures instead of
  // drawing one anew.
  if (keeping && kept.view == wanted.view) return KeptPictureStep::Reuse;
  if (shown.view != 0 && shown.place == wanted.place) return KeptPictureStep::KeepLeft;
  return keeping ? KeptPictureStep::Drop : KeptPictureStep::None;
}

}  // namespace ep
