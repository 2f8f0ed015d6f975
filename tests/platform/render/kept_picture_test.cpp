// What happens to the kept picture, before a view is drawn: the one of the look last left
// shown again only in exactly the view it was drawn in, kept when only the look changes,
// and given back when the place changes; the one of the parts last left shown again only
// when it holds exactly what is wanted, and copied only from a settled picture, never in
// place of another look's.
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
  // How long the shown picture stayed does not matter when only the look changes.
  for (const uint64_t settledFrames : {0, 30})
    for (const Case& c : cases)
      EXPECT_EQ(NextKeptPictureStep(c.shown, c.kept, c.wanted, settledFrames), c.step)
          << c.what << ", settled after " << settledFrames;
}

// The same look from the same place, holding parts P (the pet standing still) or Q (the
// pet moving: its legs out of the picture) or R (a third set), shown for so many frames
// (the kept ones: when they were kept). Settled after 30.
constexpr uint64_t kSettled = 30;
constexpr DrawnView At(uint64_t contents, uint64_t frames, uint64_t view = 11,
                       uint64_t place = kA) {
  return {view, place, contents, frames};
}

TEST(KeptPicture, APictureLeftByPartsIsKeptWhenSettledAndReusedWhenTheyComeBack) {
  struct Case {
    const char* what;
    DrawnView shown, kept, wanted;
    KeptPictureStep step;
  };
  using S = KeptPictureStep;
  const Case cases[] = {
      {"the parts did not change", At(1, 100), kNone, At(1, 0), S::None},
      {"parts leave a settled picture: copy it", At(1, 100), kNone, At(2, 0), S::KeepCopy},
      {"just settled", At(1, kSettled), kNone, At(2, 0), S::KeepCopy},
      {"parts leave a picture just drawn: no copy", At(1, kSettled - 1), kNone, At(2, 0), S::None},
      {"they come back: the kept one shows", At(2, 5), At(1, 100), At(1, 0), S::Reuse},
      {"and leave again: the other kept one shows", At(1, 50), At(2, 5), At(2, 0), S::Reuse},
      {"a third set, after longer than the kept one: copied over it", At(1, 100), At(2, 60),
       At(3, 0), S::KeepCopy},
      {"a third set, after as long as the kept one", At(1, 60), At(2, 60), At(3, 0), S::KeepCopy},
      {"a third set, sooner than the kept one: it stays", At(1, 40), At(2, 200), At(3, 0), S::None},
      {"the other look is kept: it stays", At(1, 500), At(1, 0, 12), At(2, 0), S::None},
      {"the kept one is from elsewhere: it goes", At(1, 100), At(1, 100, 21, kB), At(2, 0),
       S::Drop},
      {"the look changes too: the look's own rule", At(1, 100), At(2, 100), At(1, 0, 12),
       S::KeepLeft},
      {"back to a look kept with other parts", At(1, 100, 12), At(2, 100), At(1, 0), S::Reuse},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextKeptPictureStep(c.shown, c.kept, c.wanted, kSettled), c.step) << c.what;
}

}  // namespace
}  // namespace ep
