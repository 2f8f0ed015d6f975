/*
 * Keeps samples in a vector or an anonymous mapping, with data_ and size_ describing whichever is
 * in use, so access is the same for both.
 */
#include "platform/audio/sample_buffer.h"

#include <sys/mman.h>

namespace ep {

SampleBuffer::SampleBuffer(std::vector<float> values)
    : vector_(std::move(values)), data_(vector_.data()), size_(vector_.size()) {}

SampleBuffer& SampleBuffer::operator=(SampleBuffer&& other) noexcept {
  vector_ = std::move(other.vector_);
  other.vector_.clear();
  mapped_ = std::move(other.mapped_);
  // Moving either store keeps its address, so the pointer taken from other stays valid.
  data_ = std::exchange(other.data_, nullptr);
  size_ = std::exchange(other.size_, 0);
  return *this;
}

SampleBuffer SampleBuffer::Zeros(size_t count) {
  if (count >= kMappedFrom) {
    const size_t bytes = count * sizeof(float);
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // If mapping fails, the cleared vector below serves instead.
    if (pages != MAP_FAILED) {
      SampleBuffer buffer;
      buffer.mapped_ =
          std::unique_ptr<float, UnmapSamples>(static_cast<float*>(pages), UnmapSamples{bytes});
      buffer.data_ = buffer.mapped_.get();
      buffer.size_ = count;
      return buffer;
    }
  }
  return SampleBuffer(std::vector<float>(count, 0.0f));
}

void UnmapSamples::operator()(float* pages) const {
  // munmap needs the length, so the deleter carries it.
  munmap(pages, bytes);
}

}  // namespace ep
