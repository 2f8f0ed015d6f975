/*
 * Checks AudioClip as a container of interleaved samples: creating it, reading and writing its
 * data, sharing between copies and loading from a file. Lengths and offsets count frames, one
 * value per channel, so a stereo clip holds twice as many floats as samples() reports. The loading
 * tests write their input into a scratch directory first.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>

#include "audio_test_support.h"

namespace ep {
namespace {

using testing::ScratchDir;
using testing::WriteWav;

TEST(AudioClip, CopiesShareOneSetOfSamples) {
  AudioClip a = AudioClip::FromSamples("a", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, 2, 8000);
  AudioClip b = a;
  EXPECT_EQ(a.samples(), 3);
  EXPECT_EQ(a.channels(), 2);
  EXPECT_EQ(a.frequency(), 8000);
  EXPECT_FLOAT_EQ(a.length(), 3.0f / 8000);
  // One stereo frame, written through b and read back through a. The -2 also shows that values
  // outside -1 to 1 are stored unclipped.
  const float written[] = {-1.0f, -2.0f};
  ASSERT_TRUE(b.SetData(written, 1));
  float read[2] = {};
  ASSERT_TRUE(a.GetData(read, 1));
  EXPECT_EQ(read[0], -1.0f);
  EXPECT_EQ(read[1], -2.0f);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == AudioClip::FromSamples("a", {0.1f, 0.2f}, 2, 8000));
}

TEST(AudioClip, DataRunsRoundTheEndAndRejectsOffsetsOutside) {
  AudioClip clip = AudioClip::FromSamples("c", {0, 1, 2, 3, 4, 5, 6, 7}, 2, 100);  // 4 frames
  const float written[] = {60, 70, 80, 90};                                        // frames 3 and 0
  // Offset 3 is the last of 4 frames: 60 and 70 fill it, and 80 and 90 go on at frame 0.
  ASSERT_TRUE(clip.SetData(written, 3));
  std::vector<float> all(8);
  ASSERT_TRUE(clip.GetData(all, 0));
  EXPECT_EQ(all, (std::vector<float>{80, 90, 2, 3, 4, 5, 60, 70}));

  std::vector<float> untouched(2, -5.0f);
  // The offset must lie in 0 to samples() - 1, so 4 is already outside. A refused read leaves the
  // buffer alone, which the -5 values prove.
  EXPECT_FALSE(clip.GetData(untouched, 4));
  EXPECT_FALSE(clip.GetData(untouched, -1));
  EXPECT_FALSE(AudioClip().GetData(untouched, 0));
  EXPECT_EQ(untouched, (std::vector<float>{-5.0f, -5.0f}));
  EXPECT_FALSE(clip.SetData(written, 4));
}

struct BadShape {
  int samples, channels, frequency;
};

// GoogleTest prints a parameter through this operator, so a failing case shows its shape in words.
std::ostream& operator<<(std::ostream& os, const BadShape& c) {
  return os << c.samples << " samples, " << c.channels << " channels, " << c.frequency << " Hz";
}

class AudioClipBadShape : public ::testing::TestWithParam<BadShape> {};

TEST_P(AudioClipBadShape, GivesNoClip) {
  const auto p = GetParam();
  AudioClip clip = AudioClip::Create("bad", p.samples, p.channels, p.frequency);
  EXPECT_FALSE(clip);
  EXPECT_EQ(clip.samples(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, AudioClipBadShape,
                         ::testing::Values(BadShape{0, 1, 44100}, BadShape{10, 0, 44100},
                                           BadShape{10, 1, 0}, BadShape{-3, 2, 48000}));

TEST(AudioClip, LoadsASoundFileWithItsShape) {
  ScratchDir dir("clip-load");
  // These values are exact binary fractions, so the samples read back can be compared for
  // equality.
  const std::vector<float> stereo = {0.5f, -0.5f, 0.25f, -0.25f, 0.125f, -0.125f};
  WriteWav(dir.File("tone.wav"), stereo, 22050, 2);
  std::string error;
  auto clip = AudioClip::Load(dir.File("tone.wav"), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "tone");
  EXPECT_EQ(clip->samples(), 3);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 22050);
  std::vector<float> read(6);
  ASSERT_TRUE(clip->GetData(read, 0));
  EXPECT_EQ(read, stereo);
}

TEST(AudioClip, LoadNamesTheFileThatIsNoSound) {
  ScratchDir dir("clip-bad");
  const std::string text = dir.File("notes.wav");
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // opens it.
  std::ofstream(text) << "this is text, not a sound\n";
  for (const std::string& path : {text, dir.File("missing.wav")}) {
    std::string error;
    EXPECT_FALSE(AudioClip::Load(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // The error has to fit on one line of a log, for a file of the wrong kind as well as for a
    // missing one.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace ep
