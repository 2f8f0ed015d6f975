// The coin label's count-down after a purchase, frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "platform/ui/label_widget.h"
#include "shop/decrement_coins.h"

namespace {

struct Countdown {
  int from, price;
};

// The label's text after every frame, from the purchase until it has not changed for a
// good while.
std::vector<std::string> RunCountdown(Countdown c) {
  // A fresh store for each run keeps the balance of one price out of the next when a test loops
  // over several.
  ep::PrefsStore::OpenInMemory();
  ep::Engine engine;
  // The sequence is given the old balance and the price, while the amount to end on waits in the
  // store: 1000 and 250 leave 750 here.
  ep::PrefsStore::SetInt("MyCoins", c.from - c.price);  // stored at once by the seller
  ep::GameObject& o = ep::CreateObject("carousel");
  auto& label = o.AddComponent<ep::LabelWidget>();
  label.text = std::to_string(c.from);
  engine.Step();
  std::vector<std::string> shown;
  ep::Component& owner = label;
  owner.StartSequence("DecrementCoins", echopet::DecrementCoins(label, c.from, c.price));
  // Entry 0 is the text before the first counted frame, so an index in the result is the number of
  // frames stepped since the start.
  shown.push_back(label.text);
  // The longest case here needs 31 frames and then 22 changes, so 200 frames leave a long stretch
  // in which a late change would still show.
  for (int frame = 0; frame < 200; ++frame) {
    engine.Step();
    shown.push_back(label.text);
  }
  EXPECT_FALSE(owner.IsSequenceRunning("DecrementCoins"));
  return shown;
}

// The frame of the first change and the values shown from then on, without repeats.
struct Seen {
  // 0 also means no change yet, which is unambiguous because the scan starts at index 1.
  size_t firstChange = 0;
  std::vector<int> values;
};
Seen Summarize(const std::vector<std::string>& shown) {
  Seen s;
  for (size_t i = 1; i < shown.size(); ++i)
    if (shown[i] != shown[i - 1]) {
      if (!s.firstChange) s.firstChange = i;
      s.values.push_back(std::stoi(shown[i]));
    }
  return s;
}

TEST(DecrementCoins, FiveHundredFromAThousandCountsInTwentyStepsAfterThirtyOneFrames) {
  const auto shown = RunCountdown({1000, 500});
  const Seen s = Summarize(shown);
  EXPECT_EQ(s.firstChange, 31u) << "the label holds 1000 for 31 frames";
  std::vector<int> want;
  // 500 / 20 gives steps of 25, so twenty values run from 975 to exactly 500.
  for (int v = 975; v >= 500; v -= 25) want.push_back(v);
  EXPECT_EQ(s.values, want);
  // Summarize drops repeats, so the raw frames are checked too: 975 at entry 31, 950 at entry 32
  // and so on.
  for (size_t i = 0; i + 1 < want.size(); ++i)
    EXPECT_EQ(shown[s.firstChange + i], std::to_string(want[i])) << "one step a frame";
  EXPECT_EQ(shown.back(), "500");
}

TEST(DecrementCoins, TwoHundredFiftyFromAThousandPassesTheTargetAndEndsOnTheStoredBalance) {
  const Seen s = Summarize(RunCountdown({1000, 250}));
  EXPECT_EQ(s.firstChange, 31u);
  std::vector<int> want;
  // 250 / 20 is 12 in whole numbers, so twenty steps reach 760. The twenty-first lands on 748,
  // past the target, and the stored 750 then replaces it.
  for (int v = 988; v >= 748; v -= 12) want.push_back(v);
  want.push_back(750);
  EXPECT_EQ(s.values, want);
}

TEST(DecrementCoins, APriceBelowTwentyStillArrivesOnTheStoredBalance) {
  // A twentieth of these prices rounds down to 0, yet the label has to move: 7 from 100 means
  // seven changes, 99 down to 93.
  for (int price : {1, 7, 19}) {
    SCOPED_TRACE(price);
    const auto shown = RunCountdown({100, price});
    const Seen s = Summarize(shown);
    EXPECT_EQ(s.firstChange, 31u);
    EXPECT_EQ(static_cast<int>(s.values.size()), price) << "one coin a frame";
    EXPECT_EQ(shown.back(), std::to_string(100 - price));
  }
}

TEST(DecrementCoins, NothingToTakeShowsTheStoredBalanceAtOnce) {
  ep::PrefsStore::OpenInMemory();
  ep::Engine engine;
  // 280 differs from 300 - 0, so the expected text can come from the store but not from the
  // arguments.
  ep::PrefsStore::SetInt("MyCoins", 280);
  auto& label = ep::CreateObject("carousel").AddComponent<ep::LabelWidget>();
  label.text = "300";
  label.StartSequence("DecrementCoins", echopet::DecrementCoins(label, 300, 0));
  EXPECT_EQ(label.text, "280");
  EXPECT_FALSE(label.IsSequenceRunning("DecrementCoins"));
}

}  // namespace
