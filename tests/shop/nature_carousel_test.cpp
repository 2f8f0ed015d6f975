// The nature scene's character carousel on the real scene: opening it takes the pet away;
// it sells at a balance equal to the price, shares ownership and "Character" with the room
// carousel, and Play puts a fresh outdoor pet at the start place with its action controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/scene_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "support/carousel_fixture.h"

using echopet::kOwlCost;
using echopet::kTurtleCost;
using echopet::ScrollButtonAction;
using echopet::ScrollVirtualReality;
using ep::PrefsStore;

namespace {

// Page order differs from the stored character numbers: pages 0, 1, 2 and 3 stand for characters
// 3, 0, 1 and 2, as the table in the Play test spells out.
constexpr int kCatPage = 0, kDogPage = 1, kOwlPage = 2, kTurtlePage = 3;

void ExpectNear(ep::Vec3 seen, ep::Vec3 wanted) {
  EXPECT_LT(glm::distance(seen, wanted), 1e-3f)
      << "(" << seen.x << ", " << seen.y << ", " << seen.z << ")";
}

class NatureCarousel : public eptest::NatureCarouselTest {
 protected:
  ep::GameObject& Carousel() {
    // The closed panel is inactive, so the search has to include inactive objects. The result is
    // dereferenced unchecked, so the scene must be loaded first.
    return *engine->world().FindIncludingInactive("characterSelectionPanel");
  }
  // The pet shown outdoors now, or none.
  ep::GameObject* OutdoorPet() { return Director().turtle.get(); }
  int Renderers(ep::GameObject& pet) {
    int n = 0;
    // Passing true takes in inactive children, so a renderer counts by its own enabled flag even
    // when its object is off.
    for (auto* r : pet.GetComponentsInChildren<ep::Renderer>(true)) n += r->enabled();
    return n;
  }
  // Whether a touch through the centre of one of the pet's colliders reaches the pet.
  bool Touchable(ep::GameObject& pet) {
    ep::Camera& camera = *ep::Camera::main();
    for (auto* c : pet.GetComponentsInChildren<ep::BoxCollider>(true)) {
      // The collider's centre is in its own space; it goes to world space, then to the screen, and
      // comes back as a ray the way a finger's touch would.
      const ep::Vec3 screen = camera.WorldToScreenPoint(c->transform().TransformPoint(c->center()));
      const ep::RaycastHit hit =
          ep::physics::Raycast(camera.ScreenPointToRay({screen.x, screen.y}), 1000);
      // The collider hit may sit on a child, so the walk climbs the parents until it meets the
      // pet. With no hit it starts at null and the next collider is tried.
      for (ep::GameObject* o = hit ? hit.gameObject() : nullptr; o; o = o->parent())
        if (o == &pet) return true;
    }
    return false;
  }
};

TEST_F(NatureCarousel, OpeningTakesThePetAwayAndHidesTheControlsOverTheCatPage) {
  PrefsStore::SetInt("MyCoins", 345);
  Enter();
  EXPECT_FALSE(Carousel().activeSelf()) << "closed until asked for";
  ASSERT_TRUE(OutdoorPet());
  Open();
  EXPECT_TRUE(Carousel().activeSelf());
  EXPECT_FALSE(OutdoorPet()) << "the scene shows no pet while choosing";
  EXPECT_FALSE(Shown("CatVirtual"));
  EXPECT_FALSE(Panel().uiPanel->activeSelf());
  EXPECT_FALSE(Panel().backButton->activeSelf());
  EXPECT_FALSE(Shown("ActivateUI")) << "nothing of the scene's controls shows through";
  EXPECT_EQ(Text("myCoinsLabel"), "345");
  EXPECT_EQ(Pages().CountClick, 0);
  // This is the index of the last page, not the number of pages: four pages run from 0 to 3.
  EXPECT_EQ(Pages().NoOfScroll, 3);
  EXPECT_TRUE(Shown("Play"));
  EXPECT_FALSE(Shown("Purchase"));
  EXPECT_FALSE(Shown("PreviousPage"));
  // CountClick gives the chosen page while the grid follows on a spring, so it gets 90 frames to
  // come to rest before ShownPage is compared.
  Step(90);
  EXPECT_NEAR(Pages().ShownPage(), 0, 1e-3f);
  EXPECT_FLOAT_EQ(Pages().grid->cellWidth, 960) << "one landscape screen a page";
  GoToPage(kTurtlePage);
  EXPECT_NEAR(Pages().ShownPage(), 3, 1e-3f);
  EXPECT_TRUE(Shown("Turtle On Show")) << "the page's pet stands on the stage";
}

TEST_F(NatureCarousel, ABalanceEqualToThePriceBuysTheTurtleHere) {
  PrefsStore::SetInt("MyCoins", kTurtleCost);
  // Without the key the turtle counts as not owned, which puts Purchase in Play's place on its
  // page.
  PrefsStore::DeleteKey("Turtle");
  Enter();
  Open();
  GoToPage(kTurtlePage);
  ASSERT_TRUE(Shown("Purchase"));
  EXPECT_EQ(Text("buyPrice"), std::to_string(kTurtleCost));
  Buy();
  EXPECT_EQ(PopupText(), "Character Purchased Successfully");
  // The stored balance falls at once; the label follows frame by frame and is therefore read only
  // after the 90 frames below.
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(PrefsStore::GetInt("Turtle"), 1);
  ASSERT_TRUE(Click("individualOk"));
  EXPECT_FALSE(Shown("Purchase"));
  EXPECT_TRUE(Shown("Play"));
  Step(90);
  EXPECT_EQ(Text("myCoinsLabel"), "0") << "the balance counts down";
}

TEST_F(NatureCarousel, TooFewCoinsAreRefusedAndNothingIsStored) {
  struct Case {
    int page, coins;
    const char* key;
  };
  // One coin short of each price tests the boundary from below, the counterpart of the equal
  // balance above; the third case has no coins at all.
  for (Case c : {Case{kOwlPage, kOwlCost - 1, "Owl"},
                 {kTurtlePage, kTurtleCost - 1, "Turtle"},
                 {kTurtlePage, 0, "Turtle"}}) {
    // Each round starts from an empty store, so coins or ownership from the round before cannot
    // decide it.
    PrefsStore::OpenInMemory();
    PrefsStore::SetInt("MyCoins", c.coins);
    Enter();
    Open();
    GoToPage(c.page);
    Buy();
    EXPECT_EQ(PopupText(), "You do not have enough coins to buy the character!") << c.key;
    EXPECT_EQ(Coins(), c.coins);
    // The key itself is checked rather than its value, so even a stored 0 would count as a write.
    EXPECT_FALSE(PrefsStore::HasKey(c.key));
    ASSERT_TRUE(Click("individualOk"));
    EXPECT_TRUE(Shown("Purchase")) << "Buy stays";
    EXPECT_FALSE(Shown("Play"));
  }
}

TEST_F(NatureCarousel, CancelBuysNothing) {
  PrefsStore::SetInt("MyCoins", 500);
  Enter();
  Open();
  GoToPage(kOwlPage);
  ASSERT_TRUE(Click("Purchase"));
  ASSERT_TRUE(Click("cancelButton"));
  EXPECT_EQ(PopupText(), "<no popup>");
  EXPECT_EQ(Coins(), 500);
  EXPECT_FALSE(PrefsStore::HasKey("Owl"));
}

TEST_F(NatureCarousel, TheOwlBoughtHereShowsPlayInTheRoomCarouselAndComesUpThere) {
  PrefsStore::SetInt("MyCoins", 200);
  Enter();
  Open();
  GoToPage(kOwlPage);
  Buy();
  ASSERT_EQ(PopupText(), "Character Purchased Successfully");
  // The popup has to go first, because Play is ignored while one is up.
  ASSERT_TRUE(Click("individualOk"));
  ASSERT_TRUE(Click("Play"));
  // Play stores the owl's character number 1, not its page number 2, and the room goes by it to
  // bring the same pet.
  EXPECT_EQ(PrefsStore::GetInt("Character"), 1);

  Load("MainRoom");
  Step();
  EXPECT_TRUE(Shown("Owl")) << "the room brings the pet chosen outdoors";
  ASSERT_TRUE(Click("characterSelectionButton"));
  Step();
  // The fixture's Pages() asks for the outdoor pager type, so the room's pager is fetched here by
  // its own type.
  auto& rooms = *engine->world().FindIncludingInactive("grid")->GetComponent<ScrollButtonAction>();
  while (rooms.CountClick < kOwlPage) ASSERT_TRUE(Click("NextPage"));
  EXPECT_TRUE(Shown("Play"));
  EXPECT_FALSE(Shown("Purchase"));
}

TEST_F(NatureCarousel, PlayPutsTheOutdoorPetWithItsControlsAndWritesBothNumbers) {
  // Owl and turtle are owned up front; otherwise their pages would offer Purchase and the click on
  // Play would fail.
  PrefsStore::SetInt("Owl", 1);
  PrefsStore::SetInt("Turtle", 1);
  struct Case {
    int page, characterNo;
    const char* name;
    bool cat;
  };
  for (Case c : {Case{kCatPage, 3, "CatVirtual", true},
                 {kDogPage, 0, "DogVirtual", false},
                 {kOwlPage, 1, "OwlVirtual", false},
                 {kTurtlePage, 2, "TurtleVirtual", false}}) {
    // From a pet of the other group, so each choice has to switch the controls.
    Enter(1, c.cat ? 0 : 3);
    Open();
    GoToPage(c.page);
    // Cleared after paging, so the lines checked below come from this Play and not from an earlier
    // round.
    log.Clear();
    ASSERT_TRUE(Click("Play"));
    ASSERT_TRUE(OutdoorPet()) << c.name;
    EXPECT_EQ(OutdoorPet()->name(), c.name);
    // Both carousels keep a static number and the store holds a third copy; for the turtle on page
    // 3 all of them must read 2.
    EXPECT_EQ(ScrollVirtualReality::characterNo, c.characterNo);
    EXPECT_EQ(ScrollButtonAction::characterNo, c.characterNo);
    EXPECT_EQ(PrefsStore::GetInt("Character"), c.characterNo);
    EXPECT_TRUE(log.Contains("characterNo = " + std::to_string(c.characterNo)));
    const std::vector<ep::logging::Line> lines = log.lines();
    // Contains matches part of a line and ignores its level, so the lines are searched here for
    // the exact text at error level.
    const bool loggedOne = std::any_of(lines.begin(), lines.end(), [](const ep::logging::Line& l) {
      return l.error && l.text == "1";
    });
    EXPECT_TRUE(loggedOne) << "the error-level line \"1\"";
    // The cat has a panel of its own and the other three share one, so exactly one of the two may
    // be on.
    EXPECT_EQ(Panel().catAnimations->activeSelf(), c.cat) << c.name;
    EXPECT_EQ(Panel().otherAnimations->activeSelf(), !c.cat) << c.name;
    EXPECT_TRUE(Panel().uiPanel->activeSelf());
    EXPECT_TRUE(Panel().backButton->activeSelf());
    EXPECT_FALSE(Carousel().activeSelf());
    EXPECT_EQ(engine->world().Find(c.name), OutdoorPet()) << "one pet outdoors";
  }
}

TEST_F(NatureCarousel, PlayOnTheSamePageGivesAFreshPetAtTheStartPlace) {
  Enter(1, 0);
  StepSeconds(0.5f);
  ep::GameObject* before = OutdoorPet();
  ASSERT_TRUE(before);
  // Place and turn are changed first, so that the old pet merely shown again would fail the checks
  // below.
  before->transform().SetLocalPosition({3, 0, 4});  // wandered off
  before->transform().SetLocalEulerAngles({0, 40, 0});
  Open();
  GoToPage(kDogPage);
  ASSERT_TRUE(Click("Play"));
  ep::GameObject* after = OutdoorPet();
  ASSERT_TRUE(after);
  EXPECT_NE(after, before);
  EXPECT_EQ(after->name(), "DogVirtual");
  EXPECT_EQ(after->transform().parent(), &Director().characterParent->transform());
  ExpectNear(after->transform().localPosition(), echopet::kOutdoorPlace);
  ExpectNear(after->transform().localEulerAngles(), {0, 180, 0});
  ExpectNear(after->transform().localScale(), ep::Vec3(5));
}

TEST_F(NatureCarousel, ThePetPlacedByPlayAppearsAndIsTouchableAMomentLater) {
  Enter();
  Open();
  GoToPage(kDogPage);
  ASSERT_TRUE(Click("Play"));
  ep::GameObject& pet = *OutdoorPet();
  // The pet exists as soon as Play is done but has no renderer on; the half second below gives it
  // time to appear.
  EXPECT_EQ(Renderers(pet), 0) << "placed hidden";
  EXPECT_FALSE(Touchable(pet));
  StepSeconds(0.5f);
  EXPECT_GT(Renderers(pet), 10);
  EXPECT_TRUE(Touchable(pet));
  EXPECT_TRUE(PetClips().IsPlaying("Idle"));
}

TEST_F(NatureCarousel, PlayAndCloseUnderAPopupAreIgnored) {
  PrefsStore::SetInt("MyCoins", 500);
  Enter();
  Open();
  GoToPage(kTurtlePage);
  ASSERT_TRUE(Click("Purchase"));  // the question is up
  // Both are called directly, since the popup itself might stop a click; this way the methods' own
  // refusal is tested.
  Pages().Play();
  Pages().Close();
  EXPECT_TRUE(Carousel().activeSelf());
  EXPECT_FALSE(OutdoorPet());
  // 3 is the cat the scene came up with; a Play on the turtle page would have stored 2.
  EXPECT_EQ(PrefsStore::GetInt("Character"), 3);
  EXPECT_FALSE(log.Contains("characterNo ="));
}

TEST_F(NatureCarousel, CloseAndTheBackKeyBringBackThePetThereWas) {
  for (bool byKey : {false, true}) {
    Enter(1, 2);
    Open();
    // Paging alone must not choose: Play on this page would store 0, yet the turtle's 2 has to
    // survive the closing.
    GoToPage(kDogPage);
    if (byKey)
      PressBack();
    else
      ASSERT_TRUE(Click("Close"));
    // The back key has to close the carousel and go no further; leaving the scene as well would
    // fail here.
    EXPECT_EQ(ep::scenes::ActiveName(), "VirtualReality") << "still outdoors";
    ASSERT_TRUE(OutdoorPet());
    EXPECT_EQ(OutdoorPet()->name(), "TurtleVirtual");
    EXPECT_EQ(PrefsStore::GetInt("Character"), 2);
    EXPECT_FALSE(Carousel().activeSelf());
    EXPECT_TRUE(Panel().uiPanel->activeSelf());
  }
}

}  // namespace
