// The banner, the notification hook and the recording hook, across real scenes.
#include <gtest/gtest.h>

#include "platform/core/objects.h"
#include "shop/banner_ad.h"
#include "shop/banner_view.h"
#include "support/game_fixture.h"

using echopet::BannerAD;
using echopet::BannerView;

namespace {

class Hooks : public eptest::GameTest {
 protected:
  int BannerViews() {
    int n = 0;
    // An object marked for destruction may still be in the list, so it is left out; each
    // comparison adds 0 or 1.
    for (const auto& o : engine->world().objects())
      n += o->GetComponent<BannerView>() != nullptr && !o->destroyPending();
    return n;
  }
};

TEST_F(Hooks, OneBannerIsRequestedOverSeveralTripsBetweenTheMenuTheRoomsAndOutdoors) {
  // MainScene comes up four times here, so a banner made anew by each load would raise the count
  // above 1.
  for (const char* scene : {"MainScene", "MainRoom", "MainScene", "BathRoom", "MainScene",
                            "VirtualReality", "MainScene"}) {
    Load(scene);
    Step(3);
    EXPECT_EQ(BannerViews(), 1) << scene;
  }
  EXPECT_TRUE(BannerAD::bannerAdRequested);
  auto* view = ep::FindComponentOfType<BannerView>();
  ASSERT_NE(view, nullptr);
  // A single load on the surviving view shows that the returns to the menu reused it instead of
  // asking again.
  EXPECT_EQ(view->adsLoaded, 1);
  EXPECT_NE(view->shownText().find("echopet-banner-top"), std::string::npos);
}

TEST_F(Hooks, ASecondBannerComponentRemovesItselfBeforeItsFirstFrame) {
  Load("MainScene");
  Step();
  BannerAD* first = BannerAD::instance.get();
  ASSERT_NE(first, nullptr);
  ep::GameObject& second = ep::CreateObject("Second Banner");
  second.AddComponent<BannerAD>();
  // The step lets the removal take effect before the lookup by name.
  Step();
  EXPECT_EQ(ep::FindObject("Second Banner"), nullptr);
  EXPECT_EQ(BannerAD::instance.get(), first);
  EXPECT_EQ(BannerViews(), 1);
}

TEST_F(Hooks, EachResumeCancelsTheLocalNotificationsOnceAndAPauseSaysNothing) {
  Load("MainScene");
  Step();
  for (int round = 1; round <= 2; ++round) {
    engine->SetPaused(true);
    Step();
    // The log is not cleared between rounds, so the counts add up: 0 then 1 in the first round, 1
    // then 2 in the second.
    EXPECT_EQ(log.Count("cancel local notification"), round - 1);
    engine->SetPaused(false);
    Step();
    EXPECT_EQ(log.Count("cancel local notification"), round);
  }
}

TEST_F(Hooks, TheRecordersCallbacksKeepTheRecordingState) {
  Load("MainScene");
  Step();
  auto* plugins = echopet::InitializePlugins::_instance.get();
  ASSERT_NE(plugins, nullptr);
  EXPECT_FALSE(plugins->IsRecordSupported());
  // The callbacks are called by hand, as recording is not supported here. Each one has to leave
  // isRecording and isRecordingFinished opposite to each other.
  plugins->RecordingStarted();
  EXPECT_TRUE(echopet::InitializePlugins::isRecording);
  EXPECT_FALSE(plugins->isRecordingFinished);
  plugins->RecordingStopped();
  EXPECT_FALSE(echopet::InitializePlugins::isRecording);
  EXPECT_TRUE(plugins->isRecordingFinished);
  plugins->ThumbnailError("no file");
  EXPECT_TRUE(log.Contains("Thumbnail loading failed: no file"));
}

}  // namespace
