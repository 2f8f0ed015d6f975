// The room character carousel on the real rooms: opening it, paging with the arrows, the
// sale of the owl and the turtle, and Play putting the chosen pet into each room.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/label_widget.h"
#include "support/carousel_fixture.h"
#include "support/temp_dir.h"

using echopet::kOwlCost;
using echopet::kTurtleCost;
using ep::PrefsStore;

namespace {

// Drives the carousel through its buttons in real rooms and checks both what is on screen and what
// is stored. A typical test sets the preferences, enters a room, opens the carousel, goes to a
// page and then buys, plays or closes. The order matters, because the stored values are set before
// the room comes up and opening takes the room's pet away. These constants are page positions from
// left to right, not the numbers stored under "Character".
constexpr int kCatPage = 0, kDogPage = 1, kOwlPage = 2, kTurtlePage = 3;

class Carousel : public eptest::CarouselTest {};

TEST_F(Carousel, OpeningTakesThePetAwayAndShowsTheCatPageWithTheBalance) {
  PrefsStore::SetInt("MyCoins", 345);
  Enter("MainRoom");
  Open();
  EXPECT_FALSE(Handler().myCharacter) << "the pet leaves the room";
  EXPECT_FALSE(Shown("Cactus"));
  EXPECT_TRUE(Handler().coinsPanelActive);
  EXPECT_TRUE(Handler().suspendActions);
  EXPECT_FALSE(Shown("MainScenePanel"));
  EXPECT_TRUE(log.Contains("done"));
  EXPECT_EQ(Text("myCoinsLabel"), "345");
  EXPECT_EQ(Pages().CountClick, 0);
  // The last page's index rather than the number of pages: four pages run from 0 to 3.
  EXPECT_EQ(Pages().NoOfScroll, 3);
  EXPECT_FALSE(Shown("PreviousPage"));
  EXPECT_TRUE(Shown("NextPage"));
  EXPECT_TRUE(Shown("Play"));
  EXPECT_FALSE(Shown("Purchase"));
}

TEST_F(Carousel, EachOpeningAdvancesTheAdCounterOneZeroOneZero) {
  Enter("MainRoom");
  for (int expected : {1, 0, 1, 0}) {
    Open();
    EXPECT_EQ(PrefsStore::GetInt("CharSelectAd"), expected);
    // Play closes the carousel, so the next round is a real opening and moves the counter again.
    ASSERT_TRUE(Click("Play"));
    Step();
  }
}

TEST_F(Carousel, TheArrowsHideAtTheEndsAndPagingBeyondThemIsIgnored) {
  Enter("MainRoom");
  Open();
  struct Expect {
    int page;
    bool left, right;
  };
  // Starting on page 0, three clicks lead to pages 1, 2 and 3, and only the last of them hides the
  // right arrow.
  for (Expect e : {Expect{1, true, true}, {2, true, true}, {3, true, false}}) {
    ASSERT_TRUE(Click("NextPage"));
    EXPECT_EQ(Pages().CountClick, e.page);
    EXPECT_EQ(Shown("PreviousPage"), e.left) << "page " << e.page;
    EXPECT_EQ(Shown("NextPage"), e.right) << "page " << e.page;
  }
  Pages().NextPage();  // past the end: the arrow is hidden, and the call does nothing
  EXPECT_EQ(Pages().CountClick, 3);
  for (int page : {2, 1, 0}) {
    ASSERT_TRUE(Click("PreviousPage"));
    EXPECT_EQ(Pages().CountClick, page);
  }
  EXPECT_FALSE(Shown("PreviousPage"));
  EXPECT_TRUE(Shown("NextPage"));
  // Called directly, as at the other end, because a hidden arrow offers nothing to click. The page
  // must stay at 0 and not become -1.
  Pages().PreviousPage();
  EXPECT_EQ(Pages().CountClick, 0);
}

TEST_F(Carousel, ThePagesSlideByASpringToOneScreenAPieceAndThePetOnShowFollows) {
  Enter("MainRoom");
  Open();
  ep::Camera* room = ep::Camera::main();
  EXPECT_EQ(room->cullingMask, 0u) << "the room is not drawn behind the carousel";
  GoToPage(kOwlPage);
  // ShownPage is the sliding position and CountClick the page aimed for. Here the slide has
  // settled, so the two agree.
  EXPECT_NEAR(Pages().ShownPage(), 2, 1e-3f);
  const ep::Widget& name = *Find("Owl Page")->GetComponentInChildren<ep::LabelWidget>();
  EXPECT_NEAR(name.CanvasCenter().x, 270, 0.5f) << "the owl's page fills the screen";
  // The owl stands in front of the stage's camera; the pets two pages away are off.
  const ep::Vec3 camera = Find("Carousel Camera")->transform().position();
  EXPECT_NEAR(Find("Owl On Show")->transform().position().x, camera.x, 1e-3f);
  EXPECT_FALSE(Shown("Cat On Show"));
  ASSERT_TRUE(Click("NextPage"));
  Step(3);
  // Read in the middle of the slide from 2 to 3. The bounds below fail both if the page has not
  // moved and if it has already arrived.
  const float moving = Pages().ShownPage();
  EXPECT_GT(moving, 2.05f);
  EXPECT_LT(moving, 2.95f) << "a spring, not a jump";
  EXPECT_FALSE(Shown("Play")) << "the turtle is not owned yet";
}

TEST_F(Carousel, PlayAndBuyFollowOwnershipOnEveryPage) {
  struct Case {
    int page;
    const char* key;  // stored before the room comes up; nullptr for none
    int value;
    bool buy;
    const char* price;
  };
  // The last row shows that the two keys are independent: owning the owl leaves the turtle for
  // sale at 240.
  const Case cases[] = {
      {kCatPage, nullptr, 0, false, ""},
      {kDogPage, nullptr, 0, false, ""},
      {kOwlPage, nullptr, 0, true, "160"},
      {kTurtlePage, nullptr, 0, true, "240"},
      // Only presence counts: any stored value owns the pet.
      {kOwlPage, "Owl", 1, false, ""},
      {kOwlPage, "Owl", 0, false, ""},
      {kTurtlePage, "Turtle", -7, false, ""},
      {kTurtlePage, "Owl", 1, true, "240"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page) + (c.key ? std::string(" with ") + c.key : ""));
    // The store outlives a round of the loop, so an "Owl" key left from one row would hide the buy
    // button in a later one.
    PrefsStore::DeleteAll();
    if (c.key) PrefsStore::SetInt(c.key, c.value);
    Enter("MainRoom");
    Open();
    GoToPage(c.page);
    EXPECT_EQ(Shown("Purchase"), c.buy);
    EXPECT_EQ(Shown("Play"), !c.buy);
    if (c.buy) {
      EXPECT_EQ(Text("buyPrice"), c.price);
    }
  }
  // Ties the constants used by the other tests to the prices written out as text in the table
  // above.
  EXPECT_EQ(kOwlCost, 160);
  EXPECT_EQ(kTurtleCost, 240);
}

