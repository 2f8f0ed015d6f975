// The menu's dialogs: the instructions panel (a strip of illustrated pages that pages
// itself) and the rate-me dialog. Both are built hidden.
#pragma once

#include "platform/core/game_object.h"

namespace echopet::menu_panels {

ep::GameObject& Instructions(ep::Transform& root);
ep::GameObject& RateMeDialog(ep::Transform& root);

}  // namespace echopet::menu_panels
