// A scene with a character carousel (a room's or the nature scene's): opening it, paging,
// buying, and reading what the player sees on it (its buttons, the popup, the balance).
#pragma once

#include <string>

#include "platform/ui/label_widget.h"
#include "shop/character_pages.h"
#include "shop/scroll_button_action.h"
#include "shop/scroll_virtual_reality.h"
#include "support/nature_fixture.h"
#include "support/room_fixture.h"

namespace eptest {

template <typename Scene, typename Pager>
class CarouselOn : public Scene {
 protected:
  void Open() {
    ASSERT_TRUE(this->Click("characterSelectionButton"));
    this->Step();
  }
  Pager& Pages() {
    return *this->engine->world().FindIncludingInactive("grid")->template GetComponent<Pager>();
  }
  void GoToPage(int page) {
    while (Pages().CountClick < page) ASSERT_TRUE(this->Click("NextPage"));
    while (Pages().CountClick > page) ASSERT_TRUE(this->Click("PreviousPage"));
    this->Step(90);  // the spring settles
  }
  // The confirmation's OK.
  void Buy() {
    ASSERT_TRUE(this->Click("Purchase"));
    ASSERT_EQ(PopupText(), "Do you want to buy the character?");
    ASSERT_TRUE(this->Click("okButton"));
  }
  bool Shown(const std::string& name) { return this->Find(name) != nullptr; }
  std::string Text(const std::string& name) {
    ep::GameObject* o = this->Find(name);
    auto* label = o ? o->template GetComponent<ep::LabelWidget>() : nullptr;
    return label ? label->text : "<no label " + name + ">";
  }
  std::string PopupText() { return Shown("popUpPanel") ? Text("poupLabel") : "<no popup>"; }
  int Coins() { return ep::PrefsStore::GetInt("MyCoins"); }
};

class CarouselTest : public CarouselOn<RoomTest, echopet::ScrollButtonAction> {};
class NatureCarouselTest : public CarouselOn<NatureTest, echopet::ScrollVirtualReality> {};

}  // namespace eptest
