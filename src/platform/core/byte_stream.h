// Plain binary records for data the game writes and reads back itself (the asset cache):
// numbers in the machine's own byte order, strings and arrays with a length in front.
// The reader checks every length against what is left, so a short or garbled record
// reads as a failure, never past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace ep {

class ByteWriter {
 public:
  template <typename T>
  requires std::is_trivially_copyable_v<T> ByteWriter& Put(const T& value) {
    const auto* p = reinterpret_cast<const std::byte*>(&value);
    bytes_.insert(bytes_.end(), p, p + sizeof(T));
    return *this;
  }
  // A count, then the elements.
  template <typename T>
  requires std::is_trivially_copyable_v<T> ByteWriter& PutArray(std::span<const T> items) {
    Put<uint64_t>(items.size());
    const auto* p = reinterpret_cast<const std::byte*>(items.data());
    bytes_.insert(bytes_.end(), p, p + items.size_bytes());
    return *this;
  }
  template <typename T>
  ByteWriter& PutArray(const std::vector<T>& items) {
    return PutArray(std::span<const T>(items));
  }
  ByteWriter& PutString(const std::string& text) {
    return PutArray(std::span<const char>(text.data(), text.size()));
  }
  const std::vector<std::byte>& bytes() const { return bytes_; }
  std::vector<std::byte> Take() { return std::move(bytes_); }

 private:
  std::vector<std::byte> bytes_;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  template <typename T>
  requires std::is_trivially_copyable_v<T>
  bool Get(T& value) {
    if (!ok_ || left() < sizeof(T)) return ok_ = false;
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  // Refuses a count above `maxItems` or beyond the bytes left.
  template <typename T>
  requires std::is_trivially_copyable_v<T>
  bool GetArray(std::vector<T>& items, uint64_t maxItems) {
    uint64_t count = 0;
    if (!Get(count) || count > maxItems || count > left() / sizeof(T)) return ok_ = false;
    items.resize(count);
    if (count) std::memcpy(items.data(), bytes_.data() + at_, count * sizeof(T));
    at_ += count * sizeof(T);
    return true;
  }
  bool GetString(std::string& text, uint64_t maxChars) {
    std::vector<char> chars;
    if (!GetArray(chars, maxChars)) return false;
    text.assign(chars.begin(), chars.end());
    return true;
  }
  size_t left() const { return bytes_.size() - at_; }
  bool ok() const { return ok_; }
  // Everything was read and nothing failed.
  bool done() const { return ok_ && at_ == bytes_.size(); }

 private:
  std::span<const std::byte> bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace ep