TEST_F(Carousel, TooFewCoinsAreRefusedAndABalanceEqualToThePriceIsTooFew) {
  // The first value is the price itself: 160 coins do not buy an owl that costs 160. Zero and a
  // negative balance must be refused in the same way and stay as they are.
  for (int coins : {kOwlCost, 0, -50, 30}) {
    SCOPED_TRACE("coins " + std::to_string(coins));
    PrefsStore::DeleteAll();
    PrefsStore::SetInt("MyCoins", coins);
    Enter("MainRoom");
    Open();
    GoToPage(kOwlPage);
    Buy();
    EXPECT_EQ(PopupText(), "You do not have enough coins to buy the character!");
    EXPECT_TRUE(Shown("individualOk")) << "the single OK, not the pair";
    EXPECT_FALSE(Shown("okCancelParent"));
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(PrefsStore::HasKey("Owl"));
    ASSERT_TRUE(Click("individualOk"));
    EXPECT_TRUE(Shown("Purchase"));
    EXPECT_FALSE(Shown("Play"));
    // Long enough for a count to show: after a real purchase the label is already moving by the
    // 39th frame.
    Step(60);
    EXPECT_EQ(Text("myCoinsLabel"), std::to_string(coins)) << "no count-down";
  }
}

TEST_F(Carousel, OneCoinMoreThanThePriceBuysTheOwl) {
  // The smallest balance that is accepted, 161, which leaves exactly 1 coin.
  PrefsStore::SetInt("MyCoins", kOwlCost + 1);
  Enter("MainRoom");
  Open();
  GoToPage(kOwlPage);
  Buy();
  EXPECT_EQ(PopupText(), "Owl Purchased Successfully");
  EXPECT_EQ(Coins(), 1);
  EXPECT_EQ(PrefsStore::GetInt("Owl"), 1);
}

