/*
 * Stores a clip as sorted keys per bone and channel plus a sorted list of events, and reads it
 * back by time. The building calls return the clip, so they chain. For playback, LocalTime folds
 * the running time into the clip by its wrap mode and Sample blends the keys at that local time.
 * EventsBetween takes the unfolded time instead, so it can tell one loop from the next.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace ep {
namespace {

template <typename T>
void Insert(std::vector<Keyframe<T>>& keys, float time, T value) {
  // Keeps the keys sorted with one key per time, which the binary search in SampleKeys relies on.
  // A key at exactly the same time replaces the old value.
  auto at = std::lower_bound(keys.begin(), keys.end(), time,
                             [](const Keyframe<T>& k, float t) { return k.time < t; });
  if (at != keys.end() && at->time == time)
    at->value = value;
  else
    keys.insert(at, {time, value});
}

float Shape(float t, Interpolation interpolation) {
  // Ease starts and ends slowly: 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0, 0.5 and 1 stay as
  // they are.
  return interpolation == Interpolation::Ease ? t * t * (3 - 2 * t) : t;
}

Vec3 Blend(const Vec3& a, const Vec3& b, float t) {
  return a + (b - a) * t;
}
Quat Blend(const Quat& a, const Quat& b, float t) {
  return glm::slerp(a, b, t);
}

template <typename T>
std::optional<T> SampleKeys(const std::vector<Keyframe<T>>& keys, float time,
                            Interpolation interpolation) {
  if (keys.empty()) return std::nullopt;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The returns above leave time strictly between the first and last key, so next is a real key
  // with one before it. With keys at 1 and 3, time 1.5 gives t = 0.5 / 2 = 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe<T>& k) { return t < k.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  const float t = span > 0 ? (time - prev->time) / span : 1.0f;
  return Blend(prev->value, next->value, Shape(t, interpolation));
}

template <typename T>
float LastTime(const std::vector<Keyframe<T>>& keys) {
  return keys.empty() ? 0.0f : keys.back().time;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, WrapMode wrap)
    : name_(std::move(name)), wrap_(wrap) {}

BoneTrack& AnimationClip::TrackFor(const std::string& bone) {
  for (BoneTrack& t : tracks_)
    if (t.bone == bone) return t;
  tracks_.push_back({bone, {}, {}, {}});
  return tracks_.back();
}

AnimationClip& AnimationClip::Key(const std::string& bone, float time, const BoneKey& key) {
  BoneTrack& track = TrackFor(bone);
  if (key.position) Insert(track.position, time, *key.position);
  // A quaternion wins over Euler angles in the same key. It is normalized because slerp expects
  // unit quaternions.
  if (key.rotation)
    Insert(track.rotation, time, glm::normalize(*key.rotation));
  else if (key.euler)
    Insert(track.rotation, time, QuatFromEuler(*key.euler));
  if (key.scale) Insert(track.scale, time, *key.scale);
  return *this;
}

AnimationClip& AnimationClip::Position(const std::string& bone, float time, Vec3 p) {
  return Key(bone, time, {.position = p});
}
AnimationClip& AnimationClip::Rotation(const std::string& bone, float time, Vec3 euler) {
  return Key(bone, time, {.euler = euler});
}
AnimationClip& AnimationClip::Rotation(const std::string& bone, float time, Quat q) {
  return Key(bone, time, {.rotation = q});
}
AnimationClip& AnimationClip::Scale(const std::string& bone, float time, Vec3 s) {
  return Key(bone, time, {.scale = s});
}
AnimationClip& AnimationClip::Scale(const std::string& bone, float time, float s) {
  return Key(bone, time, {.scale = Vec3(s)});
}

AnimationClip& AnimationClip::Pose(
    float time, std::initializer_list<std::pair<std::string, BoneKey>> boneKeys) {
  for (const auto& [bone, key] : boneKeys) Key(bone, time, key);
  return *this;
}

AnimationClip& AnimationClip::Event(float time, std::function<void(GameObject&)> call) {
  // Puts an event behind those of the same time, so they come out in the order they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const ClipEvent& e) { return t < e.time; });
  events_.insert(at, {time, std::move(call)});
  return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
  // Clamped because length() takes a negative value as not set; 0 is a real length.
  explicitLength_ = std::max(0.0f, seconds);
  return *this;
}
AnimationClip& AnimationClip::SetWrap(WrapMode wrap) {
  wrap_ = wrap;
  return *this;
}
AnimationClip& AnimationClip::SetInterpolation(Interpolation interpolation) {
  interpolation_ = interpolation;
  return *this;
}

float AnimationClip::length() const {
  // A set length wins even when keys or events lie beyond it; otherwise the last of them decides.
  if (explicitLength_ >= 0) return explicitLength_;
  float last = 0;
  for (const BoneTrack& t : tracks_)
    last = std::max({last, LastTime(t.position), LastTime(t.rotation), LastTime(t.scale)});
  if (!events_.empty()) last = std::max(last, events_.back().time);
  return last;
}

const BoneTrack* AnimationClip::FindTrack(const std::string& bone) const {
  for (const BoneTrack& t : tracks_)
    if (t.bone == bone) return &t;
  return nullptr;
}

float AnimationClip::LocalTime(double playbackTime) const {
  const double len = length();
  if (len <= 0) return 0;
  const double t = std::max(0.0, playbackTime);
  switch (wrap_) {
    case WrapMode::Once:
      return static_cast<float>(std::min(t, len));
    case WrapMode::Loop:
      return static_cast<float>(std::fmod(t, len));
    case WrapMode::PingPong: {
      // For a 2 s clip the cycle is 4 s: time 3 is on the way back and maps to 4 - 3 = 1.
      const double phase = std::fmod(t, 2 * len);
      return static_cast<float>(phase <= len ? phase : 2 * len - phase);
    }
  }
  return 0;
}

BonePose AnimationClip::Sample(const BoneTrack& track, float localTime) const {
  return {SampleKeys(track.position, localTime, interpolation_),
          SampleKeys(track.rotation, localTime, interpolation_),
          SampleKeys(track.scale, localTime, interpolation_)};
}

// Takes events after from, up to and including to, so calls that pass the last to as the next from
// report none twice. An event at 0 needs a from below 0. The pointers refer to the clip's own
// events; do not add events while holding them.
std::vector<const ClipEvent*> AnimationClip::EventsBetween(double from, double to) const {
  std::vector<const ClipEvent*> out;
  if (events_.empty() || to <= from) return out;
  const double len = length();
  if (wrap_ == WrapMode::Once || len <= 0) {
    for (const ClipEvent& e : events_)
      if (e.time > from && e.time <= to) out.push_back(&e);
    return out;
  }
  // Unwrap: an event happens at e + k * cycle (and, ping-ponging, on the way back too).
  const double cycle = wrap_ == WrapMode::Loop ? len : 2 * len;
  constexpr int kMaxCycles = 1000;  // a huge speed must not stall the frame
  const long first = static_cast<long>(std::floor(std::max(from, 0.0) / cycle));
  const long last = std::min(static_cast<long>(std::floor(to / cycle)), first + kMaxCycles);
  for (long k = first; k <= last; ++k) {
    const double base = static_cast<double>(k) * cycle;
    std::vector<std::pair<double, const ClipEvent*>> hits;
    for (const ClipEvent& e : events_) {
      hits.emplace_back(base + e.time, &e);
      // At 0 and at len the way back would meet a way out at the same instant and report the event
      // twice. In a 2 s clip an event at 0.5 comes at 0.5, 3.5, 4.5 and so on.
      if (wrap_ == WrapMode::PingPong && e.time > 0 && e.time < len)
        hits.emplace_back(base + 2 * len - e.time, &e);
    }
    // On the way back later events come first, so the hits need sorting; a stable sort keeps the
    // added order for equal times.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [at, e] : hits)
      if (at > from && at <= to) out.push_back(e);
  }
  return out;
}

}  // namespace ep
