// What happens to the kept picture of the look last left, before a view is drawn: shown
// again only in exactly the view it was drawn in, kept when only the look changes, and
// given back when the place changes.
#include "platform/render/kept_picture.h"

#include <gtest/gtest.h>

namespace ep {
namespace {

// Views: looks 1 and 2 (light on and off, say) from places A and B.
constexpr uint64_t kA = 100, kB = 200;
constexpr DrawnView kNone{}, kOnA{11, kA}, kOffA{12, kA}, kOnB{21, kB}, kOffB{22, kB},
    kDimA{13, kA};

TEST(KeptPicture, ReusedOnlyForTheViewItWasDrawnIn) {
  struct Case {
    const char* what;
    DrawnView shown, kept, wanted;
    KeptPictureStep step;
  };
  using S = KeptPictureStep;
  const Case cases[] = {
      {"the first picture", kNone, kNone, kOnA, S::None},
      {"nothing changed", kOnA, kNone, kOnA, S::None},
      {"nothing changed, the other look kept", kOnA, kOffA, kOnA, S::None},
      {"the light goes off: the lit picture is kept", kOnA, kNone, kOffA, S::KeepLeft},
      {"and on again: the kept one shows", kOffA, kOnA, kOnA, S::Reuse},
      {"a third look: the one left is kept instead", kOffA, kOnA, kDimA, S::KeepLeft},
      {"the camera moved: nothing to keep", kOnA, kNone, kOnB, S::None},
      {"the camera moved: the kept one goes", kOnA, kOffA, kOnB, S::Drop},
      {"moved and the look changed at once", kOnA, kOffA, kOffB, S::Drop},
      {"shown from the new place, kept from the old", kOnB, kOffA, kOnB, S::Drop},
      {"kept from the new place, shown from the old", kOnA, kOffB, kOffB, S::Reuse},
      {"no picture shown yet, the kept one in view", kNone, kOnA, kOnA, S::Reuse},
      {"no picture shown yet, the kept one elsewhere", kNone, kOnA, kOffB, S::Drop},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextKeptPictureStep(c.shown, c.kept, c.wanted), c.step) << c.what;
}

}  // namespace
}  // namespace ep
