/*
 * Drives the rating dialog of MainScene by clicking its objects, then reads back sprite names, the
 * RateMe state and the addresses passed to the address opener. The fixture swaps that opener for
 * one that records into a list, and the tests begin with Open(), which loads the scene and brings
 * up the dialog. Four stars lead to the store page, two or three to a prepared email.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/app_services.h"
#include "platform/core/config.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/sprite_widget.h"
#include "support/game_fixture.h"

using echopet::RateMe;

namespace {
// Already percent-encoded, as it must match the opened address exactly. One escape is split across
// two literals, which join to "%20improve".
const std::string kBody =
    "Please%20share%20your%20valuable%20feedback%20and%20suggestions%20so%20that%20we%20can%"
    "20improve%20the%20game.";
}

class RateMeTest : public eptest::GameTest {
 protected:
  RateMeTest() {
    ep::app::SetAddressOpener([this](const std::string& a) {
      opened.push_back(a);
      return true;
    });
  }
  // The opener's lambda holds a pointer to this fixture, so it is removed here, before the list it
  // writes to is destroyed.
  ~RateMeTest() override { ep::app::SetAddressOpener(nullptr); }

  void Open() {
    Load("MainScene");
    Step();
    ASSERT_TRUE(Click("RateMe"));
    Step();
  }
  // The name must belong to an object with a SpriteWidget; neither lookup is checked for null.
  std::string Sprite(const std::string& name) {
    return Find(name)->GetComponent<ep::SpriteWidget>()->spriteName;
  }
  int ActiveStars() {
    int n = 0;
    for (int i = 1; i <= 5; ++i) n += Sprite(std::to_string(i)) == "active-star-rate";
    return n;
  }
  // The stars light from the first: stars 1..n active, the rest not.
  void ExpectStars(int n) {
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(Sprite(std::to_string(i)), i <= n ? "active-star-rate" : "unactive-star-rate")
          << "star " << i;
  }

  std::vector<std::string> opened;
};

TEST_F(RateMeTest, FirstOpeningShowsFourStarsAndRateOpensTheStorePage) {
  Open();
  EXPECT_TRUE(RateMe::rateMeOn);
  ExpectStars(4);
  EXPECT_EQ(Sprite("OnRate"), "rate-btn");
  ASSERT_TRUE(Click("OnRate"));
  // An ASSERT, because opened[0] below may only be read when the list has an entry.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], ep::Config::Get().storePageAddress);
  EXPECT_TRUE(Find("rateMePanel")->activeSelf()) << "the dialog stays open after the action";
}

TEST_F(RateMeTest, StarClicksSetTheRatingAndTheButton) {
  struct Case {
    std::vector<int> clicks;
    int stars;
    const char* button;
  };
  // The last click sets the rating: 5 then 2 gives 2, not 5. The button changes between 3 and 4
  // stars.
  const Case cases[] = {
      {{3}, 3, "contact-btn"}, {{1}, 1, "contact-btn"},    {{3, 4}, 4, "rate-btn"},
      {{3, 5}, 5, "rate-btn"}, {{5, 2}, 2, "contact-btn"},
  };
  for (const Case& c : cases) {
    Open();
    for (int star : c.clicks) ASSERT_TRUE(Click(std::to_string(star)));
    SCOPED_TRACE("last click " + std::to_string(c.clicks.back()));
    ExpectStars(c.stars);
    EXPECT_EQ(Sprite("OnRate"), c.button);
    EXPECT_EQ(Find("rateMePanel")->GetComponent<RateMe>()->Starval, c.stars);
  }
}

TEST_F(RateMeTest, ThreeStarsOpenThePreparedSupportEmail) {
  Open();
  ASSERT_TRUE(Click("3"));
  ASSERT_TRUE(Click("OnRate"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0],
            "mailto:support@echopet.example.org?subject=echopet%20feedback&body=" + kBody);
}

TEST_F(RateMeTest, ASettingCannotAddRecipientsOrHeadersToTheEmail) {
  ep::Config config = ep::Config::Get();
  // Passed on as they are, the '?' and '=' would begin a query field and the line break a new
  // header. In the expected address they become %3F, %3D and %0D%0A, while '+' and '@' stay. In
  // the subject '+' becomes %2B.
  config.supportEmail = "help+pet@example.org?cc=evil@example.org\r\nBcc: x";
  config.supportSubject = "Pets & more+";
  ep::Config::Set(config);
  Open();
  ASSERT_TRUE(Click("2"));
  ASSERT_TRUE(Click("OnRate"));
  // The configuration is shared by the whole program, so the defaults return before the checks: a
  // failed ASSERT leaves the test at once.
  ep::Config::Set(ep::Config{});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0],
            "mailto:help+pet@example.org%3Fcc%3Devil@example.org%0D%0ABcc%3A%20x"
            "?subject=Pets%20%26%20more%2B&body=" +
                kBody);
}

TEST_F(RateMeTest, EscapeClosesOnlyTheDialogAndReopeningKeepsTheRating) {
  Open();
  ASSERT_TRUE(Click("2"));
  PressBack();
  // Closed means either that Find gives null or that the panel is inactive.
  EXPECT_FALSE(Find("rateMePanel") && Find("rateMePanel")->activeSelf());
  EXPECT_FALSE(RateMe::rateMeOn);
  EXPECT_FALSE(engine->quitRequested()) << "the same Escape must not also quit the menu";
  // The scene is not loaded again and OnRate was never clicked, so the two stars below come from
  // the star click alone.
  ASSERT_TRUE(Click("RateMe"));
  Step();
  ExpectStars(2);
  ASSERT_TRUE(Click("OnDismiss"));
  EXPECT_FALSE(RateMe::rateMeOn);
}

TEST_F(RateMeTest, WhileOpenTheMenusOtherWaysOutDoNothing) {
  using echopet::MainScene;
  Open();
  // The dialog's backdrop takes real presses; the handlers themselves refuse as well.
  for (void (MainScene::*handler)() :
       {&MainScene::Play, &MainScene::AugmentedReality, &MainScene::InstructionsOFAugmented}) {
    (MainScene::_instance.get()->*handler)();
    Step(3);
    EXPECT_FALSE(Find("loaderPanel")) << "no loading started";
    EXPECT_FALSE(echopet::InstructionsPanel::instructionPanelPresent);
  }
  // Leaves 120 more frames for a delayed scene change to show itself.
  Step(120);
  EXPECT_EQ(ep::scenes::ActiveName(), "MainScene");
}
