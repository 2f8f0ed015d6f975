// The gallery drawn in a real window (the test command runs under Xvfb): four different
// characters stand where the gallery puts them. Skipped without a display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/window_shot.h"

namespace {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

float Distance(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(AssetGallery, ShowsFourDifferentCharactersSideBySide) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  const std::string png = (std::filesystem::temp_directory_path() /
                           ("echopet-gallery-" + std::to_string(::getpid()) + ".png"))
                              .string();
  // Under the sanitizers, the window's system libraries (D-Bus, the GL driver) hold some
  // memory to the end of the process; that is theirs, not the gallery's.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string options = std::string(asan ? asan : "") + ":detect_leaks=0";
  ::setenv("ASAN_OPTIONS", options.c_str(), 1);
  // Held on one clip: window frames follow real time, so a cycling gallery would show
  // different poses from run to run.
  ::setenv("ECHOPET_GALLERY_CLIP", "Idle", 1);
  const auto run = eptest::RunEchopet("--scene AssetGallery --frames 45 --screenshot " + png);
  ::unsetenv("ECHOPET_GALLERY_CLIP");
  if (asan)
    ::setenv("ASAN_OPTIONS", asan, 1);
  else
    ::unsetenv("ASAN_OPTIONS");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const eptest::WindowShot shot = eptest::ReadPng(png);
  std::filesystem::remove(png);
  ASSERT_FALSE(shot.rgb.empty());
  const int w = shot.width, h = shot.height;
  const std::vector<uint8_t>& px = shot.rgb;
  EXPECT_GT(w, h) << "the gallery is landscape";

  std::set<int> colours;
  for (size_t i = 0; i + 2 < px.size(); i += 3 * 7)
    colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
  EXPECT_GT(colours.size(), 2000u) << "a blank or flat frame";

  // The mean colour of each character's body and head, in the four slots left to right:
  // dog, cat, owl, turtle.
  const float centres[] = {0.17f, 0.39f, 0.61f, 0.82f};
  std::vector<Rgb> means;
  for (float cx : centres) {
    Rgb sum;
    int n = 0;
    for (int y = static_cast<int>(h * 0.3f); y < static_cast<int>(h * 0.55f); ++y)
      for (int x = static_cast<int>(w * (cx - 0.05f)); x < static_cast<int>(w * (cx + 0.05f));
           ++x) {
        const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 3];
        sum.r += p[0] / 255.0f;
        sum.g += p[1] / 255.0f;
        sum.b += p[2] / 255.0f;
        ++n;
      }
    means.push_back({sum.r / n, sum.g / n, sum.b / n});
  }
  for (size_t i = 0; i < means.size(); ++i)
    for (size_t j = i + 1; j < means.size(); ++j)
      EXPECT_GT(Distance(means[i], means[j]), 0.06f) << "slots " << i << " and " << j;
  const Rgb dog = means[0], cat = means[1], owl = means[2], turtle = means[3];
  EXPECT_GT(dog.r, dog.b + 0.25f) << "golden";
  EXPECT_GT(cat.r, cat.g + 0.15f) << "orange";
  EXPECT_GT(dog.g, cat.g) << "the dog is more yellow than the cat";
  EXPECT_LT(owl.r + owl.g + owl.b, dog.r + dog.g + dog.b) << "darker brown";
  EXPECT_GT(owl.r, owl.b) << "brown, not grey";
  EXPECT_GT(turtle.g, turtle.r + 0.1f) << "green";
}

}  // namespace
