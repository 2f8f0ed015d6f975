#include "platform/audio/sound_file.h"

#include <sndfile.h>

#include <algorithm>

#include "platform/core/log.h"

namespace ep {

std::optional<SoundData> ReadSoundFile(const std::string& path, std::string& error) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    error = "cannot read sound file " + path + ": " + sf_strerror(nullptr);
    return std::nullopt;
  }
  SoundData data;
  data.channels = info.channels;
  data.frequency = info.samplerate;
  if (info.frames > 0 && info.channels > 0)
    data.interleaved.resize(static_cast<size_t>(info.frames) * info.channels);
  const sf_count_t got =
      data.interleaved.empty() ? 0 : sf_readf_float(file, data.interleaved.data(), info.frames);
  sf_close(file);
  data.interleaved.resize(static_cast<size_t>(got) * std::max(info.channels, 0));
  if (got <= 0 || info.samplerate <= 0) {
    error = "cannot read sound file " + path + ": it holds no samples";
    return std::nullopt;
  }
  return data;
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
  const sf_count_t frames = static_cast<sf_count_t>(interleaved.size() / channels_);
  const sf_count_t put = sf_writef_float(static_cast<SNDFILE*>(file_), interleaved.data(), frames);
  frames_ += put;
  if (put != frames) {
    failed_ = true;  // disk full or gone: say so once, keep playing
    LogError(std::string("speaker file: write failed (") +
             sf_strerror(static_cast<SNDFILE*>(file_)) + "); the rest of the run is not saved");
  }
}

}  // namespace ep
