// The room screens' buttons: the room bar behind the loading panel, the way back, the fairy
// game, the sale of the locked rooms, the coins panel and the record button.
#include <gtest/gtest.h>

#include "platform/core/objects.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/label_widget.h"
#include "support/room_fixture.h"

using echopet::LoaderPanel;
using echopet::PopupPanel;
using echopet::RoomUIManager;
using ep::PrefsStore;

namespace {

// Drives the room screens through their buttons, and where a popup's backdrop would catch the
// click, through the manager's handlers. A button either starts an asynchronous load behind the
// loading panel or opens a popup or the coins panel, and the tests follow it through three kinds
// of state: the static flags of the loader and popup, the objects showing in the world, and the
// stored coins and room flags. Each test starts in the main room; a scene change shows only after
// frames have been stepped.
class RoomButtons : public eptest::RoomTest {
 protected:
  void SetUp() override { Enter("MainRoom"); }
  std::string PopupText() {
    return Find("popUpPanel")->GetComponent<PopupPanel>()->poupLabel->text;
  }
  // Find passes over inactive objects, so this tells whether something is showing, not whether it
  // exists.
  bool Shows(const std::string& name) { return Find(name) != nullptr; }
  // Steps while a load is pending, up to the given number of frames, and then once more. It does
  // not fail when the load is still going, so callers check the scene name afterwards.
  void RunUntilLoaded(int frames = 30) {
    for (int i = 0; i < frames && LoaderPanel::asyncLoad; ++i) Step();
    Step();
  }
};

TEST_F(RoomButtons, TheRoomBarLoadsEachRoomBehindTheLoadingPanel) {
  PrefsStore::SetInt("Gym", 1);
  PrefsStore::SetInt("PlayGround", 1);
  // Button and scene are listed separately because PlayRoom leads to PlayGround. MainRoom comes
  // last: the test starts there, and the loop below waits for the scene to change.
  const std::pair<const char*, const char*> rooms[] = {{"BathRoom", "BathRoom"},
                                                       {"BedRoom", "BedRoom"},
                                                       {"Gym", "Gym"},
                                                       {"PlayRoom", "PlayGround"},
                                                       {"MainRoom", "MainRoom"}};
  for (auto [button, scene] : rooms) {
    SCOPED_TRACE(button);
    // Set before each click, so that finding it cleared afterwards is the work of that click.
    Handler().suspendActions = true;
    ASSERT_TRUE(Click(button));
    EXPECT_TRUE(Shows("loaderPanel"));
    EXPECT_TRUE(LoaderPanel::loaderActive);
    EXPECT_FALSE(Handler().suspendActions) << "the room buttons free the pet";
    // Below any real fill, so the first frame's amount passes whatever it is.
    float lastFill = -1;
    const int before = engine->world().currentScene();
    for (int frame = 0; engine->world().currentScene() == before; ++frame) {
      // Without this limit a load that never ended would keep the loop running for ever.
      ASSERT_LT(frame, 60) << "the load never finished";
      ep::GameObject* fill = Find("myFillingSprite");
      ASSERT_TRUE(fill) << "the loading panel stays up until the room changes";
      const float amount = fill->GetComponent<ep::SpriteWidget>()->fillAmount;
      EXPECT_GE(amount, lastFill) << "the bar follows the load";
      lastFill = amount;
      Step();
    }
    // Also fails if the room changed before a single frame of the bar was seen, as the value would
    // still be -1.
    EXPECT_GT(lastFill, 0);
    Step();
    EXPECT_EQ(ep::scenes::ActiveName(), scene);
    EXPECT_FALSE(LoaderPanel::loaderActive);
    EXPECT_TRUE(Find("Cactus")) << "the pet came along";
  }
}

TEST_F(RoomButtons, TheBackKeyGoesToTheMenu) {
  PressBack();
  EXPECT_TRUE(log.Contains("pressed here"));
  RunUntilLoaded();
  EXPECT_EQ(ep::scenes::ActiveName(), "MainScene");
}

enum class Cover { Loader, Popup, CoinsPanel };

// Runs the same back press once under each cover that has to block it.
class BackKeyGuards : public RoomButtons, public testing::WithParamInterface<Cover> {};

TEST_P(BackKeyGuards, TheBackKeyIsIgnoredUnder) {
  switch (GetParam()) {
    case Cover::Loader:
      Manager().loaderPanel->SetActive(true);
      break;
    case Cover::Popup:
      // Recording is not supported here, so this call is a short way to get a popup open; other
      // tests use it for the same purpose.
      Manager().RecordVideo();
      break;
    case Cover::CoinsPanel:
      ASSERT_TRUE(Click("GetCoins"));
      break;
  }
  log.Clear();
  PressBack();
  // Gives a load that was wrongly started ten frames to show itself.
  Step(10);
  EXPECT_EQ(ep::scenes::ActiveName(), "MainRoom");
  EXPECT_FALSE(LoaderPanel::asyncLoad);
}

std::string CoverName(const testing::TestParamInfo<Cover>& info) {
  // Indexed by the enum's value, so the order must match Cover and a new cover needs a name here.
  // GoogleTest accepts only letters, digits and underscores in these names.
  static const char* const kNames[] = {"TheLoader", "APopup", "TheCoinsPanel"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Rooms, BackKeyGuards,
                         testing::Values(Cover::Loader, Cover::Popup, Cover::CoinsPanel),
                         CoverName);

TEST_F(RoomButtons, ABackPressClosesOnlyTheCoinsPanel) {
  ASSERT_TRUE(Click("GetCoins"));
  Step();
  ASSERT_TRUE(Shows("CoinsPanel"));
  PressBack();
  EXPECT_FALSE(Shows("CoinsPanel"));
  EXPECT_FALSE(Handler().coinsPanelActive);
  EXPECT_TRUE(Shows("MainScenePanel"));
  // If the press were handled a second time as a way back, the menu would load within these
  // frames.
  Step(10);
  EXPECT_EQ(ep::scenes::ActiveName(), "MainRoom") << "the same press does not go back as well";
}

TEST_F(RoomButtons, TheRoomButtonsWaitWhileAPopupIsOpen) {
  Manager().RecordVideo();
  // The popup's backdrop keeps clicks off the buttons; the handlers refuse as well.
  for (auto go : {&RoomUIManager::MainRoom, &RoomUIManager::BathRoom, &RoomUIManager::BedRoom,
                  &RoomUIManager::Gym, &RoomUIManager::PlayRoom, &RoomUIManager::Back}) {
    (Manager().*go)();
    EXPECT_FALSE(LoaderPanel::asyncLoad);
  }
  // The gym and the playground are still locked, so a handler that failed to refuse would open an
  // offer instead of a load. The flag checked in the loop would miss that; the changed text would
  // not.
  EXPECT_EQ(PopupText(), "Recording not supported on this device!") << "no offer replaced it";
}

TEST_F(RoomButtons, TheMiniGamesButtonRemembersTheRoomAndIgnoresThePopup) {
  Manager().RecordVideo();
  ASSERT_TRUE(PopupPanel::popupPanelActive);
  Manager().MiniGames();
  // The name is static, so it outlives the room and is still there once the fairy game has loaded.
  EXPECT_EQ(RoomUIManager::previousLoadedLevel, "MainRoom");
  EXPECT_TRUE(LoaderPanel::asyncLoad);
  RunUntilLoaded();
  EXPECT_EQ(ep::scenes::ActiveName(), "FairyGame");
}

TEST_F(RoomButtons, TheRecordButtonSaysRecordingIsNotSupported) {
  ASSERT_TRUE(Click("RecordVideo"));
  EXPECT_TRUE(Shows("popUpPanel"));
  EXPECT_EQ(PopupText(), "Recording not supported on this device!");
  // The popup has two forms: a single button for a plain message, and an OK and Cancel pair for an
  // offer.
  EXPECT_TRUE(Shows("individualOk"));
  EXPECT_FALSE(Shows("okCancelParent"));
  ASSERT_TRUE(Click("individualOk"));
  EXPECT_FALSE(PopupPanel::popupPanelActive);
}

// ---- the sale of the locked rooms ----

TEST_F(RoomButtons, ALockedRoomIsOfferedAndTheOkButtonRunsOnlyThePurchase) {
  PrefsStore::SetInt("MyCoins", 1000);
  bool earlierAction = false;
  auto* ok =
      ep::Engine::Get().world().FindIncludingInactive("okButton")->GetComponent<ep::Button>();
  // A listener left from before must not run with the purchase. The offer therefore has to replace
  // the button's listeners, not add to them.
  ok->onClick.Add([&earlierAction] { earlierAction = true; });
  ASSERT_TRUE(Click("Gym"));
  EXPECT_EQ(PopupText(),
            "Do you want to buy the room for " + std::to_string(Manager().gymCost) + " coins?");
  EXPECT_TRUE(Shows("okCancelParent"));
  EXPECT_FALSE(Shows("individualOk"));
  EXPECT_FALSE(LoaderPanel::asyncLoad) << "a locked room does not load";
  ASSERT_TRUE(Click("okButton"));
  EXPECT_FALSE(earlierAction);
  EXPECT_EQ(PrefsStore::GetInt("MyCoins"), 1000 - Manager().gymCost);
  EXPECT_EQ(PrefsStore::GetInt("Gym"), 1);
  EXPECT_FALSE(Shows("gymLock"));
  EXPECT_EQ(PopupText(), "Room Purchased Successfully..!");
  EXPECT_TRUE(Shows("individualOk"));
  EXPECT_FALSE(Shows("okCancelParent"));
  EXPECT_EQ(ep::scenes::ActiveName(), "MainRoom") << "buying does not enter the room";
}

TEST_F(RoomButtons, ThePlaygroundIsSoldTheSameWay) {
  PrefsStore::SetInt("MyCoins", 1000);
  ASSERT_TRUE(Click("PlayRoom"));
  EXPECT_EQ(PopupText(), "Do you want to buy the room for " +
                             std::to_string(Manager().playgroundCost) + " coins?");
  ASSERT_TRUE(Click("okButton"));
  EXPECT_EQ(PrefsStore::GetInt("PlayGround"), 1);
  // Each room has its own flag and its own lock: buying one leaves the other unsold.
  EXPECT_FALSE(PrefsStore::HasKey("Gym"));
  EXPECT_FALSE(Shows("playgroundLock"));
  EXPECT_TRUE(Shows("gymLock"));
}

class TooFewCoins : public RoomButtons, public testing::WithParamInterface<int> {};

// The parameter is added to the price. With 0 the balance equals the price and is still refused,
// so a sale needs at least one coin more than the room costs.
TEST_P(TooFewCoins, ABalanceAtOrBelowThePriceIsRefused) {
  const int coins = Manager().gymCost + GetParam();
  PrefsStore::SetInt("MyCoins", coins);
  ASSERT_TRUE(Click("Gym"));
  ASSERT_TRUE(Click("okButton"));
  EXPECT_EQ(PopupText(), "You do not have enough coins to buy the room!");
  EXPECT_TRUE(Shows("individualOk"));
  EXPECT_EQ(PrefsStore::GetInt("MyCoins"), coins);
  // Checks that the key is absent, which is stricter than reading a 0: a refused sale must not
  // write the flag at all.
  EXPECT_FALSE(PrefsStore::HasKey("Gym"));
  EXPECT_TRUE(Shows("gymLock"));
}

INSTANTIATE_TEST_SUITE_P(Rooms, TooFewCoins, testing::Values(0, -1, -200));

TEST_F(RoomButtons, CancellingTheOfferBuysNothing) {
  PrefsStore::SetInt("MyCoins", 1000);
  ASSERT_TRUE(Click("Gym"));
  // The offer alone must not touch the balance or the flag; both change only through the OK
  // button.
  ASSERT_TRUE(Click("cancelButton"));
  EXPECT_FALSE(PopupPanel::popupPanelActive);
  EXPECT_EQ(PrefsStore::GetInt("MyCoins"), 1000);
  EXPECT_FALSE(PrefsStore::HasKey("Gym"));
}

// ---- the coins panel ----

TEST_F(RoomButtons, TheCoinsPanelShowsTheBalanceAndClosesWithItsButton) {
  PrefsStore::SetInt("MyCoins", 345);
  ASSERT_TRUE(Click("GetCoins"));
  EXPECT_TRUE(Handler().coinsPanelActive);
  EXPECT_FALSE(Shows("MainScenePanel"));
  Step();
  ASSERT_TRUE(Shows("CoinsPanel"));
  EXPECT_EQ(Find("myCoinsLabel")->GetComponent<ep::LabelWidget>()->text, "345");
  ASSERT_TRUE(Click("Cancel"));
  Step();
  // The search includes inactive objects, so this proves that the panel is gone and not merely
  // hidden.
  EXPECT_FALSE(ep::Engine::Get().world().FindIncludingInactive("CoinsPanel")) << "destroyed";
  EXPECT_FALSE(Handler().coinsPanelActive);
  EXPECT_TRUE(Shows("MainScenePanel"));
  // Opened again, it shows the balance of the moment.
  PrefsStore::SetInt("MyCoins", 12);
  // The balance went from 345 to 12 while the panel was closed, so a label filled only on the
  // first opening would fail here.
  ASSERT_TRUE(Click("GetCoins"));
  Step();
  EXPECT_EQ(Find("myCoinsLabel")->GetComponent<ep::LabelWidget>()->text, "12");
}

TEST_F(RoomButtons, TheCoinsPanelStaysUnderAPopupAndTheBackPressStillLogs) {
  ASSERT_TRUE(Click("GetCoins"));
  Step();
  Manager().RecordVideo();
  // Emptied so that the line found below must come from this press.
  log.Clear();
  PressBack();
  EXPECT_FALSE(PopupPanel::popupPanelActive) << "the popup closes first";
  EXPECT_TRUE(Shows("CoinsPanel"));
  EXPECT_TRUE(log.Contains("pressed here"));
}

TEST_F(RoomButtons, TheCoinsButtonWaitsWhileAPopupIsOpen) {
  Manager().RecordVideo();
  // Called directly, past the popup's backdrop, so the refusal has to come from the handler
  // itself.
  Manager().GetCoins();
  EXPECT_FALSE(Handler().coinsPanelActive);
  EXPECT_TRUE(Shows("MainScenePanel"));
}

}  // namespace
