/*
 * Checks URL escaping, the filter in front of the address opener, the random ranges and the
 * screen's orientation. The opener, the random generator and the screen size are reached through
 * static calls and outlive a single test, so a test sets the state it needs first.
 */
#include <gtest/gtest.h>

#include "platform/core/app_services.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

TEST(EscapeUrl, WritesSpacesAsPlusAndEscapesTheRest) {
  // Escaping works on bytes, not characters: the two UTF-8 bytes of the accented letter become
  // %C3%A9, with upper-case digits.
  const std::pair<const char*, const char*> cases[] = {
      {"echopet feedback", "echopet+feedback"},
      {"a&b=c?d", "a%26b%3Dc%3Fd"},
      {"100% sure", "100%25+sure"},
      {"safe-._~", "safe-._~"},
      {"caf\xc3\xa9", "caf%C3%A9"},
      {"", ""},
  };
  for (auto [in, out] : cases) EXPECT_EQ(ep::app::EscapeUrl(in), out) << in;
}

TEST(OpenAddress, HandsOverOnlyWebAndMailAddresses) {
  std::vector<std::string> opened;
  // The opener holds a reference to the local list, so it must be removed before the test returns.
  ep::app::SetAddressOpener([&](const std::string& a) {
    opened.push_back(a);
    return true;
  });
  ep::logging::Capture log;
  // The scheme decides, in either letter case, but is not enough: a web address with a line break
  // in it is refused too.
  const std::pair<const char*, bool> cases[] = {
      {"https://echopet.example.org/", true},
      {"http://example.org/a?b=c", true},
      {"mailto:support@example.org?subject=hi+there", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"/usr/bin/xterm", false},
      {"https://example.org/\n--version", false},
      {"", false},
  };
  for (auto [address, ok] : cases) EXPECT_EQ(ep::app::OpenAddress(address), ok) << address;
  EXPECT_EQ(opened.size(), 4u);
  EXPECT_EQ(log.Count("refused to open"), 6);
  ep::app::SetAddressOpener(nullptr);
}

TEST(Random, RangesHoldTheirBoundsAndSeedsRepeat) {
  ep::Random::Seed(99);
  std::vector<int> first;
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = ep::Random::Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);  // max is excluded for ints
    sawMin |= v == 3;
    if (i < 10) first.push_back(v);
    // The float draw is mixed in on purpose: a replay must repeat both kinds of call in the same
    // order.
    const float f = ep::Random::Range(-1.5f, 2.0f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawMin);
  // An empty int range gives its lower bound, although the upper one is normally excluded.
  EXPECT_EQ(ep::Random::Range(5, 5), 5);
  ep::Random::Seed(99);
  std::vector<int> again;
  for (int i = 0; i < 10; ++i) {
    again.push_back(ep::Random::Range(3, 7));
    // The value is dropped; the call only keeps the generator in step with the first run.
    ep::Random::Range(-1.5f, 2.0f);
  }
  EXPECT_EQ(first, again);
}

TEST(ScreenOrientation, SwapsTheSides) {
  ep::Screen::SetSize(540, 960);
  ep::Screen::SetOrientation(ep::ScreenOrientation::Landscape);
  EXPECT_EQ(ep::Screen::width(), 960);
  EXPECT_EQ(ep::Screen::height(), 540);
  ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
  EXPECT_EQ(ep::Screen::width(), 540);
  EXPECT_EQ(ep::Screen::height(), 960);
}
