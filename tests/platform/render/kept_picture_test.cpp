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
  // Whether the shown picture stayed a while does not matter when only the look changes.
  for (const bool settled : {false, true})
    for (const Case& c : cases)
      EXPECT_EQ(NextKeptPictureStep(c.shown, c.kept, c.wanted, settled), c.step)
          << c.what << (settled ? ", settled" : "");
}

// The same look from the same place, holding parts P (the pet standing still) or Q (the
// pet moving: its legs out of the picture) or R (a third set).
constexpr DrawnView kOnAP{11, kA, 1}, kOnAQ{11, kA, 2}, kOnAR{11, kA, 3}, kOffAP{12, kA, 1},
    kOnBP{21, kB, 1};

TEST(KeptPicture, APictureLeftByPartsIsKeptWhenSettledAndReusedWhenTheyComeBack) {
  struct Case {
    const char* what;
    DrawnView shown, kept, wanted;
    bool settled;
    KeptPictureStep step;
  };
  using S = KeptPictureStep;
  const Case cases[] = {
      {"the parts did not change", kOnAP, kNone, kOnAP, true, S::None},
      {"parts leave a settled picture: copy it", kOnAP, kNone, kOnAQ, true, S::KeepCopy},
      {"parts leave a picture just drawn: no copy", kOnAP, kNone, kOnAQ, false, S::None},
      {"they come back: the kept one shows", kOnAQ, kOnAP, kOnAP, false, S::Reuse},
      {"and leave again: the other kept one shows", kOnAP, kOnAQ, kOnAQ, true, S::Reuse},
      {"a third set, settled: copied over the kept one", kOnAP, kOnAQ, kOnAR, true, S::KeepCopy},
      {"a third set, just drawn: the kept one stays", kOnAP, kOnAQ, kOnAR, false, S::None},
      {"the other look is kept: it stays", kOnAP, kOffAP, kOnAQ, true, S::None},
      {"the kept one is from elsewhere: it goes", kOnAP, kOnBP, kOnAQ, true, S::Drop},
      {"the look changes too: the look's own rule", kOnAP, kOnAQ, kOffAP, true, S::KeepLeft},
      {"back to a look kept with other parts", kOffAP, kOnAQ, kOnAP, true, S::Reuse},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextKeptPictureStep(c.shown, c.kept, c.wanted, c.settled), c.step) << c.what;
}

}  // namespace
}  // namespace ep
