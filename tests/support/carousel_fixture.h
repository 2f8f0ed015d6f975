// A room with its character carousel: opening it, paging, buying, and reading what the
// player sees on it (its buttons, the popup, the balance).
#pragma once

#include <string>

#include "platform/ui/label_widget.h"
#include "shop/character_pages.h"
#include "shop/scroll_button_action.h"
#include "support/room_fixture.h"

namespace eptest {

class CarouselTest : public RoomTest {
 protected:
  void Open() {
    ASSERT_TRUE(Click("characterSelectionButton"));
    Step();
  }
  echopet::ScrollButtonAction& Pages() {
    return *engine->world()
                .FindIncludingInactive("grid")
                ->GetComponent<echopet::ScrollButtonAction>();
  }
  void GoToPage(int page) {
    while (Pages().CountClick < page) ASSERT_TRUE(Click("NextPage"));
    while (Pages().CountClick > page) ASSERT_TRUE(Click("PreviousPage"));
    StepSeconds(1.5f);  // the spring settles
  }
  // The confirmation's OK.
  void Buy() {
    ASSERT_TRUE(Click("Purchase"));
    ASSERT_EQ(PopupText(), "Do you want to buy the character?");
    ASSERT_TRUE(Click("okButton"));
  }
  bool Shown(const std::string& name) { return Find(name) != nullptr; }
  std::string Text(const std::string& name) {
    ep::GameObject* o = Find(name);
    auto* label = o ? o->GetComponent<ep::LabelWidget>() : nullptr;
    return label ? label->text : "<no label " + name + ">";
  }
  std::string PopupText() { return Shown("popUpPanel") ? Text("poupLabel") : "<no popup>"; }
  int Coins() { return ep::PrefsStore::GetInt("MyCoins"); }
};

}  // namespace eptest
