// The synthesized sounds: every sound the game plays exists, is audible and in range,
// has its length, loops without a click where it loops, and no two sound alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/byte_stream.h"
#include "platform/core/content_hash.h"
#include "platform/core/log.h"
#include "scenes/sounds/sound_bank.h"
#include "scenes/sounds/synth.h"
#include "support/scoped_asset_cache.h"

namespace echopet::sounds {
namespace {

// Every sound a component of the game plays, by the name it asks for.
const char* const kGameSounds[] = {
    // The character sound bank.
    "snoring", "fart", "yippee", "brush", "tickling", "loo", "jump", "flush", "gym", "slap",
    "punch", "dance", "headhit", "wakeUp", "towel",
    // The menu, the fairy game, the TV, the bedroom.
    "menuMusic", "fairyMusic", "birdFly", "fairyJump", "winState", "tvSong", "tvClick",
    "bedroomAmbience",
    // The nature scene.
    "trees", "rain", "snow", "thunder", "waterfall", "dinoRoar", "dinoWalk", "scream",
    // Room objects.
    "sponge", "shower", "door", "cupboard", "toy", "star", "tap", "boing", "squeak", "rustle",
    "thud", "creak", "glug"};

std::vector<float> Samples(const ep::AudioClip& clip) {
  std::vector<float> s(static_cast<size_t>(clip.samples()) * clip.channels());
  clip.GetData(s, 0);
  return s;
}

struct Features {
  float seconds, rms, crossings, brightness;
};

Features Measure(const std::vector<float>& s, int rate) {
  double sum2 = 0, sumAbs = 0, sumDiff = 0;
  int crossings = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum2 += s[i] * s[i];
    sumAbs += std::fabs(s[i]);
    if (i > 0) {
      sumDiff += std::fabs(s[i] - s[i - 1]);
      crossings += (s[i] >= 0) != (s[i - 1] >= 0);
    }
  }
  const double n = static_cast<double>(s.size());
  return {static_cast<float>(n / rate), static_cast<float>(std::sqrt(sum2 / n)),
          static_cast<float>(crossings / (n / rate)), static_cast<float>(sumDiff / sumAbs)};
}

bool Differ(float a, float b, float share) {
  return std::fabs(a - b) > share * std::max(std::fabs(a), std::fabs(b));
}

TEST(SoundBank, EverySoundTheGamePlaysIsThereAudibleAndInRange) {
  const std::vector<std::string> names = Names();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  for (const char* name : kGameSounds) {
    ASSERT_NE(Find(name), nullptr) << name;
    const ep::AudioClip clip = Clip(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip.channels(), 1) << name;
    EXPECT_NEAR(clip.length(), Find(name)->seconds, 0.002f) << name;
    const std::vector<float> s = Samples(clip);
    float peak = 0;
    for (float v : s) {
      ASSERT_TRUE(std::isfinite(v)) << name;
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_GT(peak, 0.3f) << name;
    EXPECT_GT(Measure(s, clip.frequency()).rms, 0.02f) << name;
    // One-shots start and stop at silence; nothing clicks.
    if (!Loops(name)) {
      EXPECT_LT(std::fabs(s.front()), 0.02f) << name;
      EXPECT_LT(std::fabs(s.back()), 0.02f) << name;
    }
  }
}

TEST(SoundBank, LoopsRunOnWithoutAJumpAtTheSeam) {
  int loops = 0;
  for (const SoundInfo& info : Catalogue()) {
    if (!info.loops) continue;
    ++loops;
    const std::vector<float> s = Samples(Clip(info.name));
    double meanStep = 0;
    float biggestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) {
      const float step = std::fabs(s[i] - s[i - 1]);
      meanStep += step;
      biggestStep = std::max(biggestStep, step);
    }
    meanStep /= s.size() - 1;
    const float seam = std::fabs(s.front() - s.back());
    EXPECT_LT(seam, std::max(6 * meanStep, 0.5 * biggestStep)) << info.name;
    // The loop is alive at its seam: sound on both sides of it, not a fade to silence.
    if (info.name != "snoring" && info.name != "dinoWalk" && info.name != "bedroomAmbience") {
      auto rms = [&](size_t from, size_t count) {
        double e = 0;
        for (size_t i = from; i < from + count; ++i) e += s[i] * s[i];
        return std::sqrt(e / count);
      };
      const size_t window = s.size() / 40;
      EXPECT_GT(rms(0, window) + rms(s.size() - window, window), 0.02) << info.name;
    }
  }
  EXPECT_GE(loops, 10);
}

TEST(SoundBank, LengthsFitTheirUse) {
  EXPECT_TRUE(Loops("menuMusic"));
  EXPECT_GE(Clip("menuMusic").length(), 20.0f);
  EXPECT_LE(Clip("menuMusic").length(), 30.0f);
  // The dance loop is whole bars at the dance clip's 120 beats a minute.
  const float bars = Clip("dance").length() / 2.0f;
  EXPECT_TRUE(Loops("dance"));
  EXPECT_NEAR(bars, std::round(bars), 1e-3f);
  // One note for each of the TV's 26 letters, 0.8 s apart, then its "Hi!".
  EXPECT_GT(Clip("tvSong").length(), 26 * 0.8f);
  for (const char* shortOne : {"slap", "punch", "tap", "tvClick"})
    EXPECT_LT(Clip(shortOne).length(), 0.5f) << shortOne;
  for (const char* looped : {"snoring", "gym", "rain", "waterfall", "fairyMusic", "shower"})
    EXPECT_TRUE(Loops(looped)) << looped;
}

TEST(SoundBank, NoTwoSoundsAlike) {
  struct Measured {
    std::string name;
    Features f;
    std::vector<float> s;
  };
  std::vector<Measured> all;
  for (const SoundInfo& info : Catalogue()) {
    const ep::AudioClip clip = Clip(info.name);
    std::vector<float> s = Samples(clip);
    all.push_back({info.name, Measure(s, clip.frequency()), std::move(s)});
  }
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      const Features &a = all[i].f, &b = all[j].f;
      EXPECT_TRUE(Differ(a.seconds, b.seconds, 0.05f) || Differ(a.rms, b.rms, 0.1f) ||
                  Differ(a.crossings, b.crossings, 0.1f) ||
                  Differ(a.brightness, b.brightness, 0.1f))
          << all[i].name << " and " << all[j].name << " measure alike";
      // And sample by sample: never a copy, even scaled.
      const size_t n = std::min(all[i].s.size(), all[j].s.size());
      double ab = 0, aa = 0, bb = 0;
      for (size_t k = 0; k < n; ++k) {
        ab += all[i].s[k] * all[j].s[k];
        aa += all[i].s[k] * all[i].s[k];
        bb += all[j].s[k] * all[j].s[k];
      }
      EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb + 1e-12), 0.8)
          << all[i].name << " and " << all[j].name;
    }
}

