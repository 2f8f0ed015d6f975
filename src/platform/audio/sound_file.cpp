/*
 * Decodes sound from a path or from bytes in memory into interleaved floats, and writes float WAV
 * piece by piece. Both readers open a libsndfile handle their own way and give it to ReadAll,
 * which checks the header, reads in chunks and closes the handle on each way out. For memory,
 * libsndfile works through callbacks that move a cursor in Bytes. Read and open failures return
 * empty with a reason in error, while a failed write is logged once and ends the saving.
 */
#include "platform/audio/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/input_file.h"
#include "platform/core/log.h"

namespace ep {

namespace {

// Reads what the header promises, in pieces and never more than the limits allow: a
// header may claim an unknown length (0), a huge one, or an absurd rate.
std::optional<SoundData> ReadAll(SNDFILE* file, const SF_INFO& info, const std::string& name,
                                 std::string& error) {
  const std::string prefix = "cannot read sound file " + name + ": ";
  // Closes the handle as well as setting the message, so it serves only the exits before the
  // sf_close that follows the loop.
  auto refuse = [&](const std::string& why) -> std::optional<SoundData> {
    sf_close(file);
    error = prefix + why;
    return std::nullopt;
  };
  if (info.samplerate < kMinSoundRate || info.samplerate > kMaxSoundRate)
    return refuse("its sample rate " + std::to_string(info.samplerate) + " Hz is outside " +
                  std::to_string(kMinSoundRate) + " to " + std::to_string(kMaxSoundRate) + " Hz");
  if (info.channels < 1 || info.channels > kMaxSoundChannels)
    return refuse(std::to_string(info.channels) + " channels (at most " +
                  std::to_string(kMaxSoundChannels) + ")");
  // The tighter of the time limit and the total sample limit. At 48000 Hz stereo both give 2880000
  // frames; with 8 channels the sample limit wins at 720000. The channel check above keeps the
  // division from meeting zero.
  const long long maxFrames = std::min<long long>(
      static_cast<long long>(kMaxSoundSeconds) * info.samplerate, kMaxSoundSamples / info.channels);
  SoundData data;
  data.channels = info.channels;
  data.frequency = info.samplerate;
  constexpr sf_count_t kChunkFrames = 16384;
  std::vector<float> chunk(static_cast<size_t>(kChunkFrames) * info.channels);
  long long frames = 0;
  for (;;) {
    // The count is in frames, so a stereo chunk of 16384 brings 32768 floats. Zero ends the loop
    // and keeps what was read before it.
    const sf_count_t got = sf_readf_float(file, chunk.data(), kChunkFrames);
    if (got <= 0) break;
    frames += got;
    // Checked before the insert, so the result never grows past the limit by even one chunk.
    if (frames > maxFrames)
      return refuse("longer than " + std::to_string(kMaxSoundSeconds) + " s (the limit)");
    data.interleaved.insert(data.interleaved.end(), chunk.begin(),
                            chunk.begin() + static_cast<ptrdiff_t>(got * info.channels));
  }
  sf_close(file);
  if (frames == 0) {
    error = prefix + "it holds no samples";
    return std::nullopt;
  }
  return data;
}

// libsndfile's virtual I/O over bytes in memory.
struct Bytes {
  // A view only: the caller's bytes must outlive the handle that reads through it.
  std::span<const uint8_t> data;
  sf_count_t at = 0;
};

sf_count_t BytesLength(void* user) {
  return static_cast<sf_count_t>(static_cast<Bytes*>(user)->data.size());
}
sf_count_t BytesSeek(sf_count_t offset, int whence, void* user) {
  auto* b = static_cast<Bytes*>(user);
  const sf_count_t size = static_cast<sf_count_t>(b->data.size());
  // Any whence other than SEEK_SET and SEEK_CUR counts from the end. The clamp keeps the cursor
  // within 0 to size, which BytesRead relies on: in 100 bytes, moving 20 on from 90 lands on 100.
  sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? b->at + offset : size + offset;
  b->at = std::clamp<sf_count_t>(to, 0, size);
  return b->at;
}
sf_count_t BytesRead(void* out, sf_count_t count, void* user) {
  auto* b = static_cast<Bytes*>(user);
  // Near the end the count shrinks to what is left, and at the end it is 0, which tells libsndfile
  // there is no more.
  const sf_count_t n =
      std::clamp<sf_count_t>(count, 0, static_cast<sf_count_t>(b->data.size()) - b->at);
  std::memcpy(out, b->data.data() + b->at, static_cast<size_t>(n));
  b->at += n;
  return n;
}
sf_count_t BytesWrite(const void*, sf_count_t, void*) {
  return 0;
}
sf_count_t BytesTell(void* user) {
  return static_cast<Bytes*>(user)->at;
}

}  // namespace

std::optional<SoundData> ReadSoundFile(const std::string& path, std::string& error) {
  // A FIFO or a device would block or never end.
  std::error_code ec;
  // The error_code overload returns false instead of throwing when the path cannot be examined.
  if (!std::filesystem::is_regular_file(path, ec)) {
    const std::string why = NotARegularFile(path);
    error = "cannot read sound file " + Printable(path, 200) + ": " +
            (why.empty() ? "no such file" : why);
    return std::nullopt;
  }
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    // There is no handle after a failed open, so the reason is asked for with null.
    error = "cannot read sound file " + Printable(path, 200) + ": " + sf_strerror(nullptr);
    return std::nullopt;
  }
  return ReadAll(file, info, Printable(path, 200), error);
}

std::optional<SoundData> ReadSoundBytes(std::span<const uint8_t> bytes, const std::string& name,
                                        std::string& error) {
  SF_VIRTUAL_IO io{BytesLength, BytesSeek, BytesRead, BytesWrite, BytesTell};
  // libsndfile holds a pointer to this local while the handle is open; ReadAll closes the handle
  // before this function returns.
  Bytes source{bytes};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &source);
  if (!file) {
    error = "cannot read sound file " + name + ": " + sf_strerror(nullptr);
    return std::nullopt;
  }
  return ReadAll(file, info, name, error);
}

std::unique_ptr<WavWriter> WavWriter::Create(const std::string& path, int frequency, int channels,
                                             std::string& error) {
  SF_INFO info{};
  info.samplerate = frequency;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    error = "cannot write sound file " + path + ": " + sf_strerror(nullptr);
    return nullptr;
  }
  sf_command(file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
  std::unique_ptr<WavWriter> w(new WavWriter());
  w->file_ = file;
  w->channels_ = channels;
  return w;
}

WavWriter::~WavWriter() {
  if (file_) sf_close(static_cast<SNDFILE*>(file_));
}

void WavWriter::Write(std::span<const float> interleaved) {
  if (failed_ || interleaved.empty()) return;
  // Whole frames only: 7 floats in stereo give 3 frames and the last float is left out.
  const sf_count_t frames = static_cast<sf_count_t>(interleaved.size() / channels_);
  const sf_count_t put = sf_writef_float(static_cast<SNDFILE*>(file_), interleaved.data(), frames);
  // Added before the failure check, so framesWritten() includes the part of a short write that was
  // accepted.
  frames_ += put;
  if (put != frames) {
    failed_ = true;  // disk full or gone: say so once, keep playing
    LogError(std::string("speaker file: write failed (") +
             sf_strerror(static_cast<SNDFILE*>(file_)) + "); the rest of the run is not saved");
  }
}

}  // namespace ep