TEST_F(Carousel, BuyingTheTurtleStoresAtOnceAndTheLabelCountsDown) {
  PrefsStore::SetInt("MyCoins", 1000);
  Enter("MainRoom");
  Open();
  GoToPage(kTurtlePage);
  Buy();
  EXPECT_EQ(Coins(), 1000 - kTurtleCost) << "stored at once";
  EXPECT_EQ(PrefsStore::GetInt("Turtle"), 1);
  EXPECT_EQ(PopupText(), "Turtle Purchased Successfully");
  EXPECT_TRUE(Shown("individualOk"));
  EXPECT_FALSE(Shown("Purchase"));
  EXPECT_TRUE(Shown("Play"));
  // The store already holds 760 while the label still reads 1000. It stays there for these 29
  // frames, is between the two values ten frames later, and has reached 760 after 30 more.
  Step(29);
  EXPECT_EQ(Text("myCoinsLabel"), "1000") << "the count waits a moment";
  Step(10);
  const int shown = std::stoi(Text("myCoinsLabel"));
  EXPECT_LT(shown, 1000);
  EXPECT_GT(shown, 1000 - kTurtleCost);
  Step(30);
  EXPECT_EQ(Text("myCoinsLabel"), std::to_string(1000 - kTurtleCost));
}

TEST_F(Carousel, CancelBuysNothingAndPagingWaitsWhileThePopupIsUp) {
  PrefsStore::SetInt("MyCoins", 1000);
  Enter("MainRoom");
  Open();
  GoToPage(kOwlPage);
  ASSERT_TRUE(Click("Purchase"));
  // The arrow still takes the click while the popup is up, so Click succeeds. What must not change
  // is the page.
  ASSERT_TRUE(Click("PreviousPage"));
  ASSERT_TRUE(Click("NextPage"));
  EXPECT_EQ(Pages().CountClick, kOwlPage);
  ASSERT_TRUE(Click("cancelButton"));
  EXPECT_EQ(Coins(), 1000);
  EXPECT_FALSE(PrefsStore::HasKey("Owl"));
  EXPECT_TRUE(Shown("Purchase"));
  // A back press closes the popup only; the next one closes the carousel.
  ASSERT_TRUE(Click("Purchase"));
  PressBack();
  EXPECT_FALSE(Shown("popUpPanel"));
  EXPECT_TRUE(Shown("charSelection"));
  PressBack();
  EXPECT_FALSE(Shown("charSelection"));
}

TEST_F(Carousel, TheOwlBoughtIsStillOwnedAfterARestart) {
  eptest::TempDir dir;
  const std::string path = dir.File("prefs.sqlite3");
  // Opens a store in a real file, since the purchase has to outlive the engine and the closing of
  // the store.
  ASSERT_EQ(PrefsStore::Open(path), PrefsStore::Opened::Saved);
  PrefsStore::SetInt("MyCoins", 500);
  Enter("MainRoom");
  Open();
  GoToPage(kOwlPage);
  Buy();
  ASSERT_EQ(PopupText(), "Owl Purchased Successfully");

  // A second run on the same store.
  engine.reset();
  PrefsStore::Close();
  ASSERT_EQ(PrefsStore::Open(path), PrefsStore::Opened::Saved);
  engine = std::make_unique<ep::Engine>();
  // The new engine knows none of the game's scenes until they are registered, so this comes before
  // Enter.
  echopet::RegisterGame(*engine);
  Enter("MainRoom");
  Open();
  GoToPage(kOwlPage);
  EXPECT_TRUE(Shown("Play"));
  EXPECT_FALSE(Shown("Purchase"));
  // 500 less 160 leaves 340, so the payment was kept along with the owl.
  EXPECT_EQ(Coins(), 500 - kOwlCost);
}

