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

}  // namespace

int SourcePlayback::position() const {
  return static_cast<int>(std::floor(Position() + 1e-6));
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
  if (!converter_ || converter_->channels() != clip_.channels())
    converter_.emplace(clip_.channels(), RateConverter::Quality::Fastest);
  converter_->Reset();
  readCursor_ = position();
  flushing_ = false;
  playing_ = true;
}

void SourcePlayback::Stop() {
  playing_ = false;
  Anchor(0, anchorRatio_);
}

void SourcePlayback::Seek(int frame) {
  Anchor(std::clamp(frame, 0, std::max(0, clip_.samples() - 1)), anchorRatio_);
  if (!playing_) return;
  converter_->Reset();
  readCursor_ = position();
  flushing_ = false;
}

int SourcePlayback::ReadableFrom(long frame) const {
  return ClipAccess::Data(clip_)->ReadableFrom(static_cast<int>(frame));
}

void SourcePlayback::Render(std::span<float> out, int deviceRate, double pitch, bool loop) {
  const int frames = static_cast<int>(out.size() / 2);
  std::fill(out.begin(), out.end(), 0.0f);
  if (!playing_ || frames == 0) return;

  const ClipData& data = *ClipAccess::Data(clip_);
  const int ch = data.channels;
  pitch = std::clamp(pitch, 0.0, kMaxPitch);
  const double ratio = std::clamp(deviceRate / (data.frequency * std::max(pitch, 1e-9)),
                                  RateConverter::kMinRatio, RateConverter::kMaxRatio);
  scratch_.resize(size_t(frames) * ch);
  if (ratio != anchorRatio_) Anchor(Position(), ratio);

  long made = 0;
  while (made < frames) {
    if (loop && readCursor_ >= data.frames) readCursor_ = 0;
    const long needed = static_cast<long>(std::ceil((frames - made) / ratio)) + kInputMargin;
    // Nothing readable before the clip's end means waiting for the microphone.
    const long readable = std::min<long>(ReadableFrom(readCursor_), needed);
    flushing_ = flushing_ || (!loop && readCursor_ >= data.frames);
    const auto r =
        converter_->Process(data.values.data() + size_t(readCursor_) * ch, flushing_ ? 0 : readable,
                            scratch_.data() + made * ch, frames - made, ratio, flushing_);
    readCursor_ += r.inputUsed;
    made += r.outputMade;
    if (r.inputUsed == 0 && r.outputMade == 0) break;  // waiting for the writer, or done
  }

  for (long i = 0; i < made; ++i) {
    const float* f = scratch_.data() + i * ch;
    out[size_t(i) * 2] = f[0];
    out[size_t(i) * 2 + 1] = ch > 1 ? f[1] : f[0];
  }

  madeSinceAnchor_ += made;
  if (loop) {
    const double p = Position();
    if (p >= data.frames) Anchor(std::fmod(p, double(data.frames)), ratio);
  } else if (Position() >= data.frames - 1e-6 || (flushing_ && made < frames)) {
    Stop();
  }
}

}  // namespace ep
