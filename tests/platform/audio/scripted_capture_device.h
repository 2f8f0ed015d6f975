// A capture device for tests whose samples the test delivers, as a sound card's callback
// would (from any thread, or continuously from a thread of its own), and which counts the
// times it was opened and the streams open on it.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/capture_stream.h"

namespace ep::testing {

class ScriptedCaptureDevice {
 public:
  static constexpr const char* kName = "scripted microphone";

  // Hands samples to the open stream, as one device callback; lost while none is open.
  void Deliver(const std::vector<float>& samples) {
    std::lock_guard lock(mutex_);
    if (openStreams_ > 0) pending_.insert(pending_.end(), samples.begin(), samples.end());
  }
  // From now on a thread delivers `periodFrames` of silence every `interval`.
  void DeliverContinuously(int periodFrames, std::chrono::microseconds interval) {
    feeder_ = std::jthread([this, periodFrames, interval](std::stop_token stop) {
      const std::vector<float> period(size_t(periodFrames), 0.0f);
      while (!stop.stop_requested()) {
        Deliver(period);
        std::this_thread::sleep_for(interval);
      }
    });
  }
  void StopDelivering() { feeder_ = {}; }
  // The streams open now lose the device, as when it is unplugged; later opens work.
  void Unplug() {
    std::lock_guard lock(mutex_);
    ++generation_;
  }

  int opens() const { return opens_; }
  int openStreams() const {
    std::lock_guard lock(mutex_);
    return openStreams_;
  }
  int lastRate() const { return lastRate_; }

 private:
  friend class ScriptedCaptureStream;
  friend class ScriptedCaptureDevices;
  mutable std::mutex mutex_;
  int openStreams_ = 0;
  int generation_ = 0;
  std::atomic<int> opens_{0};
  std::atomic<int> lastRate_{0};
  std::vector<float> pending_;
  std::jthread feeder_;
};

class ScriptedCaptureStream : public CaptureStream {
 public:
  explicit ScriptedCaptureStream(std::shared_ptr<ScriptedCaptureDevice> device)
      : device_(std::move(device)) {
    std::lock_guard lock(device_->mutex_);
    ++device_->openStreams_;
    generation_ = device_->generation_;
  }
  ~ScriptedCaptureStream() override {
    std::lock_guard lock(device_->mutex_);
    if (--device_->openStreams_ == 0) device_->pending_.clear();
  }
  void Read(std::vector<float>& out) override {
    std::lock_guard lock(device_->mutex_);
    out.insert(out.end(), device_->pending_.begin(), device_->pending_.end());
    device_->pending_.clear();
  }
  bool arrivesWhileWaiting() const override { return true; }
  bool running() const override {
    std::lock_guard lock(device_->mutex_);
    return generation_ == device_->generation_;
  }

 private:
  std::shared_ptr<ScriptedCaptureDevice> device_;
  int generation_ = 0;
};

// The machine's devices: the scripted one only, reporting `preferredRate`.
class ScriptedCaptureDevices : public CaptureDevices {
 public:
  ScriptedCaptureDevices(std::shared_ptr<ScriptedCaptureDevice> device, int preferredRate)
      : device_(std::move(device)), preferredRate_(preferredRate) {}
  std::vector<std::string> Names() const override { return {ScriptedCaptureDevice::kName}; }
  std::string DefaultName() const override { return ScriptedCaptureDevice::kName; }
  int PreferredRate(const std::string&) const override { return preferredRate_; }
  std::unique_ptr<CaptureStream> Open(const std::string&, int rate, std::string&) const override {
    ++device_->opens_;
    device_->lastRate_ = rate;
    return std::make_unique<ScriptedCaptureStream>(device_);
  }

 private:
  std::shared_ptr<ScriptedCaptureDevice> device_;
  int preferredRate_;
};

}  // namespace ep::testing
