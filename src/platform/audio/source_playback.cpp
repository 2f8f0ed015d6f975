#include "platform/audio/source_playback.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/clip_data.h"

namespace ep {

namespace {

// Input handed to the converter beyond what the output needs: covers its filter at
// pitch 4, and keeps what it holds (and so the delay before a write to the clip is
// heard) short.
constexpr long kInputMargin = 128;
// A play that starts closer than this (in seconds of the clip) behind the microphone's
// writer follows it with the look-ahead-free converter.
constexpr double kChaseSeconds = 0.1;
// Clip frames before the position fed to a new variable converter so that it continues
// the sound instead of starting from silence.
constexpr long kPrimeFrames = 1024;

// A variable converter plays what its clock said kVariableLagFrames output frames ago, so
// right after a ratio change what is heard drifts from the position by the lag times the
// change of step. Running the first block after the change a touch faster (or slower)
// takes that up, so that from the block's end on it plays the sample the position says.
double FirstBlockRatio(double oldRatio, double newRatio, long frames) {
  const double oldStep = 1.0 / oldRatio, newStep = 1.0 / newRatio;
  const double step =
      newStep + RateConverter::kVariableLagFrames * (newStep - oldStep) / double(frames);
  return 1.0 / std::max(step, 0.5 * newStep);
}

}  // namespace

int SourcePlayback::position() const {
  return static_cast<int>(std::floor(Position() + 1e-6));
}

SourcePlayback::Path SourcePlayback::path() const {
  if (!prepared_) return Path::Unset;
  if (direct_) return Path::Direct;
  if (resampled_) return Path::Resampled;
  switch (converter_->kind()) {
    case RateConverter::Kind::Fixed:
      return Path::Fixed;
    case RateConverter::Kind::Immediate:
      return Path::Immediate;
    case RateConverter::Kind::Variable:
      return Path::Variable;
  }
  return Path::Unset;
}

void SourcePlayback::Anchor(double position, double ratio) {
  anchor_ = position;
  madeSinceAnchor_ = 0;
  anchorRatio_ = ratio;
}

void SourcePlayback::SetClip(AudioClip clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
  converter_.reset();
}

void SourcePlayback::Start() {
  if (playing_ || !clip_) return;
  prepared_ = false;
  playing_ = true;
}

void SourcePlayback::Stop() {
  playing_ = false;
  prepared_ = false;
  Anchor(0, anchorRatio_);
}

void SourcePlayback::Seek(int frame) {
  Anchor(std::clamp(frame, 0, std::max(0, clip_.samples() - 1)), anchorRatio_);
  prepared_ = false;  // a playing source starts a fresh stream there
}

int SourcePlayback::ReadableFrom(long frame) const {
  return ClipAccess::Data(clip_)->ReadableFrom(static_cast<int>(frame));
}

bool SourcePlayback::ChasingTheWriter(const ClipData& data) const {
  if (!data.live.recording) return false;
  long ahead = data.live.writePosition - readCursor_;
  if (ahead < 0 && data.live.wrapped) ahead += data.frames;
  return ahead < static_cast<long>(kChaseSeconds * data.frequency);
}

void SourcePlayback::Prepare(ClipData& data, double ratio, double pitch, int deviceRate,
                             bool loop) {
  Anchor(Position(), ratio);
  readCursor_ = position();
  flushing_ = false;
  prepared_ = true;
  direct_ = ratio == 1.0;
  resampled_ = !direct_ && pitch == 1.0 && ResampledCopy::Possible(data, deviceRate, loop);
  if (direct_) return;
  if (resampled_) {
    // The copy frame heard at the position; the position itself stays as it was set.
    copyLoops_ = loop;
    ResampledCopy& copy = loop ? data.circularCopy : data.straightCopy;
    copy.Prepare(data, deviceRate, loop);
    readCursor_ = std::lround(Position() * ratio);
    if (loop && readCursor_ >= copy.frames()) readCursor_ -= copy.frames();
    return;
  }
  const auto kind =
      ChasingTheWriter(data) ? RateConverter::Kind::Immediate : RateConverter::Kind::Fixed;
  if (converter_ && converter_->kind() == kind && converter_->ratio() == ratio &&
      converter_->channels() == data.channels)
    converter_->Reset();
  else
    converter_.emplace(kind, data.channels, ratio);
}

void SourcePlayback::SwitchToVariable(const ClipData& data, double ratio, int deviceRate, bool loop,
                                      long frames) {
  const double heard = Position();
  const double oldRatio = anchorRatio_;
  const double lowest = deviceRate / (data.frequency * kMaxPitch);
  RateConverter variable(RateConverter::Kind::Variable, data.channels, oldRatio, lowest);
  // Replays the clip just before what is heard and drops that output; the ratio of the
  // dropped stretch is steered so that it ends exactly at the heard position.
  const long start = std::max(0L, static_cast<long>(std::floor(heard)) - kPrimeFrames);
  const double lag = RateConverter::kVariableLagFrames;
  const long drop = std::lround((heard - start) * oldRatio + lag);
  if (heard - start >= 1) variable.SetRatio((drop - lag) / (heard - start));
  const int ch = data.channels;
  constexpr long kChunk = 512;
  scratch_.resize(size_t(kChunk) * ch);
  long cursor = start, dropped = 0;
  while (dropped < drop) {
    if (loop && cursor >= data.frames) cursor = 0;
    const long want = std::min(drop - dropped, kChunk);
    const long needed = static_cast<long>(std::ceil(want / oldRatio)) + kInputMargin;
    const long readable = std::min<long>(ReadableFrom(cursor), needed);
    const auto r = variable.Process(data.values.data() + size_t(cursor) * ch, readable,
                                    scratch_.data(), want, false);
    cursor += r.inputUsed;
    dropped += r.outputMade;
    if (r.inputUsed == 0 && r.outputMade == 0) break;
  }
  variable.SetRatio(FirstBlockRatio(oldRatio, ratio, frames));
  catchingUp_ = true;
  converter_ = std::move(variable);
  readCursor_ = cursor;
  direct_ = false;
  resampled_ = false;
  flushing_ = false;
  Anchor(heard, ratio);
}

long SourcePlayback::RenderDirect(const ClipData& data, long frames, bool loop) {
  const int ch = data.channels;
  long made = 0;
  while (made < frames) {
    if (loop && readCursor_ >= data.frames) readCursor_ = 0;
    const long n = std::min<long>(ReadableFrom(readCursor_), frames - made);
    if (n <= 0) break;
    std::copy_n(data.values.data() + size_t(readCursor_) * ch, size_t(n) * ch,
                scratch_.data() + size_t(made) * ch);
    readCursor_ += n;
    made += n;
  }
  return made;
}

long SourcePlayback::RenderResampled(ClipData& data, long frames, int deviceRate, bool loop) {
  ResampledCopy& copy = loop ? data.circularCopy : data.straightCopy;
  copy.Prepare(data, deviceRate, loop);  // starts over when the clip's samples changed
  long made = 0;
  while (made < frames) {
    if (loop && readCursor_ >= copy.frames()) readCursor_ = 0;
    const long n =
        copy.Read(data, readCursor_, frames - made, scratch_.data() + size_t(made) * data.channels);
    if (n <= 0) break;
    readCursor_ += n;
    made += n;
  }
  return made;
}

long SourcePlayback::RenderConverted(const ClipData& data, long frames, bool loop) {
  const int ch = data.channels;
  const double ratio = anchorRatio_;
  long made = 0;
  while (made < frames) {
    if (loop && readCursor_ >= data.frames) readCursor_ = 0;
    const long needed = static_cast<long>(std::ceil((frames - made) / ratio)) + kInputMargin;
    // Nothing readable before the clip's end means waiting for the microphone.
    const long readable = std::min<long>(ReadableFrom(readCursor_), needed);
    flushing_ = flushing_ || (!loop && readCursor_ >= data.frames);
    const auto r =
        converter_->Process(data.values.data() + size_t(readCursor_) * ch, flushing_ ? 0 : readable,
                            scratch_.data() + size_t(made) * ch, frames - made, flushing_);
    readCursor_ += r.inputUsed;
    made += r.outputMade;
    if (r.inputUsed == 0 && r.outputMade == 0) break;  // waiting for the writer, or done
  }
  return made;
}

void SourcePlayback::Render(std::span<float> out, int deviceRate, double pitch, bool loop) {
  const int frames = static_cast<int>(out.size() / 2);
  std::fill(out.begin(), out.end(), 0.0f);
  if (!playing_ || frames == 0) return;

  ClipData& data = *ClipAccess::Data(clip_);
  const int ch = data.channels;
  pitch = std::clamp(pitch, 0.0, kMaxPitch);
  const double ratio = std::clamp(deviceRate / (data.frequency * std::max(pitch, 1e-9)),
                                  RateConverter::kMinRatio, RateConverter::kMaxRatio);
  if (catchingUp_ && prepared_) converter_->SetRatio(anchorRatio_);
  catchingUp_ = false;
  // A looping play and one that stops at the end read different copies; a clip being
  // recorded into has none.
  if (prepared_ && resampled_ && ratio == anchorRatio_ &&
      (copyLoops_ != loop || !ResampledCopy::Possible(data, deviceRate, loop)))
    prepared_ = false;
  if (!prepared_) {
    Prepare(data, ratio, pitch, deviceRate, loop);
  } else if (ratio != anchorRatio_ && converter_ && !direct_ && !resampled_ &&
             converter_->kind() == RateConverter::Kind::Variable) {
    converter_->SetRatio(FirstBlockRatio(anchorRatio_, ratio, frames));
    catchingUp_ = true;
    Anchor(Position(), ratio);
  } else if (ratio != anchorRatio_) {
    SwitchToVariable(data, ratio, deviceRate, loop, frames);
  }
  scratch_.resize(size_t(frames) * ch);

  const long made = direct_      ? RenderDirect(data, frames, loop)
                    : resampled_ ? RenderResampled(data, frames, deviceRate, loop)
                                 : RenderConverted(data, frames, loop);
  for (long i = 0; i < made; ++i) {
    const float* f = scratch_.data() + i * ch;
    out[size_t(i) * 2] = f[0];
    out[size_t(i) * 2 + 1] = ch > 1 ? f[1] : f[0];
  }

  madeSinceAnchor_ += made;
  if (loop) {
    // Within the rounding that position() allows, the end is the start of the next lap.
    const double p = Position(), laps = std::floor((p + 1e-6) / data.frames);
    if (laps >= 1) Anchor(std::max(0.0, p - laps * data.frames), anchorRatio_);
  } else if (Position() >= data.frames - 1e-6 || ((flushing_ || resampled_) && made < frames)) {
    Stop();
  }
}

}  // namespace ep
