/*
 * Simulates a microphone by placing a mono sound on a clock and cutting out the stretch each
 * recording asks for. HearFile stores the sound as waiting, and the first Listening call after it
 * fixes its start time. A capture stream calls Listening when made; each Read then renders the
 * samples that have come due since the last one.
 */
#include "platform/audio/virtual_microphone.h"

#include <cmath>

#include "platform/audio/rate_converter.h"

namespace ep {

VirtualMicrophone::VirtualMicrophone(bool frameClocked)
    : frameClocked_(frameClocked), wallStart_(std::chrono::steady_clock::now()) {}

double VirtualMicrophone::Now() const {
  if (frameClocked_) return frameClock_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
}

void VirtualMicrophone::AdvanceFrame(double seconds) {
  frameClock_ += seconds;
}

void VirtualMicrophone::HearSilence() {
  mono_.clear();
  converted_.clear();
  convertedRate_ = 0;
  fileStart_.reset();
  fileWaiting_ = false;
}

void VirtualMicrophone::HearFile(SoundData sound) {
  // Also drops the converted copy, which would otherwise still hold the previous sound if the rate
  // stayed the same.
  HearSilence();
  const int ch = sound.channels;
  const int frames = sound.frames();
  mono_.resize(frames);
  for (int i = 0; i < frames; ++i) {
    float sum = 0;
    for (int c = 0; c < ch; ++c) sum += sound.interleaved[size_t(i) * ch + c];
    mono_[i] = sum / ch;
  }
  fileRate_ = sound.frequency;
  fileWaiting_ = true;
}

void VirtualMicrophone::Listening() {
  if (!fileWaiting_) return;
  fileWaiting_ = false;
  fileStart_ = Now();
}

const std::vector<float>& VirtualMicrophone::FileAt(int rate) {
  // The last converted rate is cached; recordings that alternate between rates convert again at
  // each change.
  if (convertedRate_ != rate) {
    converted_ = ConvertRate(mono_, 1, fileRate_, rate);
    convertedRate_ = rate;
  }
  return converted_;
}

void VirtualMicrophone::Render(int rate, double startTime, long long first, long long count,
                               std::vector<float>& out) {
  const size_t at = out.size();
  out.resize(at + size_t(count), 0.0f);
  if (!fileStart_ || mono_.empty()) return;
  const std::vector<float>& file = FileAt(rate);
  // For a recording started at 2.0 s, a file started at 2.5 s and a rate of 1000, sample 0 maps to
  // -500, so 500 zeros come first.
  const long long offset = std::llround((startTime - *fileStart_) * rate) + first;
  for (long long i = 0; i < count; ++i) {
    const long long k = offset + i;
    if (k >= 0 && k < static_cast<long long>(file.size())) out[at + size_t(i)] = file[size_t(k)];
  }
}

VirtualCaptureStream::VirtualCaptureStream(VirtualMicrophone& microphone, int rate)
    : microphone_(microphone), rate_(rate), start_(microphone.Now()) {
  microphone_.Listening();
}

void VirtualCaptureStream::Read(std::vector<float>& out) {
  // Counting from the start keeps rounding from adding up over reads; the small term rescues a
  // product just below a whole sample.
  const auto total =
      static_cast<long long>(std::floor((microphone_.Now() - start_) * rate_ + 1e-6));
  if (total <= produced_) return;
  microphone_.Render(rate_, start_, produced_, total - produced_, out);
  produced_ = total;
}

}  // namespace ep
