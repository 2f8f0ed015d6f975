#include "menus/rate_me.h"

#include <cctype>
#include <charconv>

#include "menus/modal_order.h"
#include "platform/core/app_services.h"
#include "platform/core/config.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/ui_input_handler.h"

namespace echopet {
namespace {

constexpr int kStarsOnOpening = 4;
constexpr const char* kEmailBody =
    "Please share your valuable feedback and suggestions so that we can improve the game.";

// The configured support address as the address part of a mailto line. An ordinary
// address passes unchanged; anything that would start a query, a fragment or a new line
// (or is not plain ASCII) is percent-escaped, so a setting cannot add headers or recipients.
std::string EscapeMailAddress(const std::string& address) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : address) {
    if (std::isalnum(c) || c == '@' || c == '.' || c == '-' || c == '_' || c == '+' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

RateMe::RateMe() {
  SetExecutionOrder(kModalPanelOrder);
}

void RateMe::OnEnable() {
  rateMeOn = true;
}
void RateMe::OnDisable() {
  rateMeOn = false;
}

void RateMe::OnStart() {
  Starval = kStarsOnOpening;
  ShowRating(Starval);
}

void RateMe::OnUpdate() {
  if (ep::input::BackKeyDown()) OnDismiss();
}

void RateMe::ShowRating(int stars) {
  const std::string button = stars <= 3 ? "contact-btn" : "rate-btn";
  if (ep::SpriteWidget* sprite = BTSprite.get()) {
    sprite->spriteName = button;
    if (auto* b = sprite->gameObject().GetComponent<ep::Button>()) b->normalSprite = button;
  }
  for (size_t i = 0; i < StarSprites.size(); ++i)
    if (ep::SpriteWidget* star = StarSprites[i].get())
      star->spriteName = static_cast<int>(i) < stars ? "active-star-rate" : "unactive-star-rate";
}

void RateMe::OnStarClicked() {
  const ep::GameObject* star = ep::ui::CurrentClickSource();
  if (!star) return;
  const std::string& name = star->name();
  int value = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  if (error != std::errc{} || end != name.data() + name.size()) return;  // not a star
  Starval = value;
  ShowRating(Starval);
}

void RateMe::OnRate() {
  if (Starval >= 4)
    ep::app::OpenAddress(ep::Config::Get().storePageAddress);
  else
    SendEmail();
}

void RateMe::OnDismiss() {
  gameObject().SetActive(false);
}

std::string RateMe::SupportEmailAddress() const {
  const ep::Config& config = ep::Config::Get();
  return "mailto:" + EscapeMailAddress(config.supportEmail) +
         "?subject=" + MyEscapeURL(config.supportSubject) + "&body=" + MyEscapeURL(kEmailBody);
}

void RateMe::SendEmail() {
  ep::app::OpenAddress(SupportEmailAddress());
}

std::string RateMe::MyEscapeURL(const std::string& url) {
  // The query escaping writes a space as "+", and a "+" of the text as "%2B".
  std::string escaped = ep::app::EscapeUrl(url);
  std::string out;
  for (char c : escaped) {
    if (c == '+')
      out += "%20";
    else
      out += c;
  }
  return out;
}

}  // namespace echopet
