// The end of a fairy-game run: the score from the last distance shown, its texts, the high
// score, the coins won for the wallet and for the room's badge; the timer and distance
// read-outs.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "fairy/readout_text.h"
#include "support/fairy_fixture.h"

using echopet::GameManager;
using ep::PrefsStore;

namespace {

// Cases start on the menu. EndRunAt ends a run at a given distance text without a jump being
// played, so most of them need no StartRun.
class FairyScore : public eptest::FairyTest {};

// One row of the table: the distance text and what is stored before the end of the run, then the
// score, the coins and the stored values expected after it.
struct RunEnd {
  const char* name;
  const char* distance;
  std::optional<int> storedScore;  // nullopt: no "Score" yet
  std::optional<int> storedCoins;  // nullopt: no "MyCoins" yet
  int score;
  int coins;
  int scoreAfter;
  int coinsAfter;
};

TEST_F(FairyScore, TheEndOfARunScoresTheDistanceAndPaysACoinPerHundredPoints) {
  // The score is ten times the distance, cut, and the coins are the score divided by 100, cut:
  // "19.99" gives 199.9, so 199 points and 1 coin. The rows sit at the edges: just under a
  // hundred, equal to the record, below it, and with either value not stored yet.
  const RunEnd cases[] = {
      {"first run", "12.34", std::nullopt, 100, 123, 1, 123, 101},
      {"five decimals of height", "5.7", 10, 40, 57, 0, 57, 40},
      {"99 wins nothing", "9.9", 500, 40, 99, 0, 500, 40},
      {"199 wins one", "19.99", 150, 7, 199, 1, 199, 8},
      {"a lower score keeps the record", "12.34", 200, 0, 123, 1, 200, 1},
      {"an equal score keeps the record", "12.34", 123, 0, 123, 1, 123, 1},
      {"a long climb", "250.5", 2000, 3, 2505, 25, 2505, 28},
      {"a broken negative record is beaten", "0.5", -40, 5, 5, 0, 5, 5},
      {"an absurd record stays", "30", INT_MAX, 5, 300, 3, INT_MAX, 8},
      {"no wallet yet counts as 0", "30", 0, std::nullopt, 300, 3, 300, 3},
  };
  for (const RunEnd& c : cases) {
    SCOPED_TRACE(c.name);
    // The count adds up over runs, so it is set back for each row; otherwise the last check would
    // see the coins of earlier rows too.
    GameManager::coinsGenerated = 0;
    // An absent value has to be deleted and not just skipped, because the row before has left its
    // own result in the store.
    if (c.storedScore)
      PrefsStore::SetInt("Score", *c.storedScore);
    else
      PrefsStore::DeleteKey("Score");
    if (c.storedCoins)
      PrefsStore::SetInt("MyCoins", *c.storedCoins);
    else
      PrefsStore::DeleteKey("MyCoins");
    EndRunAt(c.distance);
    EXPECT_EQ(Text(Manager().scoreLable), "You Score :\n " + std::to_string(c.score));
    EXPECT_EQ(Text(Manager().scoreLabelBold), Text(Manager().scoreLable));
    EXPECT_EQ(Text(Manager().coinsLabel), "Coins Won : \n" + std::to_string(c.coins));
    EXPECT_EQ(Text(Manager().coinsLabelBold), Text(Manager().coinsLabel));
    // The larger of the old record and the new score stays: 99 against 500 leaves 500, while 123
    // against 100 stores 123.
    EXPECT_EQ(PrefsStore::GetInt("Score"), c.scoreAfter);
    ASSERT_TRUE(PrefsStore::HasKey("MyCoins"))
        << "the balance is written also when nothing was won";
    EXPECT_EQ(PrefsStore::GetInt("MyCoins"), c.coinsAfter);
    EXPECT_EQ(GameManager::coinsGenerated, c.coins);
  }
}

TEST_F(FairyScore, TheEndOfARunShowsItsScreenAndPlaysTheJingle) {
  StartRun();
  EndRunAt("12.34");
  EXPECT_FALSE(Manager().isGameRunning);
  EXPECT_TRUE(Manager().gameOverShown());
  EXPECT_FALSE(Manager().gamePlayShown());
  EXPECT_TRUE(Manager().gameState->activeSelf());
  EXPECT_FALSE(Manager().gamePlayUI->activeSelf());
  EXPECT_TRUE(echopet::SoundManager::instance->winState->isPlaying());
  EXPECT_EQ(Manager().runsCompleted(), 1);
}

TEST_F(FairyScore, ABalanceAtTheLimitStopsThereAndSaysSo) {
  PrefsStore::SetInt("MyCoins", INT_MAX - 1);
  // Three coins pass the limit on both counters: the wallet has room for one more and the badge
  // count for two. Each stops at INT_MAX and logs its own line, hence the two lines expected.
  GameManager::coinsGenerated = INT_MAX - 2;
  EndRunAt("30");  // 3 coins
  EXPECT_EQ(PrefsStore::GetInt("MyCoins"), INT_MAX);
  EXPECT_EQ(GameManager::coinsGenerated, INT_MAX);
  EXPECT_EQ(log.Count("would pass the limit of the counter; kept at 2147483647"), 2);
  // A balance that fits is written as it is, and says nothing.
  log.Clear();
  PrefsStore::SetInt("MyCoins", 10);
  EndRunAt("30");
  EXPECT_EQ(PrefsStore::GetInt("MyCoins"), 13);
  EXPECT_EQ(log.Count("would pass the limit"), 1) << "only the badge count was still full";
}

TEST_F(FairyScore, TwoRunsOfOneVisitAddUpForTheRoomsBadge) {
  PrefsStore::SetInt("MyCoins", 100);
  EndRunAt("20.5");  // 205: 2 coins
  // The second run follows in the same visit, without a scene change, so the count for the badge
  // must carry on from 2.
  Click("OnReplay");
  EndRunAt("35");  // 350: 3 coins
  EXPECT_EQ(GameManager::coinsGenerated, 5);
  EXPECT_EQ(PrefsStore::GetInt("MyCoins"), 105);
  EXPECT_EQ(Manager().runsCompleted(), 2);
  // Back in the room the badge flies with the five coins and the count starts again.
  echopet::RoomUIManager::previousLoadedLevel = "BedRoom";
  Step(30);
  Click("OnMenu");
  Step(60);
  ASSERT_TRUE(Click("GoBackToGame"));
  Step(2);
  EXPECT_EQ(ep::scenes::ActiveName(), "BedRoom");
  ep::GameObject* badge = Find("coinsGeneratedViaMiniGames");
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->GetComponentInChildren<ep::LabelWidget>()->text, "5");
  EXPECT_EQ(GameManager::coinsGenerated, 0);
  // The wallet was paid at the end of each run, so showing the badge must not pay the five coins
  // again.
  EXPECT_EQ(PrefsStore::GetInt("MyCoins"), 105);
}

