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
    ->Args({4, 44100})
    ->Args({1, 44100})
    ->Args({16, 48000});

// The same at pitch 1 for clips of another rate than the device's (the game's own sounds
// are made at 22.05 kHz), looping: 2-second clips, so most frames replay what was
// converted before.
void BM_AudioMixerAtPitch1(benchmark::State& state) {
  const int sources = static_cast<int>(state.range(0));
  const int clipRate = static_cast<int>(state.range(1));
  ep::Engine engine;
  for (int i = 0; i < sources; ++i) {
    auto& s = ep::CreateObject("source").AddComponent<ep::AudioSource>();
    s.SetClip(ep::AudioClip::FromSamples("tone", Tone(200.0 + 50 * i, 2 * clipRate, clipRate), 1,
                                         clipRate));
    s.SetLoop(true);
    s.SetVolume(1.0f / sources);
    s.Play();
  }
  engine.StepFrames(5);
  const double start = ThreadCpuSeconds();
  for (auto _ : state) engine.Step();
  ReportCorePercent(state, ThreadCpuSeconds() - start);
}
BENCHMARK(BM_AudioMixerAtPitch1)
    ->ArgNames({"sources", "clip_hz"})
    ->Args({16, 22050})
    ->Args({16, 44100})
    ->Args({1, 22050})
    ->Args({16, 48000});

// The converters alone: 16 mono streams of 800 output samples at the ratio of a 44.1 kHz
// clip played at pitch 1.6 (0 fixed-ratio, 1 look-ahead-free, 2 variable-rate).
void BM_AudioConverterAloneAtPitch16(benchmark::State& state) {
  const auto kind = static_cast<ep::RateConverter::Kind>(state.range(0));
  const int clipRate = 44100;
  const double ratio = double(kRate) / (clipRate * 1.6);
  const auto clip = Tone(440, 60 * clipRate, clipRate);
  std::vector<ep::RateConverter> converters;
  for (int i = 0; i < 16; ++i) converters.emplace_back(kind, 1, ratio, ratio / 4);
  std::vector<long> read(16, 0);
  std::vector<float> out(800);
  const double start = ThreadCpuSeconds();
  for (auto _ : state) {
    for (int i = 0; i < 16; ++i) {
      long made = 0;
      while (made < 800) {
        if (read[i] > long(clip.size()) - 4000) read[i] = 0;
        const auto r = converters[i].Process(clip.data() + read[i], 1300, out.data() + made,
                                             800 - made, false);
        read[i] += r.inputUsed;
        made += r.outputMade;
      }
      benchmark::DoNotOptimize(out.data());
    }
  }
  ReportCorePercent(state, ThreadCpuSeconds() - start);
  state.counters["us_per_block_and_source"] = benchmark::Counter(
      16.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AudioConverterAloneAtPitch16)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2);

