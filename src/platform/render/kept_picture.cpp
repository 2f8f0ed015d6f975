#include "platform/render/kept_picture.h"

namespace ep {

KeptPictureStep NextKeptPictureStep(const DrawnView& shown, const DrawnView& kept,
                                    const DrawnView& wanted) {
  const bool keeping = kept.view != 0;
  if (shown.view != 0 && shown.view == wanted.view)
    return keeping && kept.place != wanted.place ? KeptPictureStep::Drop : KeptPictureStep::None;
  if (keeping && kept.view == wanted.view) return KeptPictureStep::Reuse;
  if (shown.view != 0 && shown.place == wanted.place) return KeptPictureStep::KeepLeft;
  return keeping ? KeptPictureStep::Drop : KeptPictureStep::None;
}

}  // namespace ep