TEST_F(Carousel, PlayPutsTheShownPetWhereTheRoomPutsItsPet) {
  PrefsStore::SetInt("Owl", 1);
  PrefsStore::SetInt("Turtle", 1);
  // The page and characterNo are different numberings. Pages 0 to 3 show cat, dog, owl and turtle,
  // whose stored numbers are 3, 0, 1 and 2.
  struct Case {
    const char* scene;
    int page;
    const char* pet;
    int characterNo;
  };
  for (Case c : {Case{"MainRoom", kOwlPage, "Owl", 1},
                 {"BathRoom", kDogPage, "Dog", 0},
                 {"Gym", kTurtlePage, "Turtle", 2},
                 {"PlayGround", kCatPage, "Cat", 3},
                 {"PlayGround", kDogPage, "Dog", 0}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.pet);
    Enter(c.scene, 3);
    // Read before Open, which removes the pet and its transform from the room.
    const ep::Vec3 home = Pet().transform().position();
    Open();
    GoToPage(c.page);
    ASSERT_TRUE(Click("Play"));
    Step();
    // The choice lives in two places, the stored preference and a static in memory, and Play has
    // to update both.
    EXPECT_EQ(PrefsStore::GetInt("Character"), c.characterNo);
    EXPECT_EQ(echopet::ScrollButtonAction::characterNo, c.characterNo);
    ASSERT_TRUE(Handler().myCharacter);
    EXPECT_EQ(Pet().name(), c.pet);
    // The handler keeps its own pointer to the pet's DetectActions. It must follow the swap, or
    // actions would still be aimed at the pet that was removed.
    EXPECT_EQ(Handler().myCharacterDetectActions.get(),
              Pet().GetComponent<echopet::DetectActions>());
    eptest::ExpectNear(Pet().transform().position(), home);
    // The playground and the bathroom each keep a separate copy of the pet's place, which has to
    // match where the new pet stands.
    if (std::string(c.scene) == "PlayGround")
      eptest::ExpectNear(Handler().characterPosInPlayground, home);
    if (std::string(c.scene) == "BathRoom")
      eptest::ExpectNear(Handler().characterGeneralPosInBathRoom, home);
    EXPECT_FALSE(Handler().coinsPanelActive);
    EXPECT_FALSE(Handler().suspendActions);
    EXPECT_FALSE(Shown("charSelection"));
    EXPECT_TRUE(Shown("MainScenePanel"));
    EXPECT_NE(ep::Camera::main()->cullingMask, 0u) << "the room is drawn again";
    // The cat's own buttons come with the cat only.
    EXPECT_EQ(Shown("Dance"), c.characterNo == 3);
    // The pet plays: a head tap reaches it.
    TapZone("Bip01 Head");
    EXPECT_TRUE(Plays("Hitstart"));
  }
}

TEST_F(Carousel, TheDogChosenInTheBathroomRaisesTheDoorAndTheCatLeavesIt) {
  PrefsStore::SetInt("Owl", 1);
  struct Case {
    int page;
    bool raised;
  };
  // The owl raises the door as the dog does. Only the cat leaves it as the room built it.
  for (Case c : {Case{kDogPage, true}, {kOwlPage, true}, {kCatPage, false}}) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    Enter("BathRoom", 3);
    ep::GameObject& door = *Find("door");
    // Kept from before the choice, because the checks compare the door with its own starting
    // position and scale, not with fixed x and z values.
    const ep::Vec3 p0 = door.transform().position(), s0 = door.transform().localScale();
    Open();
    GoToPage(c.page);
    ASSERT_TRUE(Click("Play"));
    Step();
    const ep::Vec3 p = door.transform().position(), s = door.transform().localScale();
    if (c.raised) {
      // Only the height and the vertical scale change, to 1.68 and 1.28. The other axes keep the
      // room's values.
      eptest::ExpectNear(p, {p0.x, 1.68f, p0.z});
      eptest::ExpectNear(s, {s0.x, 1.28f, s0.z});
      // ObjectMotion remembers a resting position of its own, which must move up with the door so
      // that the two do not disagree.
      eptest::ExpectNear(door.GetComponent<echopet::ObjectMotion>()->myOriginalPos, p);
    } else {
      eptest::ExpectNear(p, p0);
      eptest::ExpectNear(s, s0);
    }
  }
}

