#include "shop/decrement_coins.h"

#include <algorithm>
#include <string>

#include "common/prefs_keys.h"
#include "platform/core/prefs_store.h"

namespace echopet {
namespace {

void Show(const ep::Ref<ep::LabelWidget>& label, int coins) {
  if (auto* l = label.get()) l->text = std::to_string(coins);
}

void ShowStored(const ep::Ref<ep::LabelWidget>& label) {
  Show(label, ep::PrefsStore::GetInt(prefs::kMyCoins));
}

}  // namespace

ep::Sequence DecrementCoins(ep::Ref<ep::LabelWidget> label, int myCoins, int amountDecreased) {
  // A price under 20 would give a step of 0 and never arrive: count it down by ones.
  const int decrementDelta = std::max(1, amountDecreased / 20);
  const int finalCoins = myCoins - amountDecreased;
  float timer = 0;  // the start delay is counted in frames of 0.02
  if (finalCoins >= myCoins) {
    ShowStored(label);
    co_return;
  }
  while (timer < 0.6f) {
    timer += 0.02f;
    co_await ep::NextFrame{};
  }
  for (;;) {
    myCoins -= decrementDelta;
    Show(label, myCoins);
    co_await ep::NextFrame{};
    if (finalCoins >= myCoins) break;
  }
  ShowStored(label);
}

}  // namespace echopet
