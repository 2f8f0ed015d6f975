// The count-down of a coin label after a purchase: the balance has already been stored;
// the label waits a moment, then counts from the old balance to the new one in about 20
// steps, one a frame, and ends on the stored balance.
#pragma once

#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/ui/label_widget.h"

namespace echopet {

// `myCoins` is the balance read before the purchase, `amountDecreased` the price. The
// owner runs it as its "DecrementCoins" sequence.
ep::Sequence DecrementCoins(ep::Ref<ep::LabelWidget> label, int myCoins, int amountDecreased);

}  // namespace echopet
