// The room character carousel's template ("charSelection"): a full-screen panel with one
// page per pet, the arrows, Play, Buy with its price, the balance and a close button, over a
// stage where the page's pet stands large and alive.
#pragma once

namespace echopet::rooms {

inline constexpr const char* kCarouselTemplate = "charSelection";

void RegisterCharacterCarousel();

}  // namespace echopet::rooms
