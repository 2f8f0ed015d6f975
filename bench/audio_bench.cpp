// Audio benchmarks: mixer cost, pitch-conversion quality, and play-to-device latency.
//   build/release/echopet_bench --benchmark_filter=Audio
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <numbers>
#include <optional>
#include <random>
#include <span>
#include <thread>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/rate_converter.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"

namespace {

constexpr int kRate = ep::AudioSystem::kSampleRate;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

// CPU seconds per frame of a 60 fps game, as a percentage of one core.
void ReportCorePercent(benchmark::State& state, double cpuSeconds) {
  state.counters["core_%"] = 100.0 * cpuSeconds / double(state.iterations()) * 60.0;
}

std::vector<float> Tone(double hz, int frames, int rate) {
  std::vector<float> s(frames);
  for (int i = 0; i < frames; ++i)
    s[i] = 0.5f * float(std::sin(2 * std::numbers::pi * hz * i / rate));
  return s;
}

// Cost of one headless frame (800 samples at 48 kHz) with N looping sources at pitch 1.6,
// as a share of one core in real time: frame CPU time / (1/60 s).
void BM_AudioMixerAtPitch16(benchmark::State& state) {
  const int sources = static_cast<int>(state.range(0));
  const int clipRate = static_cast<int>(state.range(1));
  ep::Engine engine;
  for (int i = 0; i < sources; ++i) {
    auto& s = ep::CreateObject("source").AddComponent<ep::AudioSource>();
    s.SetClip(ep::AudioClip::FromSamples("tone", Tone(200.0 + 50 * i, 2 * clipRate, clipRate), 1,
                                         clipRate));
    s.SetLoop(true);
    s.SetPitch(1.6f);
    s.SetVolume(1.0f / sources);
    s.Play();
  }
  engine.StepFrames(5);
  const double start = ThreadCpuSeconds();
  for (auto _ : state) engine.Step();
  ReportCorePercent(state, ThreadCpuSeconds() - start);
}
BENCHMARK(BM_AudioMixerAtPitch16)
    ->ArgNames({"sources", "clip_hz"})
    ->Args({16, 44100})
    ->Args({16, 48000})
    ->Args({1, 44100});

// The floor under the mixer: libsamplerate's fastest band-limited converter alone, 16 mono
// streams of 800 output samples at the ratio of a 44.1 kHz clip played at pitch 1.6.
void BM_AudioConverterAloneAtPitch16(benchmark::State& state) {
  const int clipRate = 44100;
  const double ratio = double(kRate) / (clipRate * 1.6);
  const auto clip = Tone(440, 60 * clipRate, clipRate);
  std::vector<ep::RateConverter> converters;
  for (int i = 0; i < 16; ++i) converters.emplace_back(1, ep::RateConverter::Quality::Fastest);
  std::vector<long> read(16, 0);
  std::vector<float> out(800);
  const double start = ThreadCpuSeconds();
  for (auto _ : state) {
    for (int i = 0; i < 16; ++i) {
      if (read[i] > long(clip.size()) - 4000) read[i] = 0;
      const auto r =
          converters[i].Process(clip.data() + read[i], 1300, out.data(), 800, ratio, false);
      read[i] += r.inputUsed;
      benchmark::DoNotOptimize(out.data());
    }
  }
  ReportCorePercent(state, ThreadCpuSeconds() - start);
}
BENCHMARK(BM_AudioConverterAloneAtPitch16);

// Signal-to-noise of a 1 kHz tone played at pitch 1.6 (1.6 kHz out): the residual after a
// least-squares fit of a 1.6 kHz sinusoid is the noise (aliasing, imaging, distortion).
double SnrDb(const std::vector<float>& y, double hz) {
  double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0, yy = 0;
  for (size_t n = 0; n < y.size(); ++n) {
    const double w = 2 * std::numbers::pi * hz * n / kRate;
    const double s = std::sin(w), c = std::cos(w);
    ss += s * s;
    sc += s * c;
    cc += c * c;
    ys += y[n] * s;
    yc += y[n] * c;
    yy += double(y[n]) * y[n];
  }
  const double det = ss * cc - sc * sc;
  const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
  const double signal = a * ys + b * yc;  // energy of the fitted sinusoid
  return 10 * std::log10(signal / std::max(yy - signal, 1e-30));
}

std::vector<float> OursAtPitch(const std::vector<float>& clip, int clipRate, float pitch,
                               int frames) {
  ep::Engine engine;
  auto& s = ep::CreateObject("tone").AddComponent<ep::AudioSource>();
  s.SetClip(ep::AudioClip::FromSamples("tone", clip, 1, clipRate));
  s.SetPitch(pitch);
  s.SetLoop(true);
  s.Play();
  std::vector<float> out;
  std::vector<float> frame(kRate / 60);
  engine.StepFrames(2);  // past the converter's start
  while (int(out.size()) < frames) {
    engine.Step();
    s.GetOutputData(frame, 0);
    out.insert(out.end(), frame.begin(), frame.end());
  }
  out.resize(frames);
  return out;
}

std::vector<float> LinearAtPitch(const std::vector<float>& clip, int clipRate, float pitch,
                                 int frames) {
  std::vector<float> out(frames);
  const double step = double(pitch) * clipRate / kRate;
  for (int n = 0; n < frames; ++n) {
    const double t = 2000 + n * step;
    const auto i = static_cast<size_t>(t);
    const float f = float(t - double(i));
    out[n] = clip[i] * (1 - f) + clip[i + 1] * f;
  }
  return out;
}

void BM_AudioPitchQuality(benchmark::State& state) {
  const int clipRate = static_cast<int>(state.range(0));
  const auto clip = Tone(1000, 4 * clipRate, clipRate);
  const int frames = kRate;  // one second of output
  double ours = 0, linear = 0;
  for (auto _ : state) {
    ours = SnrDb(OursAtPitch(clip, clipRate, 1.6f, frames), 1600);
    linear = SnrDb(LinearAtPitch(clip, clipRate, 1.6f, frames), 1600);
  }
  state.counters["snr_ours_dB"] = ours;
  state.counters["snr_linear_dB"] = linear;
}
BENCHMARK(BM_AudioPitchQuality)->ArgName("clip_hz")->Arg(48000)->Arg(44100)->Iterations(1);

// From a Play call (in a frame's update) to the moment the device callback takes the
// source's first sample out of the ring, with frames paced at 60 per second through SDL's
// dummy driver (it pulls one buffer per buffer period, in real time). The sample's place in
// the ring comes from a speaker tap; the frame loop keeps running while we wait.
void BM_AudioPlayToDeviceLatency(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ep::EngineOptions options;
  options.headless = false;
  ep::Engine engine(options);
  auto* out = dynamic_cast<ep::SdlAudioOutput*>(&ep::AudioSystem::Get().output());
  if (!out) {
    state.SkipWithError("no SDL output device");
    return;
  }
  auto& s = ep::CreateObject("dc").AddComponent<ep::AudioSource>();
  s.SetClip(ep::AudioClip::FromSamples("dc", std::vector<float>(kRate, 0.5f), 1, kRate));
  // Index (in frames sent to the device) of the first sound after the Play call.
  uint64_t sent = 0;
  std::optional<uint64_t> firstSound;
  bool armed = false;
  ep::AudioSystem::Get().AddSpeakerTap([&](std::span<const float> block) {
    for (size_t i = 0; i < block.size(); i += 2, ++sent)
      if (armed && !firstSound && block[i] != 0.0f) firstSound = sent;
  });

  // Every frame: its update takes 3 ms, then the Audio phase mixes; frames start every
  // 1/60 s. A trial calls Play at a random moment of one frame's update.
  using Clock = std::chrono::steady_clock;
  const auto frame =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  const auto update = std::chrono::microseconds(3000);
  auto frameStart = Clock::now();
  std::mt19937 random(5);
  std::optional<Clock::time_point> playedAt;
  auto runFrame = [&](bool play) {
    frameStart += frame;
    std::this_thread::sleep_until(frameStart);
    if (play) {
      std::this_thread::sleep_until(frameStart + std::chrono::microseconds(random() % 3000));
      firstSound.reset();
      armed = true;
      playedAt = Clock::now();
      s.Play();
    }
    std::this_thread::sleep_until(frameStart + update);
    engine.Step();
  };
  for (int i = 0; i < 30; ++i) runFrame(false);  // the device settles

  std::vector<double> latencies;
  for (auto _ : state) {
    for (int trial = 0; trial < 60; ++trial) {
      s.Stop();
      for (int i = 0; i < 4 + int(random() % 3); ++i) runFrame(false);
      runFrame(true);
      // Watch the device take the first sample; later frames keep running meanwhile.
      for (;;) {
        if (firstSound && out->framesConsumed() > *firstSound) {
          latencies.push_back(
              std::chrono::duration<double, std::milli>(Clock::now() - *playedAt).count());
          break;
        }
        if (Clock::now() >= frameStart + frame + update) runFrame(false);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
      armed = false;
    }
  }
  double sum = 0;
  for (double l : latencies) sum += l;
  state.counters["latency_mean_ms"] = sum / latencies.size();
  state.counters["latency_max_ms"] = *std::max_element(latencies.begin(), latencies.end());
  state.counters["device_buffer_ms"] = 1000.0 * out->bufferFrames() / out->sampleRate();
  state.counters["underruns"] = double(out->underruns());
  state.counters["over_one_buffer_%"] =
      100.0 *
      std::count_if(
          latencies.begin(), latencies.end(),
          [&](double l) { return l > 1000.0 * out->bufferFrames() / out->sampleRate(); }) /
      latencies.size();
  state.counters["margin_ms"] = 1000.0 * out->marginSeconds();
}
BENCHMARK(BM_AudioPlayToDeviceLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
