// The samples of a clip: either a vector handed over by whoever made them, or, for a
// large clip made silent to be written later (the microphone's: 100 s take 17 MB), zero
// pages from the system that cost neither time to clear nor memory until written.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace ep {

// Gives mapped pages back.
struct UnmapSamples {
  size_t bytes = 0;
  void operator()(float* pages) const;
};

class SampleBuffer {
 public:
  // From this many samples on, Zeros maps pages instead of clearing a vector.
  static constexpr size_t kMappedFrom = 256 * 1024;

  SampleBuffer() = default;
  explicit SampleBuffer(std::vector<float> values);
  static SampleBuffer Zeros(size_t count);
  SampleBuffer(SampleBuffer&& other) noexcept { *this = std::move(other); }
  SampleBuffer& operator=(SampleBuffer&& other) noexcept;  // leaves `other` empty

  float* data() { return data_; }
  const float* data() const { return data_; }
  size_t size() const { return size_; }
  float& operator[](size_t i) { return data_[i]; }
  float operator[](size_t i) const { return data_[i]; }
  float* begin() { return data_; }
  float* end() { return data_ + size_; }
  const float* begin() const { return data_; }
  const float* end() const { return data_ + size_; }
  bool mapped() const { return mapped_ != nullptr; }

 private:
  std::vector<float> vector_;
  std::unique_ptr<float, UnmapSamples> mapped_;
  float* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace ep
