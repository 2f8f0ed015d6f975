#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "platform/render/font.h"
#include "support/scoped_asset_cache.h"

namespace {

const std::string kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<ep::GlyphQuad> Laid(ep::Font& font) {
  std::vector<ep::GlyphQuad> quads;
  font.Layout("Coins: 240\n\xc3\xa9t\xc3\xa9!", 37, ep::TextAlign::Center, quads);
  return quads;
}

void ExpectSame(const std::vector<ep::GlyphQuad>& a, const std::vector<ep::GlyphQuad>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].min, b[i].min) << i;
    EXPECT_EQ(a[i].max, b[i].max) << i;
    EXPECT_EQ(a[i].uvMin, b[i].uvMin) << i;
    EXPECT_EQ(a[i].uvMax, b[i].uvMax) << i;
  }
}

TEST(FontAtlasCache, AStoredAtlasReadsBackAsBakedAndADamagedOneIsBakedAgain) {
  eptest::ScopedAssetCache scope;
  auto baked = ep::Font::Open(kFontFile, "font-test");
  ASSERT_TRUE(baked) << "DejaVu Sans is installed with the game";
  const std::vector<ep::GlyphQuad> quads = Laid(*baked);
  const ep::FontAtlasImage image = baked->Atlas();
  ASSERT_GT(image.width, 0);
  const auto path = scope.cache().PathOf("font-test");
  ASSERT_TRUE(std::filesystem::is_regular_file(path));

  auto cached = ep::Font::Open(kFontFile, "font-test");
  ExpectSame(Laid(*cached), quads);
  EXPECT_EQ(cached->Atlas().width, image.width);
  EXPECT_EQ(cached->Atlas().pixelsPerUnitDistance, image.pixelsPerUnitDistance);
  EXPECT_TRUE(cached->Atlas().distance == image.distance);

  {  // One byte of the glyph table at the end.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(-5, std::ios::end);
    f.put('\x7f');
  }
  auto rebaked = ep::Font::Open(kFontFile, "font-test");
  ExpectSame(Laid(*rebaked), quads);
  EXPECT_TRUE(rebaked->Atlas().distance == image.distance);
}

TEST(FontAtlasCache, AnotherFontFileIsNotServedTheStoredAtlas) {
  eptest::ScopedAssetCache scope;
  auto regular = ep::Font::Open(kFontFile, "font-test");
  ASSERT_TRUE(regular);
  const auto regularQuads = Laid(*regular);
  // The bold face under the same entry name: its own glyphs, not the regular ones.
  auto bold = ep::Font::Open("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "font-test");
  ASSERT_TRUE(bold);
  const auto boldQuads = Laid(*bold);
  ASSERT_EQ(boldQuads.size(), regularQuads.size());
  bool differs = false;
  for (size_t i = 0; i < boldQuads.size(); ++i)
    differs = differs || boldQuads[i].max != regularQuads[i].max;
  EXPECT_TRUE(differs);
  auto boldAgain =
      ep::Font::Open("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "font-test");
  ExpectSame(Laid(*boldAgain), boldQuads);
}

TEST(FontAtlasCache, AMissingFontFileOpensNothing) {
  EXPECT_FALSE(ep::Font::Open("/nonexistent/font.ttf", "font-test"));
}

}  // namespace

namespace {

TEST(FontWidths, RememberedWidthsAreTheMeasuredOnes) {
  // A font of its own measures every line afresh the first time: compare with the shared
  // font after it has measured (and remembered) many lines, at several sizes.
  ep::Font* shared = ep::Font::Get(ep::FontStyle::Regular);
  ASSERT_NE(shared, nullptr);
  const std::vector<std::string> lines = {"AV",         "AVA", "Coins",
                                          "Coins: 240", "",    "\xc3\xa9t\xc3\xa9"};
  for (int round = 0; round < 2; ++round) {
    // Enough other lines in between to overflow what is remembered.
    for (int i = 0; i < 5000; ++i) shared->LineWidth("filler " + std::to_string(i), 20);
    auto fresh = ep::Font::Open(kFontFile, "unused");
    for (const std::string& line : lines)
      for (float size : {12.0f, 20.0f, 20.5f, 64.0f}) {
        EXPECT_EQ(shared->LineWidth(line, size), fresh->LineWidth(line, size))
            << line << " " << size;
        EXPECT_EQ(shared->LineWidth(line, size), fresh->LineWidth(line, size)) << "asked again";
      }
  }
  EXPECT_LT(shared->LineWidth("AV", 20), shared->LineWidth("AVA", 20));
  EXPECT_LT(shared->LineWidth("AV", 20), shared->LineWidth("AV", 20.5f));
}

}  // namespace

namespace {

TEST(FontBake, ABakeOnAWorkerThreadGivesTheSameAtlasAndLayout) {
  auto together = ep::Font::Open(kFontFile, "unused");
  ASSERT_TRUE(together);
  const auto quads = Laid(*together);
  auto background = ep::Font::Open(kFontFile, "unused");
  background->StartBake();
  background->StartBake();  // a second start while baking does nothing
  // Metrics and rasters go on while it bakes.
  EXPECT_EQ(background->LineWidth("Coins", 20), together->LineWidth("Coins", 20));
  EXPECT_EQ(background->Raster('A', 30).coverage, together->Raster('A', 30).coverage);
  ExpectSame(Laid(*background), quads);
  EXPECT_TRUE(background->Atlas().distance == together->Atlas().distance);
  // A font dropped while it bakes waits for the bake.
  auto dropped = ep::Font::Open(kFontFile, "unused");
  dropped->StartBake();
  dropped.reset();
}

}  // namespace

namespace {

// Icons are painted on workers while the main thread lays out labels: both measure with
// the same font (and its memo of widths) at once, and get the widths one thread alone gets.
TEST(FontWidths, MeasuringFromSeveralThreadsAtOnceGivesTheSameWidths) {
  auto alone = ep::Font::Open(kFontFile, "unused");
  auto shared = ep::Font::Open(kFontFile, "unused");
  ASSERT_TRUE(alone && shared);
  auto line = [](int i) { return "label " + std::to_string(i % 700); };
  auto measureAll = [&](ep::Font& font) {
    std::vector<float> widths;
    for (int i = 0; i < 6000; ++i) widths.push_back(font.LineWidth(line(i), 10.0f + i % 7));
    return widths;
  };
  const std::vector<float> expected = measureAll(*alone);
  auto worker = std::async(std::launch::async, [&] {
    std::vector<uint8_t> rasters;
    for (uint32_t cp = 'A'; cp <= 'Z'; ++cp) {
      const auto coverage = shared->Raster(cp, 30).coverage;
      rasters.insert(rasters.end(), coverage.begin(), coverage.end());
    }
    return std::make_pair(measureAll(*shared), rasters);
  });
  const std::vector<float> here = measureAll(*shared);
  const auto [there, rasters] = worker.get();
  EXPECT_EQ(here, expected);
  EXPECT_EQ(there, expected);
  std::vector<uint8_t> aloneRasters;
  for (uint32_t cp = 'A'; cp <= 'Z'; ++cp) {
    const auto coverage = alone->Raster(cp, 30).coverage;
    aloneRasters.insert(aloneRasters.end(), coverage.begin(), coverage.end());
  }
  EXPECT_EQ(rasters, aloneRasters);
}

}  // namespace
