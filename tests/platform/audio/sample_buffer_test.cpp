// A clip's samples: a made vector kept as it is, and silent clips of any size that read
// zeros, take writes, and (when large) hold no memory before they are written.
#include "platform/audio/sample_buffer.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <numeric>

namespace ep {
namespace {

// Pages of [data, data + count) resident in memory now.
size_t ResidentPages(const float* data, size_t count) {
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<uintptr_t>(data) / page * page;
  const size_t length = reinterpret_cast<uintptr_t>(data + count) - start;
  std::vector<unsigned char> in((length + page - 1) / page);
  if (mincore(reinterpret_cast<void*>(start), length, in.data()) != 0) return SIZE_MAX;
  return size_t(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }));
}

TEST(SampleBuffer, SilentBuffersOfEverySizeReadZerosAndKeepWhatIsWritten) {
  const size_t sizes[] = {1, 735, SampleBuffer::kMappedFrom - 1, SampleBuffer::kMappedFrom,
                          100 * 44100};
  for (size_t n : sizes) {
    SCOPED_TRACE(n);
    SampleBuffer b = SampleBuffer::Zeros(n);
    ASSERT_EQ(b.size(), n);
    EXPECT_EQ(b.mapped(), n >= SampleBuffer::kMappedFrom);
    EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](float v) { return v == 0.0f; }));
    b[0] = 0.5f;
    b[n - 1] = -0.25f;
    SampleBuffer moved = std::move(b);
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(b.data(), nullptr);
    ASSERT_EQ(moved.size(), n);
    EXPECT_EQ(moved[0], n == 1 ? -0.25f : 0.5f);
    EXPECT_EQ(moved[n - 1], -0.25f);
  }
}

TEST(SampleBuffer, AMadeVectorIsKeptWithoutACopy) {
  std::vector<float> made(1000);
  std::iota(made.begin(), made.end(), 0.0f);
  const float* where = made.data();
  SampleBuffer b(std::move(made));
  EXPECT_EQ(b.data(), where);
  EXPECT_EQ(b.size(), 1000u);
  EXPECT_EQ(b[999], 999.0f);
  EXPECT_FALSE(b.mapped());
}

TEST(SampleBuffer, ALargeSilentBufferTakesMemoryOnlyWhereWritten) {
  SampleBuffer b = SampleBuffer::Zeros(100 * 44100);  // a 100 s recording
  EXPECT_EQ(ResidentPages(b.data(), b.size()), 0u);
  std::fill_n(b.begin(), 44100, 0.1f);  // its first second
  const size_t resident = ResidentPages(b.data(), b.size());
  EXPECT_GE(resident, 44100 * sizeof(float) / size_t(sysconf(_SC_PAGESIZE)));
  EXPECT_LT(resident, b.size() * sizeof(float) / size_t(sysconf(_SC_PAGESIZE)) / 4);
}

}  // namespace
}  // namespace ep