TEST_F(FairyScore, ScoresLargerThanTheCounterStopAtItsLimit) {
  EXPECT_EQ(echopet::readout::TenTimes("12.34"), 123);
  EXPECT_EQ(echopet::readout::TenTimes("5.7"), 57);
  // Ten times this is far beyond an int, so the result is held at the limit instead of being
  // converted.
  EXPECT_EQ(echopet::readout::TenTimes("1e+12"), INT_MAX);
  // A text without a number counts as no distance, and so as no points.
  EXPECT_EQ(echopet::readout::TenTimes(""), 0);
  EXPECT_EQ(echopet::readout::TenTimes("fairy"), 0);
}

TEST(FairyReadout, SecondsAndHeightsAreCutToTwoDecimalsAndWrittenWithoutTrailingZeros) {
  // Values are cut, not rounded: 7.999 gives 7.99 and not 8. Zeros at the end go, and so does the
  // point when nothing follows it.
  const std::pair<float, const char*> cases[] = {
      {0, "0"},           {3, "3"},         {7.5f, "7.5"},          {7.999f, "7.99"},
      {12.345f, "12.34"}, {0.339f, "0.33"}, {1234.567f, "1234.56"}, {21.5f, "21.5"},
  };
  for (auto [value, text] : cases)
    EXPECT_EQ(echopet::readout::Text(echopet::readout::CutToHundredths(value)), text) << value;
  // What is written reads back as the same score.
  for (const char* text : {"12.34", "0.1", "99.99", "5.7"})
    EXPECT_EQ(echopet::readout::TenTimes(echopet::readout::Text(std::stof(text))),
              static_cast<int>(std::stod(text) * 10 + 1e-9))
        << text;
}

TEST_F(FairyScore, TheTimerCountsFromPlayAndStandsStillWhilePaused) {
  StartRun();
  Step(30);
  const float elapsed = ep::Time::time() - Manager().starTime;
  EXPECT_EQ(Text(Manager().timeLable),
            echopet::readout::Text(echopet::readout::CutToHundredths(elapsed)));
  EXPECT_EQ(Text(Manager().timeLable2), Text(Manager().timeLable));
  // The 30 steps are only half a second. The rest passed inside StartRun, as the run begins when
  // the fade turns and not when it is over.
  EXPECT_GT(elapsed, 0.8f);
  ASSERT_TRUE(Click("OnPause"));
  // One frame passes before the text is read, so a last update around the pause cannot be mistaken
  // for a running timer.
  Step();
  const std::string paused = Text(Manager().timeLable);
  Step(120);
  EXPECT_EQ(Text(Manager().timeLable), paused);
  ASSERT_TRUE(Click("OnContinue"));
  Step(30);
  EXPECT_NE(Text(Manager().timeLable), paused);
  // Half a second for the 30 frames since the pause ended; the two seconds spent paused must not
  // appear in it.
  EXPECT_NEAR(std::stof(Text(Manager().timeLable)), std::stof(paused) + 0.5f, 0.05f);
}

TEST_F(FairyScore, TheDistanceIsTheHeightAboveOrBelowTheStart) {
  StartRun();
  const ep::Vec3 start = Fairy().initPos;
  for (float dy : {0.0f, 8.25f, -2.5f, 16.5f}) {
    // The sideways shift of 3 must not change the result, as only the height counts.
    Fairy().transform().SetPosition(start + ep::Vec3(3, dy, 0));
    // Called directly, with no frame in between, so nothing can move the fairy between placing it
    // and reading the text.
    Manager().UpdateDistance();
    EXPECT_EQ(Text(Manager().distanceLable),
              echopet::readout::Text(echopet::readout::CutToHundredths(std::fabs(dy))))
        << dy;
    EXPECT_EQ(Text(Manager().distanceLable2), Text(Manager().distanceLable));
  }
  // The last row once more as a literal, so the check does not rest on the read-out helpers alone.
  EXPECT_EQ(Text(Manager().distanceLable), "16.5");
}

}  // namespace