TEST_F(Carousel, AChoiceInTheBedroomSleepsInItsPoseInTheDarkAndSnoresWithSoundOn) {
  PrefsStore::SetInt("Owl", 1);
  // Both settings run through the same steps. The pose, the darkness and the particles must not
  // depend on sound, only the snoring does.
  for (int sound : {1, 0}) {
    SCOPED_TRACE("Sound " + std::to_string(sound));
    PrefsStore::SetInt("Sound", sound);
    Enter("BedRoom", 3);
    Open();
    // Opening lights the room and stops the sleep particles. Play has to undo both, which the
    // checks after the choice confirm.
    EXPECT_EQ(RoomLight().intensity, 0.5f) << "lit while the carousel is up";
    EXPECT_FALSE(Handler().sleepParticles->isPlaying());
    GoToPage(kOwlPage);
    ASSERT_TRUE(Click("Play"));
    Step();
    EXPECT_EQ(Pet().name(), "Owl");
    // Index 1 is the owl's stored character number, not its page, which is 2.
    eptest::ExpectNear(Pet().transform().position(), echopet::kSleepingPoses[1].position);
    eptest::ExpectNear(Pet().transform().eulerAngles(), echopet::kSleepingPoses[1].eulerDegrees,
                       1e-2f);
    EXPECT_TRUE(Plays("Sleep"));
    EXPECT_EQ(RoomLight().intensity, 0);
    EXPECT_EQ(Manager().lightSprite->spriteName, "light-off");
    EXPECT_TRUE(Handler().sleepParticles->gameObject().activeSelf());
    EXPECT_TRUE(Handler().sleepParticles->isPlaying());
    EXPECT_TRUE(Handler().suspendActions) << "asleep: not listening";
    EXPECT_EQ(EffectPlaying(), sound ? "snoring" : "");
    if (sound) {
      EXPECT_TRUE(Effects().loop());
    }
  }
}

TEST_F(Carousel, OpeningDuringAToiletVisitShutsTheDoorAndEndsTheVisit) {
  Enter("BathRoom", 3);
  ep::GameObject& door = *Find("door");
  // Sets up a visit by hand: the door is slid to x 2.5 and the flag raised, without playing the
  // steps that lead there.
  ep::Vec3 open = door.transform().position();
  open.x = 2.5f;
  door.transform().SetPosition(open);
  Handler().isInLoo = true;
  Open();
  EXPECT_FALSE(Handler().isInLoo);
  // Only x is put back, to 4.72. Height and depth stay as they were when the carousel opened.
  eptest::ExpectNear(door.transform().position(), {4.72f, open.y, open.z});
}

TEST_F(Carousel, CloseAndTheBackKeyBringBackThePetTheRoomHad) {
  // The owl is owned, so Play would be on offer on its page. Leaving without pressing it must
  // still not change the pet.
  PrefsStore::SetInt("Owl", 1);
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "back key" : "close button");
    // Begins with character 0, the dog, so a pet wrongly taken from the owl's page would show up
    // as a different name and number.
    Enter("MainRoom", 0);
    Open();
    GoToPage(kOwlPage);
    if (backKey)
      PressBack();
    else
      ASSERT_TRUE(Click("Close"));
    Step();
    EXPECT_EQ(Pet().name(), "Dog");
    EXPECT_EQ(PrefsStore::GetInt("Character"), 0);
    EXPECT_FALSE(Shown("charSelection"));
    EXPECT_FALSE(Handler().coinsPanelActive);
    // The back press is used up by the carousel and does not also leave the room.
    EXPECT_EQ(ep::scenes::ActiveName(), "MainRoom");
    // Re-opened, it shows the page it was left on.
    Open();
    EXPECT_EQ(Pages().CountClick, kOwlPage);
    EXPECT_EQ(Find("Owl Page")->GetComponentInChildren<ep::LabelWidget>()->text, "Owl");
  }
}

}  // namespace