// Energy of the residual after a least-squares fit of a sinusoid at `hz` (the signal)
// against the rest (aliasing, imaging, distortion), in dB.
double SnrDb(const std::vector<float>& y, double hz) {
  double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0, yy = 0;
  for (size_t n = 0; n < y.size(); ++n) {
    const double w = 2 * std::numbers::pi * hz * double(n) / kRate;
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

// The best SNR over frequencies near `hz`: the fit of the frequency too, so a converter
// whose rate is a hair off is not charged for it as noise.
double SnrFittedDb(const std::vector<float>& y, double hz) {
  double lo = hz * (1 - 1e-5), hi = hz * (1 + 1e-5);
  for (int i = 0; i < 60; ++i) {
    const double a = lo + (hi - lo) * 0.382, b = lo + (hi - lo) * 0.618;
    if (SnrDb(y, a) > SnrDb(y, b))
      hi = b;
    else
      lo = a;
  }
  return std::max(SnrDb(y, (lo + hi) / 2), SnrDb(y, hz));
}

// What a source plays at `pitch` (set before it starts, or after a few frames at pitch 1
// when `changeInFlight`), one second from its third frame on.
std::vector<float> OursAtPitch(const std::vector<float>& clip, int clipRate, float pitch,
                               bool changeInFlight, int frames) {
  ep::Engine engine;
  auto& s = ep::CreateObject("tone").AddComponent<ep::AudioSource>();
  s.SetClip(ep::AudioClip::FromSamples("tone", clip, 1, clipRate));
  s.SetPitch(changeInFlight ? 1.0f : pitch);
  s.SetLoop(true);
  s.Play();
  if (changeInFlight) {
    engine.StepFrames(3);
    s.SetPitch(pitch);
  }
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

// SNR of a tone played at pitch 1.6, fitted at the frequency the source really plays
// (tone x 1.6f, the float pitch a source holds) and with the frequency fitted as well.
// `variable` 1 changes the pitch during the play, which takes the variable-rate path.
void BM_AudioPitchQuality(benchmark::State& state) {
  const int clipRate = static_cast<int>(state.range(0));
  const double toneHz = static_cast<double>(state.range(1));
  const bool variable = state.range(2) != 0;
  const float pitch = 1.6f;
  const double outHz = toneHz * double(pitch);
  const auto clip = Tone(toneHz, 4 * clipRate, clipRate);
  const int frames = kRate;  // one second of output
  double ours = 0, fitted = 0, linear = 0;
  for (auto _ : state) {
    const auto played = OursAtPitch(clip, clipRate, pitch, variable, frames);
    ours = SnrDb(played, outHz);
    fitted = SnrFittedDb(played, outHz);
    linear = SnrDb(LinearAtPitch(clip, clipRate, pitch, frames), outHz);
  }
  state.counters["snr_ours_dB"] = ours;
  state.counters["snr_ours_freq_fitted_dB"] = fitted;
  state.counters["snr_linear_dB"] = linear;
}
BENCHMARK(BM_AudioPitchQuality)
    ->ArgNames({"clip_hz", "tone_hz", "variable"})
    ->Args({44100, 1000, 0})
    ->Args({44100, 5000, 0})
    ->Args({48000, 1000, 0})
    ->Args({48000, 5000, 0})
    ->Args({44100, 1000, 1})
    ->Args({44100, 5000, 1})
    ->Iterations(1);

// A 20 kHz tone at pitch 1.6 would be 32 kHz, above what the device can play: everything
// the source still plays is alias. Its energy relative to the tone's, in dB (lower is
// better).
void BM_AudioAliasOf20kHzAtPitch16(benchmark::State& state) {
  const int clipRate = 48000;
  const bool variable = state.range(0) != 0;
  const auto clip = Tone(20000, 4 * clipRate, clipRate);
  auto energyDb = [](const std::vector<float>& y) {
    double e = 0;
    for (float v : y) e += double(v) * v;
    return 10 * std::log10(std::max(e / double(y.size()), 1e-30) / (0.5 * 0.5 / 2));
  };
  double ours = 0, linear = 0;
  for (auto _ : state) {
    ours = energyDb(OursAtPitch(clip, clipRate, 1.6f, variable, kRate));
    linear = energyDb(LinearAtPitch(clip, clipRate, 1.6f, kRate));
  }
  state.counters["alias_ours_dB"] = ours;
  state.counters["alias_linear_dB"] = linear;
}
BENCHMARK(BM_AudioAliasOf20kHzAtPitch16)->ArgName("variable")->Arg(0)->Arg(1)->Iterations(1);

// From a Play call (in a frame's update) to the moment the device callback takes the
// source's first sample, with frames paced at 60 per second through SDL's dummy driver (it
// pulls one buffer per buffer period, in real time). `together` sources start in the same
// frame's update, each at a random moment of it. A sound's first sample is where its
// addition to the queued frames began, or (mixed as usual) the first frame mixed after the
// call; the moment is when the callback that took it began, as the output logged it (not
// when this loop noticed). The frame loop keeps running while we wait. No speaker tap: a
// tap makes new sounds wait behind the queue.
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
  const int together = static_cast<int>(state.range(1));
  struct Play {
    ep::AudioSource* source = nullptr;
    int64_t atNanos = 0;
    uint64_t writtenAtCall = 0;
    uint64_t ticket = 0;  // 0: not added to the queue
    bool queuedAtCall = false;
    bool measured = false;
  };
  std::vector<Play> plays(together);
  for (Play& p : plays) {
    p.source = &ep::CreateObject("dc").AddComponent<ep::AudioSource>();
    p.source->SetClip(
        ep::AudioClip::FromSamples("dc", std::vector<float>(kRate, 0.5f / together), 1, kRate));
  }
  using Clock = std::chrono::steady_clock;
  auto nanos = [](Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  };

  // Every frame: its update takes 3 ms, then the Audio phase mixes; frames start every
  // 1/60 s.
  const auto frame =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  const auto update = std::chrono::microseconds(3000);
  auto frameStart = Clock::now();
  std::mt19937 random(5);
  auto runFrame = [&](bool play) {
    frameStart += frame;
    std::this_thread::sleep_until(frameStart);
    if (play) {
      std::vector<int> moments;
      for (int i = 0; i < together; ++i) moments.push_back(int(random() % 3000));
      std::sort(moments.begin(), moments.end());
      for (int i = 0; i < together; ++i) {
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(moments[i]));
        Play& p = plays[i];
        const uint64_t ticket = out->lastAdditionTicket();
        p.writtenAtCall = out->framesWritten();
        p.queuedAtCall = out->QueuedFrames() > 0;
        p.atNanos = nanos(Clock::now());
        p.source->Play();
        p.ticket = out->lastAdditionTicket() != ticket ? out->lastAdditionTicket() : 0;
        p.measured = false;
      }
    }
    std::this_thread::sleep_until(frameStart + update);
    engine.Step();
  };
  for (int i = 0; i < 30; ++i) runFrame(false);  // the device settles

  const double bufferMs = 1000.0 * out->bufferFrames() / out->sampleRate();
  std::vector<double> latencies;
  int missesQueued = 0, missesEmpty = 0, notLogged = 0;
  double longestGapMs = 0;  // between the callback that took a sound and the one before
  for (auto _ : state) {
    for (int trial = 0; trial < state.range(0) / together; ++trial) {
      for (Play& p : plays) p.source->Stop();
      for (int i = 0; i < 4 + int(random() % 3); ++i) runFrame(false);
      runFrame(true);
      // Watch the device take each first sample; later frames keep running meanwhile.
      for (int left = together; left > 0;) {
        for (Play& p : plays) {
          if (p.measured) continue;
          const auto first = p.ticket ? out->AdditionStartFrame(p.ticket) : p.writtenAtCall;
          if (!first || out->framesConsumed() <= *first) continue;
          // The callback logs what it took just after taking it: a moment to finish.
          auto taken = out->callbackLog().Find(*first);
          for (int wait = 0; !taken && wait < 20; ++wait) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            taken = out->callbackLog().Find(*first);
          }
          notLogged += !taken;
          const double ms = ((taken ? taken->nanos : nanos(Clock::now())) - p.atNanos) * 1e-6;
          latencies.push_back(ms);
          if (taken && taken->begin > 0)
            if (const auto before = out->callbackLog().Find(taken->begin - 1))
              longestGapMs = std::max(longestGapMs, (taken->nanos - before->nanos) * 1e-6);
          if (ms > bufferMs) ++(p.queuedAtCall ? missesQueued : missesEmpty);
          p.measured = true;
          --left;
        }
        if (Clock::now() >= frameStart + frame + update) runFrame(false);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
    }
  }
  double sum = 0;
  for (double l : latencies) sum += l;
  state.counters["latency_mean_ms"] = sum / latencies.size();
  state.counters["latency_max_ms"] = *std::max_element(latencies.begin(), latencies.end());
  state.counters["device_buffer_ms"] = bufferMs;
  state.counters["underruns"] = double(out->underruns());
  state.counters["over_one_buffer_%"] =
      100.0 *
      std::count_if(latencies.begin(), latencies.end(), [&](double l) { return l > bufferMs; }) /
      latencies.size();
  // Which plays missed: those that found frames queued for the device, and those that did
  // not (mixed in the frame after the call).
  state.counters["misses_with_a_queue"] = missesQueued;
  state.counters["misses_without"] = missesEmpty;
  state.counters["longest_callback_gap_ms"] = longestGapMs;
  state.counters["not_in_the_callback_log"] = notLogged;
  state.counters["margin_ms"] = 1000.0 * out->marginSeconds();
  state.counters["plays_added_to_the_queue"] = double(out->additionsPlayed());
}
BENCHMARK(BM_AudioPlayToDeviceLatency)
    ->ArgNames({"plays", "together"})
    ->Args({1000, 1})
    ->Args({999, 3})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Making the silent clip a recording writes into (the listening loop's: 100 s at 44.1 kHz)
// and dropping it again: the cost of starting to listen, before any sample arrives.
static void BM_AudioSilentRecordingClip(benchmark::State& state) {
  for (auto _ : state) {
    ep::AudioClip clip = ep::AudioClip::Create("Microphone", 100 * 44100, 1, 44100);
    benchmark::DoNotOptimize(clip);
  }
}
BENCHMARK(BM_AudioSilentRecordingClip)->Unit(benchmark::kMicrosecond);
