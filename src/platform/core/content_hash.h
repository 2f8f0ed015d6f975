// A fast 64-bit hash of bytes, for telling stored data apart from damaged or stale data
// (not for security), and a key built from several inputs in order.
//
//   const uint64_t key = ep::ContentKey().Add(fontBytes).Add(kBakeSize).value();
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

namespace ep {

uint64_t ContentHash(std::span<const std::byte> bytes, uint64_t seed = 0);

class ContentKey {
 public:
  ContentKey& Add(std::span<const std::byte> bytes) {
    value_ = ContentHash(bytes, value_ + bytes.size());
    return *this;
  }
  ContentKey& Add(std::string_view text) { return Add(std::as_bytes(std::span(text))); }
  template <typename T>
  requires std::is_arithmetic_v<T> ContentKey& Add(T number) {
    std::byte bytes[sizeof(T)];
    std::memcpy(bytes, &number, sizeof(T));
    return Add(std::span<const std::byte>(bytes));
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0x6563686f70657431ull;
};

}  // namespace ep