TEST(SoundBank, ASoundIsMadeOnceTheSameEveryTimeAndAnUnknownNameIsToldOnce) {
  EXPECT_EQ(Clip("punch"), Clip("punch"));
  for (const char* name : {"rain", "dance", "scream"}) {
    const ep::AudioClip again = Synthesize(name);
    EXPECT_NE(again, Clip(name));
    EXPECT_EQ(Samples(again), Samples(Clip(name))) << name;
  }
  ep::logging::Capture log;
  EXPECT_FALSE(Clip("kazoo"));
  EXPECT_FALSE(Clip("kazoo"));
  EXPECT_EQ(log.Count("kazoo"), 1);
  EXPECT_FALSE(Loops("kazoo"));
}

// A sound made on a worker (a first start) is the one Clip hands out, the same to the
// sample as one made here; names the bank does not know start nothing.
TEST(SoundBank, ASoundMadeInTheBackgroundEqualsOneMadeHere) {
  PrepareInBackground({"tvSong", "kazoo", "tvSong"});
  const ep::AudioClip clip = Clip("tvSong");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip, Clip("tvSong")) << "taken over once, then kept";
  EXPECT_EQ(Samples(clip), Samples(Synthesize("tvSong")));
  EXPECT_EQ(clip.name(), "tvSong");
  EXPECT_FALSE(Clip("kazoo"));
}

}  // namespace
}  // namespace echopet::sounds

namespace echopet::sounds {
namespace {

std::vector<float> SamplesOf(const ep::AudioClip& clip) {
  std::vector<float> v(static_cast<size_t>(clip.samples()) * clip.channels());
  clip.GetData(v, 0);
  return v;
}

TEST(SoundBankCache, ASoundIsStoredOnceMadeAndReadBackUnlessTheEntryIsDamaged) {
  eptest::ScopedAssetCache scope;
  const std::vector<float> made = SamplesOf(Synthesize("punch"));
  ASSERT_FALSE(made.empty());
  const ep::AudioClip first = SynthesizeOrLoad("punch");
  EXPECT_EQ(SamplesOf(first), made);
  EXPECT_EQ(first.frequency(), synth::kRate);
  EXPECT_EQ(first.name(), "punch");
  const auto path = scope.cache().PathOf("sound-punch");
  ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "stored for the next run";
  EXPECT_EQ(SamplesOf(SynthesizeOrLoad("punch")), made);

  // What the entry holds is what is played: the read path is really taken.
  const auto bytes = scope.cache().Load(
      "sound-punch", ep::ContentKey().Add(std::string_view("punch")).Add(synth::kRate).value());
  ASSERT_TRUE(bytes) << "the entry's key is the name and the rate";
  std::vector<float> marked = made;
  marked[100] = 0.25f;
  ep::ByteWriter w;
  w.PutArray(marked);
  ASSERT_TRUE(scope.cache().Store(
      "sound-punch", ep::ContentKey().Add(std::string_view("punch")).Add(synth::kRate).value(),
      w.bytes()));
  EXPECT_EQ(SamplesOf(SynthesizeOrLoad("punch")), marked);

  {  // A damaged entry is made afresh.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(48 + 8 + 4 * 100 + 1);
    f.put('\x11');
  }
  EXPECT_EQ(SamplesOf(SynthesizeOrLoad("punch")), made);
  EXPECT_EQ(SamplesOf(SynthesizeOrLoad("punch")), made) << "and stored again";
}

TEST(SoundBankCache, AnUnknownSoundIsNeitherMadeNorStored) {
  eptest::ScopedAssetCache scope;
  ep::logging::SetStderrEnabled(false);
  EXPECT_FALSE(SynthesizeOrLoad("no-such-sound"));
  ep::logging::SetStderrEnabled(true);
  EXPECT_FALSE(std::filesystem::exists(scope.cache().folder()));
}

}  // namespace
}  // namespace echopet::sounds
